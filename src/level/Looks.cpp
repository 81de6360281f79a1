/*
 * Builds the visible models of the soldier, the monsters and the built-in scene from simple shapes
 * added to objects that already exist. The figure and monsters use fixed measurements, with each
 * part tagged by the limb it belongs to, while the scene's walls, ground and zones take their
 * measurements from box colliders, which must therefore have their final size first. Scene objects
 * are found by name, and one that is absent is skipped. Nothing here looks for parts added
 * earlier, and label scales are multiplied, so dressing an object twice doubles its parts and
 * enlarges its labels again.
 */
#include "level/Looks.h"

#include <cmath>
#include <functional>
#include <string>

#include "level/Figure.h"
#include "loot/InventoryMaxMessageUI.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "player/Equipments.h"
#include "ui/hud/HealthBar.h"

namespace level {

using platform::AddPart;
using platform::Colour;
using platform::GameObject;
using platform::Limb;
using platform::Shape;
using platform::Vec3;

namespace {

// the palette
const platform::Vec4 Uniform = Colour(0x5b7a3a);
const platform::Vec4 Trousers = Colour(0x3b4630);
const platform::Vec4 Skin = Colour(0xe8b98f);
const platform::Vec4 Helmet = Colour(0x4a5e2e);
const platform::Vec4 Leather = Colour(0x6b4a2b);
const platform::Vec4 Steel = Colour(0x2c2e33);
const platform::Vec4 Wood = Colour(0x7a4a24);
const platform::Vec4 Grass = Colour(0x7fa656);
const platform::Vec4 Stone = Colour(0xc2ab80);
const platform::Vec4 StoneTop = Colour(0x8f7b58);
const platform::Vec4 Paving = Colour(0xb9a67c);

// Tags the part after AddPart has made it, through the renderer reference AddPart returns. Sizes
// are full extents and positions are centres, in the model's own space.
void Limbed(GameObject& model, Shape shape, const platform::Vec4& colour, const Vec3& size,
            const Vec3& at, Limb limb, const Vec3& euler = platform::VecZero) {
    AddPart(model, shape, colour, size, at, euler).limb = limb;
}

// Lengthwise along the gun's forward (+z).
constexpr float Along = 90.0f;

void Pistol(GameObject& gun) {
    AddPart(gun, Shape::Box, Steel, {0.08f, 0.1f, 0.26f}, {0.0f, 0.05f, 0.08f});
    AddPart(gun, Shape::Box, Steel, {0.07f, 0.15f, 0.08f}, {0.0f, -0.04f, -0.02f});
}

void Shotgun(GameObject& gun) {
    // The barrel's length is the y extent, because the cylinder stands upright until the quarter
    // turn about x. Its 0.55 centred at z 0.3 then runs from 0.025 to 0.575.
    AddPart(gun, Shape::Cylinder, Steel, {0.07f, 0.55f, 0.07f}, {0.0f, 0.05f, 0.3f},
            {Along, 0.0f, 0.0f});
    AddPart(gun, Shape::Box, Wood, {0.09f, 0.13f, 0.32f}, {0.0f, 0.0f, -0.05f});
    AddPart(gun, Shape::Box, Wood, {0.08f, 0.07f, 0.16f}, {0.0f, 0.0f, 0.26f});
}

void Rifle(GameObject& gun) {
    AddPart(gun, Shape::Box, Steel, {0.1f, 0.14f, 0.5f}, {0.0f, 0.04f, 0.16f});
    AddPart(gun, Shape::Box, Steel, {0.07f, 0.2f, 0.08f}, {0.0f, -0.1f, 0.22f}, {15.0f, 0, 0});
    // Starts at z 0.40, just inside the body's front face at 0.41, so no gap shows between them.
    AddPart(gun, Shape::Cylinder, Steel, {0.05f, 0.24f, 0.05f}, {0.0f, 0.05f, 0.52f},
            {Along, 0.0f, 0.0f});
    AddPart(gun, Shape::Box, Leather, {0.08f, 0.12f, 0.18f}, {0.0f, 0.0f, -0.14f});
}

// A box drawn as the object's box collider, if it has one.
platform::MeshRenderer* AsCollider(GameObject& object, const platform::Vec4& colour) {
    const auto* box = object.GetComponent<platform::BoxCollider>();
    // Null tells the caller that nothing was drawn. Callers may pass objects without a box and
    // ignore the result.
    if (box == nullptr) {
        return nullptr;
    }
    return &AddPart(object, Shape::Box, colour, box->size(), box->center());
}

// Trees along the edges of the ground, placed by a fixed hash so that every run looks the same.
void Trees(GameObject& ground, const Vec3& size) {
    const Vec3 half = size * 0.5f;
    for (int i = 0; i < 60; ++i) {
        // Multiples of an irrational step, reduced to their fraction, spread evenly without
        // repeating: a runs 0, 0.618, 0.236 and so on. The second step differs so that depth and
        // height do not follow the position along the edge.
        const float a = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        const float b = std::fmod(static_cast<float>(i) * 0.414214f + 0.3f, 1.0f);
        // Sides are dealt in turn, 15 trees to each: 0 and 1 are the low and high z edges, 2 and 3
        // the low and high x edges. The inset keeps trunks 2 to 8 units inside the edge.
        const int side = i % 4;
        const float inset = 2.0f + b * 6.0f;
        Vec3 at{0.0f, half.y, 0.0f};
        if (side < 2) {
            at.x = -half.x + a * size.x;
            at.z = side == 0 ? -half.z + inset : half.z - inset;
        } else {
            at.z = -half.z + a * size.z;
            at.x = side == 2 ? -half.x + inset : half.x - inset;
        }
        const float tall = 2.5f + b * 2.0f;
        AddPart(ground, Shape::Cylinder, Wood, {0.4f, 1.2f, 0.4f}, at + Vec3{0.0f, 0.6f, 0.0f});
        // The crown's base is 1.0 above the ground whatever its height, so it overlaps the top of
        // the 1.2 trunk. Colour goes by i % 3 and side by i % 4, so both greens appear on every
        // edge.
        AddPart(ground, Shape::Cone, Colour(i % 3 == 0 ? 0x3f6b35 : 0x4d7d3c),
                {tall * 0.7f, tall, tall * 0.7f}, at + Vec3{0.0f, 1.0f + tall * 0.5f, 0.0f})
            .castsShadow = true;
    }
}

// Floating labels and bars drawn larger than their default, to read from the game camera.
constexpr float HealthBarScale = 1.6f;
constexpr float SignScale = 2.0f;

void Enlarge(GameObject* holder, float by) {
    // Accepts null so that callers can pass an optional label straight through. The factor applies
    // to the current scale: two calls with 1.6 give 2.56.
    if (holder != nullptr) {
        holder->transform().SetLocalScale(holder->transform().localScale() * by);
    }
}

}  // namespace

// The model must not be null; equipment, health bar and sign are optional. Heights are measured
// from the feet at y 0: legs reach 0.8, the torso spans 0.84 to 1.46, and the belt at 0.84 hides
// the joint between them.
void DressFigure(const Figure& figure) {
    GameObject& model = *figure.model;
    Limbed(model, Shape::Box, Trousers, {0.22f, 0.8f, 0.24f}, {-0.14f, 0.4f, 0.0f}, Limb::LeftLeg);
    Limbed(model, Shape::Box, Trousers, {0.22f, 0.8f, 0.24f}, {0.14f, 0.4f, 0.0f}, Limb::RightLeg);
    Limbed(model, Shape::Box, Leather, {0.58f, 0.09f, 0.36f}, {0.0f, 0.84f, 0.0f}, Limb::Body);
    auto& torso = AddPart(model, Shape::Box, Uniform, {0.56f, 0.62f, 0.34f}, {0.0f, 1.15f, 0.0f});
    torso.limb = Limb::Body;
    torso.castsShadow = true;
    Limbed(model, Shape::Box, Leather, {0.42f, 0.48f, 0.18f}, {0.0f, 1.15f, -0.26f}, Limb::Body);
    Limbed(model, Shape::Box, Uniform, {0.16f, 0.6f, 0.18f}, {-0.37f, 1.15f, 0.0f}, Limb::LeftArm);
    Limbed(model, Shape::Box, Uniform, {0.16f, 0.6f, 0.18f}, {0.37f, 1.15f, 0.0f}, Limb::RightArm);
    Limbed(model, Shape::Sphere, Skin, {0.34f, 0.36f, 0.34f}, {0.0f, 1.63f, 0.0f}, Limb::Head);
    Limbed(model, Shape::Box, Helmet, {0.4f, 0.14f, 0.42f}, {0.0f, 1.8f, 0.0f}, Limb::Head);

    if (const auto* equipments = figure.equipments) {
        if (GameObject* gun = equipments->_pistol.get()) {
            Pistol(*gun);
        }
        if (GameObject* gun = equipments->_shotgun.get()) {
            Shotgun(*gun);
        }
        if (GameObject* gun = equipments->_rifle.get()) {
            Rifle(*gun);
        }
    }
    if (figure.healthBar != nullptr) {
        // The bar's parent is scaled, not the bar itself, which leaves the bar's own scale
        // untouched. A bar without a parent keeps its size.
        if (platform::Transform* holder = figure.healthBar->transform().parent()) {
            Enlarge(&holder->gameObject(), HealthBarScale);
        }
    }
    if (figure.fullSign != nullptr) {
        Enlarge(figure.fullSign->_message.get(), SignScale);
    }
}

void DressMonster(GameObject& root, const std::string& kind, float size) {
    // Three builds: a lean green walker, a broad purple brute, a small red runner.
    const std::size_t build = std::hash<std::string>{}(kind) % 3;
    const platform::Vec4 skin = Colour(build == 0 ? 0x6aa84f : build == 1 ? 0x8e5bc4 : 0xc0504d);
    const platform::Vec4 dark = Colour(build == 0 ? 0x3e6b2c : build == 1 ? 0x563577 : 0x7a2e2b);
    // Widens the torso and moves the arms out with it: at 1.3 they sit 0.585 from the centre,
    // clear of a torso 0.91 wide. Builds 0 and 2 differ in colour alone.
    const float wide = build == 1 ? 1.3f : 1.0f;
    const auto part = [&](Shape shape, const platform::Vec4& colour, const Vec3& extent,
                          const Vec3& at, Limb limb) -> platform::MeshRenderer& {
        // Scaling offset and extent together keeps the parts joined and the feet at y 0. At size 2
        // a leg is 1.2 tall, centred at 0.6.
        auto& mesh = AddPart(root, shape, colour, extent * size, at * size);
        mesh.limb = limb;
        return mesh;
    };
    part(Shape::Capsule, skin, {0.7f * wide, 0.9f, 0.5f * wide}, {0.0f, 1.05f, 0.0f}, Limb::Body)
        .castsShadow = true;
    part(Shape::Sphere, skin, {0.45f, 0.45f, 0.45f}, {0.0f, 1.7f, 0.05f}, Limb::Head);
    // The eye strip's front is at z 0.295, just proud of the head sphere, which ends at 0.275.
    part(Shape::Box, Colour(0xf5e663), {0.3f, 0.08f, 0.05f}, {0.0f, 1.75f, 0.27f}, Limb::Head);
    part(Shape::Box, dark, {0.18f, 0.7f, 0.18f}, {-0.45f * wide, 1.1f, 0.0f}, Limb::LeftArm);
    part(Shape::Box, dark, {0.18f, 0.7f, 0.18f}, {0.45f * wide, 1.1f, 0.0f}, Limb::RightArm);
    part(Shape::Box, dark, {0.22f, 0.6f, 0.22f}, {-0.18f, 0.3f, 0.0f}, Limb::LeftLeg);
    part(Shape::Box, dark, {0.22f, 0.6f, 0.22f}, {0.18f, 0.3f, 0.0f}, Limb::RightLeg);
    for (platform::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == "Health Bar") {
            Enlarge(&child->gameObject(), HealthBarScale);
        }
    }
}

