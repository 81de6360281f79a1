#include "platform/animation/Animator.h"

#include "platform/animation/Animation.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

// The animator's clip events, sent as operation calls to its object's components.

void Animator::Dispatch() {
    if (pending_.empty()) {
        return;
    }
    // Few and nearly in order: an insertion sort, stable and without allocation.
    for (std::size_t i = 1; i < pending_.size(); ++i) {
        const PendingEvent moving = pending_[i];
        std::size_t j = i;
        for (; j > 0 && (moving.at < pending_[j - 1].at ||
                         (moving.at == pending_[j - 1].at && moving.loop < pending_[j - 1].loop));
             --j) {
            pending_[j] = pending_[j - 1];
        }
        pending_[j] = moving;
    }
    // Callbacks may replace the controller or raise more events: keep both apart from them.
    std::vector<PendingEvent> events;
    events.swap(pending_);
    const std::shared_ptr<const AnimatorController> keep = controller_;
    GameObject& object = gameObject();
    for (const PendingEvent& pending : events) {
        if (!isActiveAndEnabled() || IsDestroying()) {
            break;
        }
        OperationCall call;
        call.name = pending.event->functionName;
        call.clip = pending.clip->name;
        call.weight = pending.weight;
        call.floatValue = pending.event->floatParameter;
        call.intValue = pending.event->intParameter;
        call.stringValue = pending.event->stringParameter;
        bool handled = false;
        // By index: a callback may add components to the object.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& component = *object.components()[i];
            if (!component.IsCreated() || component.IsDestroying() ||
                !component.HasOperation(call.name)) {
                continue;
            }
            handled = true;
            Guarded(
                scene().log(),
                [&] {
                    return component.CallSite(call.name) + " (animation event of clip '" +
                           pending.clip->name + "')";
                },
                [&] { component.CallOperation(call.name, call); });
        }
        if (!handled) {
            System<Animation>().NoteUnhandled(call.name);
        }
    }
    events.clear();
    if (pending_.empty()) {
        pending_.swap(events);
    }
}

}  // namespace platform
