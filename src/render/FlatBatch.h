#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace render {

// How a flat vertex is coloured (see the flat shader).
enum class FlatMode : std::uint8_t { Colour = 0, Text = 1, SoftSpot = 2, Disc = 3 };

struct FlatVertex {
    platform::Vec3 position;
    platform::Vec2 uv;
    platform::Vec4 colour;
    float mode;
};

// Triangles of the flat shader gathered on the CPU and drawn in one call per texture.
class FlatBatch {
public:
    FlatBatch();
    ~FlatBatch();
    FlatBatch(const FlatBatch&) = delete;
    FlatBatch& operator=(const FlatBatch&) = delete;

    // corners in order around the quad; uvs (0, 0) at the first and (1, 1) at the third
    void Quad(const platform::Vec3& a, const platform::Vec3& b, const platform::Vec3& c,
              const platform::Vec3& d, const platform::Vec4& colour, FlatMode mode,
              const platform::Vec2& uvMin = platform::Vec2{0.0f},
              const platform::Vec2& uvMax = platform::Vec2{1.0f});
    void Triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c);
    // A screen rectangle in pixels.
    void Rect(const platform::Vec2& min, const platform::Vec2& max, const platform::Vec4& colour,
              FlatMode mode = FlatMode::Colour);

    [[nodiscard]] bool Empty() const { return vertices_.empty(); }
    // Draws what was gathered with the flat program bound, then forgets it. Returns the draw
    // calls made (0 or 1).
    int Flush(std::uint32_t texture);

private:
    std::vector<FlatVertex> vertices_;
    std::uint32_t vao_ = 0;
    std::uint32_t vbo_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace render