void DressBuiltinScene(platform::Scene& scene) {
    if (GameObject* ground = scene.Find("Ground")) {
        // Checked here as well as in AsCollider because the trees need the box's size.
        if (const auto* box = ground->GetComponent<platform::BoxCollider>()) {
            AsCollider(*ground, Grass);
            Trees(*ground, box->size());
        }
    }
    if (GameObject* base = scene.Find("Base")) {
        for (platform::Transform* child : base->transform().children()) {
            GameObject& part = child->gameObject();
            const auto* box = part.GetComponent<platform::BoxCollider>();
            if (box == nullptr) {
                continue;
            }
            if (box->isTrigger()) {
                // A zone: its area drawn on the ground.
                const bool safe = part.name() == "Safe Area";
                // The slab is 0.02 thick and raised by half that, so its underside lies on the
                // volume's bottom face. A box 2 high centred at 0 gives a slab from -1 to -0.98.
                const Vec3 bottom = box->center() - Vec3{0.0f, box->size().y * 0.5f, 0.0f};
                AddPart(part, Shape::Box, safe ? Paving : Colour(0xd9604a, 0.35f),
                        {box->size().x, 0.02f, box->size().z}, bottom + Vec3{0.0f, 0.01f, 0.0f});
                continue;
            }
            AsCollider(part, Stone);
            // The coping ignores the wall's height, which the zero factor drops, and overhangs by
            // 0.06 on every side. A 4 by 3 by 1 wall gets a 4.12 by 0.18 by 1.12 slab centred on
            // its top face, half of it sunk in.
            AddPart(part, Shape::Box, StoneTop,
                    box->size() * Vec3{1.0f, 0.0f, 1.0f} + Vec3{0.12f, 0.18f, 0.12f},
                    box->center() + Vec3{0.0f, box->size().y * 0.5f, 0.0f});
        }
    }
    // The world's edge, the rock and the gate's doors.
    const auto children = [&](const char* name, const platform::Vec4& colour) {
        // Reaches direct children only; those without a box collider stay undrawn.
        if (GameObject* parent = scene.Find(name)) {
            for (platform::Transform* child : parent->transform().children()) {
                AsCollider(child->gameObject(), colour);
            }
        }
    };
    children("Outer Walls", StoneTop);
    children("Gate", Wood);
    if (GameObject* rock = scene.Find("Rock")) {
        AsCollider(*rock, Colour(0x7d776d));
    }
    // Posts either side of the gate's opening.
    for (const char* name : {"Wall N3", "Wall N6"}) {
        if (GameObject* wall = scene.Find(name)) {
            // Compared as a std::string because == on two char pointers would compare addresses,
            // not text. The sign mirrors the posts: local x is +1 on N3 and -1 on N6.
            const float side = std::string(name) == "Wall N3" ? 1.0f : -1.0f;
            AddPart(*wall, Shape::Box, StoneTop, {0.9f, 3.0f, 1.4f}, {side * 1.0f, 0.5f, 0.0f});
            // The post spans y -1 to 2 in the wall's space, and the roof's base rests exactly on
            // its top: 2.4 less half of 0.8.
            AddPart(*wall, Shape::Cone, Colour(0xa5472f), {1.1f, 0.8f, 1.1f},
                    {side * 1.0f, 2.4f, 0.0f});
        }
    }
}

}  // namespace level
