#include "level/looks/MonsterLooks.h"

#include <functional>

#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace level {

using platform::AddPart;
using platform::Colour;
using platform::Limb;
using platform::Shape;
using platform::Vec3;

void DressMonster(platform::GameObject& root, const std::string& kind, float size) {
    // Three builds: a lean green walker, a broad purple brute, a small red runner.
    const std::size_t build = std::hash<std::string>{}(kind) % 3;
    const platform::Vec4 skin = Colour(build == 0 ? 0x6aa84f : build == 1 ? 0x8e5bc4 : 0xc0504d);
    const platform::Vec4 dark = Colour(build == 0 ? 0x3e6b2c : build == 1 ? 0x563577 : 0x7a2e2b);
    const float wide = build == 1 ? 1.3f : 1.0f;
    const auto part = [&](Shape shape, const platform::Vec4& colour, const Vec3& extent,
                          const Vec3& at, Limb limb) -> platform::MeshRenderer& {
        auto& mesh = AddPart(root, shape, colour, extent * size, at * size);
        mesh.limb = limb;
        return mesh;
    };
    part(Shape::Capsule, skin, {0.7f * wide, 0.9f, 0.5f * wide}, {0.0f, 1.05f, 0.0f}, Limb::Body)
        .castsShadow = true;
    part(Shape::Sphere, skin, {0.45f, 0.45f, 0.45f}, {0.0f, 1.7f, 0.05f}, Limb::Head);
    part(Shape::Box, Colour(0xf5e663), {0.3f, 0.08f, 0.05f}, {0.0f, 1.75f, 0.27f}, Limb::Head);
    part(Shape::Box, dark, {0.18f, 0.7f, 0.18f}, {-0.45f * wide, 1.1f, 0.0f}, Limb::LeftArm);
    part(Shape::Box, dark, {0.18f, 0.7f, 0.18f}, {0.45f * wide, 1.1f, 0.0f}, Limb::RightArm);
    part(Shape::Box, dark, {0.22f, 0.6f, 0.22f}, {-0.18f, 0.3f, 0.0f}, Limb::LeftLeg);
    part(Shape::Box, dark, {0.22f, 0.6f, 0.22f}, {0.18f, 0.3f, 0.0f}, Limb::RightLeg);
}

}  // namespace level
