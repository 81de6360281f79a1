/*
 * Keeps the list of registered animators and ticks them in registration order. Each animator
 * stores its slot and a pointer back here, so leaving takes no search: Unregister empties the
 * slot, and Tick closes the gaps before and after its walk. Two sets of seen keys keep repeated
 * log messages down to one.
 */
#include "platform/animation/Animation.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace platform {

Animation::Animation(Scene& scene) : scene_(scene) {}

// An animator may outlive this system; with its pointer cleared, its own Leave does nothing
// instead of calling into a destroyed object.
Animation::~Animation() {
    for (Animator* animator : animators_) {
        if (animator != nullptr) {
            animator->system_ = nullptr;
        }
    }
}

void Animation::Tick(float scaledDeltaTime) {
    if (holes_) {
        Compact();
    }
    const float dt = scaledDeltaTime > 0.0f ? scaledDeltaTime : 0.0f;
    ticking_ = true;
    // Animators registered by an event during the walk are appended and wait for the next frame.
    const std::size_t count = animators_.size();
    // Walking by index stays valid when an event appends an animator and the vector reallocates.
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = animators_[i]) {
            animator->Tick(dt);
        }
    }
    ticking_ = false;
    if (holes_) {
        Compact();
    }
}

std::vector<Animator*> Animation::Animators() const {
    std::vector<Animator*> out;
    out.reserve(live_);
    for (Animator* animator : animators_) {
        if (animator != nullptr) {
            out.push_back(animator);
        }
    }
    return out;
}

void Animation::Register(Animator& animator) {
    if (animator.system_ != nullptr) {
        return;
    }
    animator.system_ = this;
    animator.slot_ = animators_.size();
    animators_.push_back(&animator);
    ++live_;
}

void Animation::Unregister(Animator& animator) {
    if (animator.system_ != this) {
        return;
    }
    // Only empty the slot: the list may be walked right now, and compacting later keeps order.
    animators_[animator.slot_] = nullptr;
    animator.system_ = nullptr;
    holes_ = true;
    --live_;
}

// Moves live animators forward in place and updates their slots: A, empty, C becomes A, C, with
// C's slot going from 2 to 1. Run during a walk, it would shift animators behind the index and
// skip them.
void Animation::Compact() {
    std::size_t out = 0;
    for (Animator* animator : animators_) {
        if (animator != nullptr) {
            animator->slot_ = out;
            animators_[out++] = animator;
        }
    }
    animators_.resize(out);
    holes_ = false;
}

void Animation::WarnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) {
        scene_.log().Warning(message);
    }
}

void Animation::NoteUnhandled(std::string_view functionName) {
    if (unhandled_.find(functionName) == unhandled_.end()) {
        unhandled_.emplace(functionName);
        scene_.log().Debug("Animation event '" + std::string(functionName) +
                           "' reached no component that defines it");
    }
}

}  // namespace platform
