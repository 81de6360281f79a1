#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace app {

// Everything on screen, by type. A look asks the scene's lists of components by type for the kinds
// it wants, so the rest of the scene costs it nothing; what it finds comes in the scene's order
// (objects in creation order, each object's components in the order added), as a sweep of the
// objects finds it. Each asked type is answered once per look; which concrete types answer to it
// is learnt once.
class Sight {
public:
    // Begins a look: what it finds is of the scene as it is now, with every live component of
    // every live object active in the hierarchy.
    void Sweep(const platform::Scene& scene);

    [[nodiscard]] const platform::Scene& scene() const { return *scene_; }

    // The components of type T (or derived from it).
    template <class T>
    [[nodiscard]] std::vector<T*> All() const;
    template <class T>
    [[nodiscard]] T* First() const;
    // The first of type T on an object active or not, as a sweep of the whole scene finds it.
    // Remembered while it lives: what is made later comes later in the scene.
    template <class T>
    [[nodiscard]] T* FirstEvenInactive() const;

private:
    enum class Answer : std::uint8_t { Unknown, No, Yes };
    // One asked type's finds in this look, as T*.
    struct Found {
        std::uint64_t look = 0;
        std::vector<void*> all;
    };
    struct Seen {
        std::uint64_t object;     // its object's creation order
        std::uint64_t component;  // its own
        platform::Component* seen;
    };

    template <class T>
    [[nodiscard]] const std::vector<void*>& Find() const;

    const platform::Scene* scene_ = nullptr;
    std::uint64_t look_ = 0;
    // by asked type, by concrete type (detail::ComponentTypeId)
    mutable std::unordered_map<const std::type_info*, std::vector<Answer>> answers_;
    mutable std::unordered_map<const std::type_info*, Found> found_;
    mutable std::vector<Seen> seen_;
    mutable std::unordered_map<const std::type_info*, platform::Handle<platform::Component>>
        remembered_;
};

inline void Sight::Sweep(const platform::Scene& scene) {
    scene_ = &scene;
    ++look_;
}

template <class T>
const std::vector<void*>& Sight::Find() const {
    Found& found = found_[&typeid(T)];
    if (found.look == look_) {
        return found.all;
    }
    found.look = look_;
    found.all.clear();
    const std::vector<std::vector<platform::Component*>>& byType = scene_->ComponentsByType();
    std::vector<Answer>& answers = answers_[&typeid(T)];
    answers.resize(byType.size(), Answer::Unknown);
    seen_.clear();
    for (std::size_t type = 0; type < byType.size(); ++type) {
        const std::vector<platform::Component*>& list = byType[type];
        if (list.empty()) {
            continue;
        }
        if (answers[type] == Answer::Unknown) {
            // Whether a type converts to T depends on the type alone: asked once of one of them
            // (gone ones are still there to ask until the end of the frame).
            answers[type] =
                platform::detail::As<T>(list.front()) != nullptr ? Answer::Yes : Answer::No;
        }
        if (answers[type] == Answer::No) {
            continue;
        }
        for (platform::Component* component : list) {
            const platform::GameObject& object = component->gameObject();
            if (component->stage() != platform::ComponentStage::Gone &&
                object.stage() != platform::ObjectStage::Gone && object.activeInHierarchy()) {
                seen_.push_back({object.order(), component->order(), component});
            }
        }
    }
    // Mostly in order already: one kind, its components made in their objects' order.
    const auto before = [](const Seen& a, const Seen& b) {
        return a.object != b.object ? a.object < b.object : a.component < b.component;
    };
    if (!std::is_sorted(seen_.begin(), seen_.end(), before)) {
        std::sort(seen_.begin(), seen_.end(), before);
    }
    for (const Seen& seen : seen_) {
        found.all.push_back(static_cast<void*>(platform::detail::As<T>(seen.seen)));
    }
    return found.all;
}

template <class T>
std::vector<T*> Sight::All() const {
    const std::vector<void*>& all = Find<T>();
    std::vector<T*> found;
    found.reserve(all.size());
    for (void* one : all) {
        found.push_back(static_cast<T*>(one));
    }
    return found;
}

template <class T>
T* Sight::First() const {
    const std::vector<void*>& all = Find<T>();
    return all.empty() ? nullptr : static_cast<T*>(all.front());
}

template <class T>
T* Sight::FirstEvenInactive() const {
    platform::Handle<platform::Component>& kept = remembered_[&typeid(T)];
    const platform::Component* known = kept.get();
    if (known == nullptr || known->stage() == platform::ComponentStage::Gone ||
        known->gameObject().stage() == platform::ObjectStage::Gone) {
        kept = scene_->FindObjectOfType<T>(true);
    }
    return dynamic_cast<T*>(kept.get());
}

}  // namespace app
