#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

// The run's one random source (PCG32). The same seed gives the same run on every platform: no
// standard-library distributions are used, since their results differ between libraries.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    [[nodiscard]] std::uint64_t SeedValue() const { return seed_; }

    std::uint32_t NextU32();
    // Uniform in [0, 1].
    float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform point inside the unit sphere (length <= 1).
    Vec3 InsideUnitSphere();
    // Uniform point on the unit sphere (length 1).
    Vec3 OnUnitSphere();
    // Uniform point inside the unit circle.
    Vec2 InsideUnitCircle();
    // Uniformly distributed rotation.
    Quat Rotation();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
    std::uint64_t seed_ = 1;
};

}  // namespace platform
