/*
 * Puts together the boss's body and its two ground markings from simple shapes added to an
 * existing object. The body is drawn at one fixed height and scaled to the height asked for, with
 * each part assigned to a limb. The markings are flat shapes sized straight from a radius in
 * units, so the boss's scale does not enter into them.
 */
#include "level/looks/BossLooks.h"

#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace level {

using platform::AddPart;
using platform::Colour;
using platform::Limb;
using platform::Shape;
using platform::Vec3;

namespace {
constexpr float ModelHeight = 1.8f;  // units: the height the parts below are drawn for
}

void DressBoss(platform::GameObject& root, float height) {
    // A height of 3.6 gives 2: the body capsule, drawn 0.95 wide with its centre at 1.05, becomes
    // 1.9 wide with its centre at 2.1.
    const float size = height / ModelHeight;
    const platform::Vec4 hide = Colour(0x8c1c1c);
    const platform::Vec4 armour = Colour(0x2b2b33);
    const platform::Vec4 horn = Colour(0xe8dcc0);
    const platform::Vec4 glow = Colour(0xffb020);
    // Scales size and position alike, so the parts keep touching at any height. The mesh is
    // returned so that a call can add a rotation, a glow or a shadow, none of which depend on the
    // scale.
    const auto part = [&](Shape shape, const platform::Vec4& colour, const Vec3& extent,
                          const Vec3& at, Limb limb) -> platform::MeshRenderer& {
        auto& mesh = AddPart(root, shape, colour, extent * size, at * size);
        mesh.limb = limb;
        return mesh;
    };
    part(Shape::Capsule, hide, {0.95f, 1.0f, 0.7f}, {0.0f, 1.05f, 0.0f}, Limb::Body).castsShadow =
        true;
    part(Shape::Box, armour, {1.05f, 0.35f, 0.75f}, {0.0f, 1.35f, 0.02f}, Limb::Body);
    part(Shape::Box, armour, {0.4f, 0.2f, 0.45f}, {-0.55f, 1.5f, 0.0f}, Limb::Body);
    part(Shape::Box, armour, {0.4f, 0.2f, 0.45f}, {0.55f, 1.5f, 0.0f}, Limb::Body);
    part(Shape::Sphere, hide, {0.5f, 0.45f, 0.5f}, {0.0f, 1.78f, 0.08f}, Limb::Head);
    part(Shape::Box, glow, {0.32f, 0.07f, 0.05f}, {0.0f, 1.82f, 0.33f}, Limb::Head);
    // Curved horns, a crest of spikes down the back and a glowing core: no other fighter has them.
    part(Shape::Cone, horn, {0.14f, 0.45f, 0.14f}, {-0.24f, 2.08f, 0.05f}, Limb::Head).rotation =
        platform::Euler(Vec3{0.0f, 0.0f, 25.0f});
    // The opposite angle to the horn before it, which makes the pair mirror each other across x =
    // 0.
    part(Shape::Cone, horn, {0.14f, 0.45f, 0.14f}, {0.24f, 2.08f, 0.05f}, Limb::Head).rotation =
        platform::Euler(Vec3{0.0f, 0.0f, -25.0f});
    // The spikes sit at heights 1.7, 1.45, 1.2 and 0.95, at negative z, since the boss's front
    // faces positive z.
    for (int i = 0; i < 4; ++i) {
        const float y = 1.7f - 0.25f * static_cast<float>(i);
        part(Shape::Cone, horn, {0.16f, 0.36f, 0.16f}, {0.0f, y, -0.38f}, Limb::Body).rotation =
            platform::Euler(Vec3{-50.0f, 0.0f, 0.0f});
    }
    // The capsule reaches 0.35 forward, so a centre at 0.36 leaves the front half of the core
    // showing.
    auto& core = part(Shape::Lump, glow, {0.28f, 0.28f, 0.12f}, {0.0f, 1.1f, 0.36f}, Limb::Body);
    core.emission = Vec3{0.9f, 0.5f, 0.1f};
    // The shoulder plates end at 1.6 and these spikes begin at 1.57, sunk in slightly so that no
    // gap shows.
    for (const float x : {-0.55f, 0.55f}) {
        part(Shape::Cone, horn, {0.12f, 0.3f, 0.12f}, {x, 1.72f, 0.0f}, Limb::Body);
    }
    part(Shape::Box, hide, {0.26f, 0.85f, 0.26f}, {-0.65f, 1.05f, 0.0f}, Limb::LeftArm);
    part(Shape::Box, hide, {0.26f, 0.85f, 0.26f}, {0.65f, 1.05f, 0.0f}, Limb::RightArm);
    // Half of 0.62 is 0.31, so the soles are at the root's origin.
    part(Shape::Box, armour, {0.3f, 0.62f, 0.3f}, {-0.24f, 0.31f, 0.0f}, Limb::LeftLeg);
    part(Shape::Box, armour, {0.3f, 0.62f, 0.3f}, {0.24f, 0.31f, 0.0f}, Limb::RightLeg);
}

void DressLandingMarker(platform::GameObject& marker, float radius) {
    // Shapes take their full extent, not a radius: a radius of 2 gives a ring 4 across and a disc
    // 3.2 across.
    const float across = radius * 2.0f;
    AddPart(marker, Shape::Ring, Colour(0xff3b2f), {across, 0.03f, across}, {0.0f, 0.03f, 0.0f});
    AddPart(marker, Shape::Disc, platform::Vec4{1.0f, 0.25f, 0.15f, 0.28f},
            {across * 0.8f, 0.02f, across * 0.8f}, {0.0f, 0.02f, 0.0f});
}

void DressDamageArea(platform::GameObject& area, float radius) {
    const float across = radius * 2.0f;
    // The heights differ a little from the landing marker's. The tops of the four shapes come to
    // 0.03, 0.035, 0.04 and 0.045, so where both markings overlap no two faces share a plane and
    // flicker.
    AddPart(area, Shape::Disc, platform::Vec4{1.0f, 0.45f, 0.1f, 0.3f}, {across, 0.02f, across},
            {0.0f, 0.025f, 0.0f});
    AddPart(area, Shape::Ring, platform::Vec4{1.0f, 0.55f, 0.15f, 0.7f}, {across, 0.02f, across},
            {0.0f, 0.03f, 0.0f});
}

}  // namespace level
