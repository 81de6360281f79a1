#pragma once

#include <cstdint>
#include <limits>

namespace platform {

// Sums held to the range of int (-2147483648 .. 2147483647) instead of wrapping round. `held`,
// when given, tells whether the result had to be held at an end.

[[nodiscard]] constexpr int SaturatingFrom(std::int64_t wide, bool* held = nullptr) {
    constexpr std::int64_t Lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t Highest = std::numeric_limits<int>::max();
    if (held != nullptr) {
        *held = wide < Lowest || wide > Highest;
    }
    return static_cast<int>(wide < Lowest ? Lowest : wide > Highest ? Highest : wide);
}

[[nodiscard]] constexpr int SaturatingAdd(int a, int b, bool* held = nullptr) {
    return SaturatingFrom(static_cast<std::int64_t>(a) + b, held);
}

[[nodiscard]] constexpr int SaturatingSubtract(int a, int b, bool* held = nullptr) {
    return SaturatingFrom(static_cast<std::int64_t>(a) - b, held);
}

}  // namespace platform
