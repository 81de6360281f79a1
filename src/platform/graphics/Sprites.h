#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// One flat piece of a sprite, placed in the sprite's square: (0, 0) its top-left corner, (1, 1)
// its bottom-right.
struct SpritePiece {
    enum class Kind : std::uint8_t { Box, Disc, Triangle };
    // of the image's colour: as it is, darker (×0.6) or lighter (×1.3 and a little more)
    enum class Shade : std::uint8_t { Base, Darker, Lighter };

    Kind kind = Kind::Box;
    // Box and Disc: the corners min and max; Triangle: its three corners.
    std::array<Vec2, 3> points{};
    // Box and Disc: the first; Triangle: one per corner, blended across it.
    std::array<Shade, 3> shades{};

    [[nodiscard]] static SpritePiece Box(const Vec2& min, const Vec2& max, Shade shade);
    [[nodiscard]] static SpritePiece Disc(const Vec2& min, const Vec2& max, Shade shade);
    [[nodiscard]] static SpritePiece Triangle(const std::array<Vec2, 3>& corners,
                                              const std::array<Shade, 3>& shades);
};

// A picture an image names by its sprite, made of flat pieces in the image's colour.
struct Sprite {
    // Drawn, and filled, as the disc inside the image's rectangle.
    bool round = false;
    // Drawn in order, each over the ones before; none: the whole rectangle.
    std::vector<SpritePiece> pieces;
};

// The sprites by name: the engine's "Circle" and what the level's looks register. An image
// whose sprite is not here draws as its plain rectangle. The renderer reads them; nothing here
// draws.
class Sprites {
public:
    static constexpr const char* Circle = "Circle";

    Sprites();

    // Replaces a sprite of the same name.
    void Register(const std::string& name, Sprite sprite);
    // Null for a name never registered.
    [[nodiscard]] const Sprite* Find(std::string_view name) const;

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace platform
