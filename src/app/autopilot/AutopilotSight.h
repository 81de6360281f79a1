#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace app {

// Everything on screen, sorted by type in one sweep of the scene, so that each look is a lookup
// rather than a sweep of its own. What it finds comes in the scene's order, as a sweep finds it.
// Kept from one look to the next: the lists keep their storage, and which types answer to which
// asked type is learnt once, so a steady scene is looked at without allocating.
class Sight {
public:
    // Takes in every component of every live object, active or not, in the scene's order.
    void Sweep(const platform::Scene& scene);

    [[nodiscard]] const platform::Scene& scene() const { return *scene_; }

    // The components of type T (or derived from it); those of inactive objects only if asked.
    template <class T>
    [[nodiscard]] std::vector<T*> All(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* First(bool includeInactive = false) const;

private:
    struct Seen {
        std::size_t order;  // in the sweep
        platform::Component* component;
        bool active;  // its object is active in the hierarchy
    };
    // The components of one concrete type.
    struct Kind {
        std::vector<Seen> seen;
    };
    enum class Answer : std::uint8_t { Unknown, No, Yes };

    // The concrete types that are T, of those seen in this sweep.
    template <class T>
    void KindsOf(std::vector<std::size_t>& out) const;

    const platform::Scene* scene_ = nullptr;
    std::unordered_map<const std::type_info*, std::size_t> kindIds_;
    std::vector<Kind> kinds_;
    std::vector<std::size_t> present_;  // kinds with components in this sweep
    // by asked type, by kind
    mutable std::unordered_map<const std::type_info*, std::vector<Answer>> answers_;
    mutable std::vector<std::size_t> matched_;
};

inline void Sight::Sweep(const platform::Scene& scene) {
    scene_ = &scene;
    for (const std::size_t kind : present_) {
        kinds_[kind].seen.clear();
    }
    present_.clear();
    std::size_t order = 0;
    for (const platform::GameObject* object : scene.Objects()) {
        const bool active = object->activeInHierarchy();
        for (const auto& component : object->components()) {
            if (component->stage() == platform::ComponentStage::Gone) {
                continue;
            }
            const std::type_info* type = &typeid(*component);
            auto [at, added] = kindIds_.try_emplace(type, kinds_.size());
            if (added) {
                kinds_.emplace_back();
            }
            Kind& kind = kinds_[at->second];
            if (kind.seen.empty()) {
                present_.push_back(at->second);
            }
            kind.seen.push_back({order++, component.get(), active});
        }
    }
}

template <class T>
void Sight::KindsOf(std::vector<std::size_t>& out) const {
    std::vector<Answer>& answers = answers_[&typeid(T)];
    answers.resize(kinds_.size(), Answer::Unknown);
    out.clear();
    for (const std::size_t kind : present_) {
        if (answers[kind] == Answer::Unknown) {
            // Whether a type converts to T depends on the type alone: asked once of a live one.
            answers[kind] = platform::detail::As<T>(kinds_[kind].seen.front().component) != nullptr
                                ? Answer::Yes
                                : Answer::No;
        }
        if (answers[kind] == Answer::Yes) {
            out.push_back(kind);
        }
    }
}

template <class T>
std::vector<T*> Sight::All(bool includeInactive) const {
    KindsOf<T>(matched_);
    std::vector<T*> found;
    const auto take = [&](const Seen& seen) {
        if (includeInactive || seen.active) {
            found.push_back(dynamic_cast<T*>(seen.component));
        }
    };
    if (matched_.size() == 1) {
        for (const Seen& seen : kinds_[matched_.front()].seen) {
            take(seen);
        }
        return found;
    }
    std::vector<const Seen*> merged;
    for (const std::size_t kind : matched_) {
        for (const Seen& seen : kinds_[kind].seen) {
            merged.push_back(&seen);
        }
    }
    std::sort(merged.begin(), merged.end(),
              [](const Seen* a, const Seen* b) { return a->order < b->order; });
    for (const Seen* seen : merged) {
        take(*seen);
    }
    return found;
}

template <class T>
T* Sight::First(bool includeInactive) const {
    KindsOf<T>(matched_);
    const Seen* first = nullptr;
    for (const std::size_t kind : matched_) {
        for (const Seen& seen : kinds_[kind].seen) {
            if (includeInactive || seen.active) {
                if (first == nullptr || seen.order < first->order) {
                    first = &seen;
                }
                break;  // the rest of this kind come later
            }
        }
    }
    return first != nullptr ? dynamic_cast<T*>(first->component) : nullptr;
}

}  // namespace app
