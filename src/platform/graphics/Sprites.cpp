/*
 * Builds the pieces sprites are drawn from and keeps sprites by name, with the round one
 * registered from construction on.
 */
#include "platform/graphics/Sprites.h"

#include <utility>

namespace platform {

SpritePiece SpritePiece::Box(const Vec2& min, const Vec2& max, Shade shade) {
    return {Kind::Box, {min, max, Vec2{0.0f}}, {shade, shade, shade}};
}

SpritePiece SpritePiece::Disc(const Vec2& min, const Vec2& max, Shade shade) {
    return {Kind::Disc, {min, max, Vec2{0.0f}}, {shade, shade, shade}};
}

SpritePiece SpritePiece::Triangle(const std::array<Vec2, 3>& corners,
                                  const std::array<Shade, 3>& shades) {
    return {Kind::Triangle, corners, shades};
}

Sprites::Sprites() {
    Sprite circle;
    circle.round = true;
    Register(Circle, std::move(circle));
}

void Sprites::Register(const std::string& name, Sprite sprite) {
    sprites_[name] = std::move(sprite);
}

const Sprite* Sprites::Find(std::string_view name) const {
    // The map's transparent comparator takes the view without building a string. Registering the
    // name again assigns into the same entry, so a pointer found earlier then shows the new
    // sprite.
    const auto it = sprites_.find(name);
    return it != sprites_.end() ? &it->second : nullptr;
}

}  // namespace platform
