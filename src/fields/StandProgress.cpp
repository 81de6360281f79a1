/*
 * Counts a stand down frame by frame, filling a ring, and reports its end through a callback.
 */
#include "fields/StandProgress.h"

#include "platform/core/Time.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

platform::Routine StandProgress(platform::Handle<platform::Component> owner, float& remaining,
                                float total, platform::Image& ring, std::function<void()> done) {
    // A stand with nothing remaining skips the loop, calling `done` without a frame's wait.
    while (remaining > 0.0f) {
        co_await platform::WaitForNextFrame{};
        if (!owner) {
            co_return;
        }
        remaining -= owner->scene().time().DeltaTime();
        if (total > 0.0f) {
            ring.SetFillAmount((total - remaining) / total);
        }
    }
    done();
}
