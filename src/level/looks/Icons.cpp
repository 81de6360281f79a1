/*
 * Registers the HUD's icons by name as lists of flat pieces. Coordinates run from 0 to 1 across
 * the image with y pointing down, and each piece takes shades of one base colour instead of a
 * colour of its own.
 */
#include "level/looks/Icons.h"

#include "platform/graphics/Sprites.h"

namespace level {

using platform::Sprite;
using platform::SpritePiece;
using Shade = platform::SpritePiece::Shade;

void RegisterIcons(platform::Sprites& sprites) {
    // The pieces run from back to front: the darker box shows as a rim round the base box, 0.05
    // wide at the sides and 0.06 above and below, and the seal lies on top.
    sprites.Register("banknote",
                     Sprite{false,
                            {SpritePiece::Box({0.05f, 0.22f}, {0.95f, 0.78f}, Shade::Darker),
                             SpritePiece::Box({0.1f, 0.28f}, {0.9f, 0.72f}, Shade::Base),
                             SpritePiece::Disc({0.36f, 0.32f}, {0.64f, 0.68f}, Shade::Darker)}});
    // Two triangles sharing the girdle: the lit crown over the shaded pavilion.
    const platform::Vec2 top{0.5f, 0.05f};
    const platform::Vec2 left{0.12f, 0.38f};
    const platform::Vec2 right{0.88f, 0.38f};
    const platform::Vec2 bottom{0.5f, 0.95f};
    // Shades are given per corner, in the order of the points, so reordering one list means
    // reordering the other.
    sprites.Register("crystal",
                     Sprite{false,
                            {SpritePiece::Triangle({top, right, left},
                                                   {Shade::Lighter, Shade::Base, Shade::Base}),
                             SpritePiece::Triangle({left, right, bottom},
                                                   {Shade::Base, Shade::Base, Shade::Darker})}});
    // The wheel's pointer, tip down.
    const std::array<platform::Vec2, 3> pointer = {
        platform::Vec2{0.05f, 0.0f}, platform::Vec2{0.95f, 0.0f}, platform::Vec2{0.5f, 1.0f}};
    sprites.Register(
        "pointer",
        Sprite{false,
               {SpritePiece::Triangle(pointer, {Shade::Lighter, Shade::Lighter, Shade::Darker})}});
    sprites.Register("hostage",
                     Sprite{false,
                            {SpritePiece::Disc({0.32f, 0.06f}, {0.68f, 0.42f}, Shade::Base),
                             SpritePiece::Disc({0.16f, 0.46f}, {0.84f, 1.0f}, Shade::Base)}});
}

}  // namespace level
