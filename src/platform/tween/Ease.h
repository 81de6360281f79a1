#pragma once

#include <optional>
#include <string_view>

namespace platform {

// Easing curves: Linear and the standard Penner In/Out/InOut families. Elastic uses amplitude 1
// and period 0.3 (0.45 for InOut); Back overshoots by 1.70158 (x 1.525 for InOut).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased fraction at time fraction t; t is clamped to [0, 1], 0 maps to exactly 0 and 1 to
// exactly 1. Elastic and Back leave [0, 1] in between.
[[nodiscard]] float EaseValue(Ease ease, float t);

// The curve's name as written in the game's data ("InOutCubic"); names are case-sensitive.
[[nodiscard]] const char* EaseName(Ease ease);
// The curve with this name, or nothing for an unknown name.
[[nodiscard]] std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace platform
