#pragma once

#include <vector>

namespace platform {

// The live instances of a type that has a current one (the engine, a log, the run's process
// context): each joins when it is made and leaves when it is destroyed, in any order, and the
// newest still alive is the current one.
template <class T>
class LiveSet {
public:
    static void Join(T& item) { Items().push_back(&item); }
    static void Leave(T& item) { std::erase(Items(), &item); }
    [[nodiscard]] static T* Newest() { return Items().empty() ? nullptr : Items().back(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace platform
