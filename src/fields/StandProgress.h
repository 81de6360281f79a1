#pragma once

#include <functional>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
class Image;
}

// The stand a field asks of the figure: from the next frame on, one step a frame, counts
// `remaining` down on game time and fills `ring` with the share of `total` stood (total > 0),
// then calls `done`. `remaining` and `ring` belong to `owner`: once it is gone the routine
// ends without touching them, so it may run on the shared runner.
[[nodiscard]] platform::Routine StandProgress(platform::Handle<platform::Component> owner,
                                              float& remaining, float total, platform::Image& ring,
                                              std::function<void()> done);
