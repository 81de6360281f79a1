/*
 * Turns a time fraction into an eased one, and curves into names and back. EaseValue settles both
 * ends and Linear itself, then splits the enum value into a family and one of three shapes. In
 * holds the base curve of each family; Out and InOut are derived from it by mirroring and halving,
 * except where a family has its own formula.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float HalfPi = 1.57079632679489661923f;
constexpr float TwoPi = 6.28318530717958647692f;
constexpr float BackOvershoot = 1.70158f;

float InPower(float t, int power) {
    float v = t;
    for (int i = 1; i < power; ++i) {
        v *= t;
    }
    return v;
}

// Four arcs of one parabola. Since 2.75 * 2.75 = 7.5625, the first reaches 1 at t = 1 / 2.75; each
// later arc is centred on its own low point and meets 1 at its joins. The added 0.75, 0.9375 and
// 0.984375 are the heights of those low points.
float OutBounce(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Elastic with amplitude 1: the phase shift is a quarter period.
float InElastic(float t, float period) {
    const float shift = period / 4.0f;
    const float u = t - 1.0f;
    return -std::exp2(10.0f * u) * std::sin((u - shift) * TwoPi / period);
}

float OutElastic(float t, float period) {
    const float shift = period / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - shift) * TwoPi / period) + 1.0f;
}

// The In curve of each family; Out and InOut are built from it.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::InExpo:
            // 2^-10 is about 0.001 and not 0, so the start is pinned.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
        case Ease::InCirc:
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::InElastic:
            return InElastic(t, 0.3f);
        case Ease::InBack:
            // Dips below 0 first: at t = 0.5 it is 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((BackOvershoot + 1.0f) * t - BackOvershoot);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        default:
            return t;
    }
}

float Out(Ease family, float t) {
    switch (family) {
        case Ease::InSine:
            return std::sin(t * HalfPi);
        case Ease::InExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InElastic:
            return OutElastic(t, 0.3f);
        case Ease::InBounce:
            return OutBounce(t);
        default:
            // Mirrors the In curve through the centre: OutQuad at 0.25 is 1 - 0.75 * 0.75 =
            // 0.4375.
            return 1.0f - In(family, 1.0f - t);
    }
}

float InOut(Ease family, float t) {
    switch (family) {
        case Ease::InSine:
            return -0.5f * (std::cos(t * 2.0f * HalfPi) - 1.0f);
        // Not built from In and Out, because the period differs from theirs. At u = 0 the wave is
        // -1, so the second half starts at 0.5.
        case Ease::InElastic: {
            const float period = 0.45f;
            const float shift = period / 4.0f;
            const float u = 2.0f * t - 1.0f;
            const float wave = std::sin((u - shift) * TwoPi / period);
            return u < 0.0f ? -0.5f * std::exp2(10.0f * u) * wave
                            : 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
        }
        case Ease::InBack: {
            const float s = BackOvershoot * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) {
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            const float v = u - 2.0f;
            return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
        }
        default:
            // Squeezes In into the first half and Out into the second, meeting at 0.5. InOutQuad
            // at 0.75 is 0.5 * 0.75 + 0.5 = 0.875.
            return t < 0.5f ? 0.5f * In(family, 2.0f * t)
                            : 0.5f * Out(family, 2.0f * t - 1.0f) + 0.5f;
    }
}

// Indexed by the enum value, so the order must follow Ease exactly; a new curve needs its name at
// the same place.
constexpr const char* Names[EaseCount] = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
    "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) {
        return 0.0f;  // also NaN
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    if (ease == Ease::Linear) {
        return t;
    }
    // Each family is laid out In, Out, InOut after Linear.
    const int index = static_cast<int>(ease) - 1;
    // Rounds down to the In member of the group of three. OutCubic is 8, so index is 7; 7 % 3 = 1
    // picks Out, and 7 - 1 + 1 = 7 is InCubic.
    const auto family = static_cast<Ease>(index - index % 3 + 1);
    switch (index % 3) {
        case 0:
            return In(family, t);
        case 1:
            return Out(family, t);
        default:
            return InOut(family, t);
    }
}

const char* EaseName(Ease ease) {
    const int index = static_cast<int>(ease);
    // A value outside the enum gets the name of Linear instead of reading past the table.
    return index >= 0 && index < EaseCount ? Names[index] : "Linear";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (int i = 0; i < EaseCount; ++i) {
        if (name == Names[i]) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

}  // namespace platform
