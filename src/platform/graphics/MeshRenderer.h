#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Graphics;

// The low-poly shapes the renderer builds. Each fills the unit cube around its centre (-0.5..0.5
// on every axis) before `size` stretches it; round shapes stand along y.
enum class Shape : std::uint8_t {
    Box,
    Cylinder,
    Sphere,
    Capsule,
    Cone,   // apex up
    Disc,   // a flat round pad, facing up
    Ring,   // a flat annulus facing up, inner radius 0.8 of the outer
    Wedge,  // a ramp rising towards +z
    Lump,   // a faceted ball (an icosahedron): rocks, bushes, crowns of trees
    Count
};

// Which part of a posed figure a mesh is: the renderer turns it by the pose of the nearest
// Animator at or above its object (walk swings legs and arms, a held gun raises the arms, death
// lays the whole model down). Rigid parts of a model use Body, or None for no posing at all.
enum class Limb : std::uint8_t { None, Body, Head, LeftArm, RightArm, LeftLeg, RightLeg };

// What an object looks like: one procedural shape in a flat colour, placed in the object's space.
// An object may carry several; together they make a model (see AddPart). Nothing here draws:
// the renderer reads every registered mesh once a frame and instances equal shapes together.
//
//   auto& head = AddPart(object, Shape::Sphere, Colour(0xf2c9a0), {0.4f, 0.4f, 0.4f},
//                        {0.0f, 1.6f, 0.0f});
//   head.limb = Limb::Head;
class MeshRenderer : public Component {
public:
    MeshRenderer(Shape shape, const Vec4& colour, const Vec3& size, const Vec3& offset = VecZero,
                 const Vec3& eulerDegrees = VecZero);
    ~MeshRenderer() override;

    // look
    Shape shape = Shape::Box;
    Vec4 colour{1.0f};  // RGBA, each 0..1; alpha below 1 draws see-through
    // Added to the lit colour, for glowing parts (muzzles, pads), RGB 0..1.
    Vec3 emission{0.0f};
    // How far the part is drawn towards white, 0..1: a hit's short flash (see HitFlash).
    float flash = 0.0f;

    // placement in the object's space, before the object's transform
    Vec3 size{1.0f};    // world units along x, y, z at scale 1, each >= 0
    Vec3 offset{0.0f};  // centre of the shape
    Quat rotation{QuatIdentity};

    // posing and shadows
    Limb limb = Limb::None;
    // The sun's shadows are cast by every opaque part that stands above the ground and is not
    // flat; where the renderer has no shadow map, a part with this set drops a soft blob on the
    // ground under it instead, as wide as it is.
    bool castsShadow = false;

    // The shape's unit cube to the object's space: offset, then rotation, then size.
    [[nodiscard]] Mat4 LocalMatrix() const;
    // Visible this frame: enabled, on an object active in the hierarchy, and not fully clear.
    [[nodiscard]] bool Visible() const;

private:
    friend class Graphics;
    Graphics* graphics_;
    std::size_t index_ = 0;  // in the list of Graphics
};

// "#rrggbb" as a number (0xrrggbb) to an opaque colour.
[[nodiscard]] Vec4 Colour(std::uint32_t rgb, float alpha = 1.0f);

// Adds one part of a model to `object` and returns it for further settings.
MeshRenderer& AddPart(GameObject& object, Shape shape, const Vec4& colour, const Vec3& size,
                      const Vec3& offset = VecZero, const Vec3& eulerDegrees = VecZero);

}  // namespace platform
