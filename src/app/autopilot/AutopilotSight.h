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
    // Takes in every component of every live object active in the hierarchy, in the scene's order.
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
    struct Seen {
        std::size_t order;  // in the sweep
        platform::Component* component;
    };
    // The components of one concrete type.
    struct Kind {
        std::vector<Seen> seen;
    };
    enum class Answer : std::uint8_t { Unknown, No, Yes };

    // The concrete types that are T, of those seen in this sweep.
    template <class T>
    void KindsOf(std::vector<std::size_t>& out) const;

    struct Slot {
        const std::type_info* type = nullptr;
        std::size_t kind = 0;
    };
    [[nodiscard]] std::size_t KindId(const std::type_info& type);

    const platform::Scene* scene_ = nullptr;
    std::vector<Slot> slots_;  // kinds by type, a power of two of them, at most half full
    std::vector<Kind> kinds_;
    std::vector<std::size_t> present_;  // kinds with components in this sweep
    // by asked type, by kind
    mutable std::unordered_map<const std::type_info*, std::vector<Answer>> answers_;
    mutable std::vector<std::size_t> matched_;
    mutable std::unordered_map<const std::type_info*, platform::Handle<platform::Component>>
        remembered_;
};

inline std::size_t Sight::KindId(const std::type_info& type) {
    // Open addressing by the type's address: a few hundred types at most, found in a probe or two.
    const auto hash = [](const std::type_info* key) {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) >> 3) *
                                        0x9E3779B97F4A7C15ull);
    };
    if (2 * (kinds_.size() + 1) > slots_.size()) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(256, 2 * old.size()), Slot{});
        for (const Slot& slot : old) {
            if (slot.type != nullptr) {
                std::size_t at = hash(slot.type) & (slots_.size() - 1);
                while (slots_[at].type != nullptr) {
                    at = (at + 1) & (slots_.size() - 1);
                }
                slots_[at] = slot;
            }
        }
    }
    std::size_t at = hash(&type) & (slots_.size() - 1);
    while (slots_[at].type != nullptr) {
        if (slots_[at].type == &type) {
            return slots_[at].kind;
        }
        at = (at + 1) & (slots_.size() - 1);
    }
    slots_[at] = Slot{&type, kinds_.size()};
    kinds_.emplace_back();
    return kinds_.size() - 1;
}

inline void Sight::Sweep(const platform::Scene& scene) {
    scene_ = &scene;
    for (const std::size_t kind : present_) {
        kinds_[kind].seen.clear();
    }
    present_.clear();
    std::size_t order = 0;
    for (const platform::GameObject* object : scene.Objects()) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (component->stage() == platform::ComponentStage::Gone) {
                continue;
            }
            const platform::Component& looked = *component;
            const std::size_t id = KindId(typeid(looked));
            Kind& kind = kinds_[id];
            if (kind.seen.empty()) {
                present_.push_back(id);
            }
            kind.seen.push_back({order++, component.get()});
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
std::vector<T*> Sight::All() const {
    KindsOf<T>(matched_);
    std::vector<T*> found;
    const auto take = [&](const Seen& seen) { found.push_back(dynamic_cast<T*>(seen.component)); };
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
T* Sight::First() const {
    KindsOf<T>(matched_);
    const Seen* first = nullptr;
    for (const std::size_t kind : matched_) {
        const Seen& seen = kinds_[kind].seen.front();
        if (first == nullptr || seen.order < first->order) {
            first = &seen;
        }
    }
    return first != nullptr ? dynamic_cast<T*>(first->component) : nullptr;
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
