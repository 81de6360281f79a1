/*
 * Draws a repeatable number sequence from a seed and shapes it into ranges, points, directions and
 * rotations. All draws come down to NextU32(), and some use a varying number of them because they
 * reject and retry. Adding, removing or reordering a draw therefore shifts the later results for
 * that seed.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace platform {

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // An odd increment gives the generator its full period of 2^64. The shift loses the top seed
    // bit, which still enters state_ through the xor below.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    // 24 bits over [0, 2^24] inclusive, so both ends can come out.
    const std::uint32_t bits = NextU32() % 16777217u;
    return static_cast<float>(bits) / 16777216.0f;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps the draw unbiased.
    const std::uint64_t limit = (std::uint64_t{1} << 32u) - ((std::uint64_t{1} << 32u) % span);
    // For a span of 3, 2^32 % 3 is 1, so only the draw 4294967295 is rejected.
    std::uint64_t draw = NextU32();
    while (draw >= limit) {
        draw = NextU32();
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 Random::InsideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, so the components take their draws in a fixed order.
        const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p = InsideUnitSphere();
        const float lengthSq = glm::dot(p, p);
        // Very short vectors are redrawn, since dividing by a length near zero would magnify
        // rounding or give NaN.
        if (lengthSq > 1e-6f) {
            return p / std::sqrt(lengthSq);
        }
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

Quat Random::Rotation() {
    // Shoemake's method: uniform over the rotation group.
    const float u1 = Value();
    const float u2 = Value() * 2.0f * Pi;
    const float u3 = Value() * 2.0f * Pi;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return glm::normalize(
        Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace platform
