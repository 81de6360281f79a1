#include "level/looks/FieldLooks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "fields/ActionFieldTurret.h"
#include "level/TurretFields.h"
#include "level/looks/FillRing.h"
#include "level/looks/Palette.h"
#include "level/looks/Parts.h"
#include "loot/AmmoUnloading.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "weapons/RotationToNearest.h"

namespace level {

using looks::Along;
using looks::ColliderSize;
using looks::Enlarge;
using platform::AddPart;
using platform::GameObject;
using platform::Shape;
using platform::Vec3;

namespace {

constexpr int Lamps = 20;
// Floating labels drawn this much larger than the default, to read from the game camera.
constexpr float LabelScale = 2.4f;
constexpr float FieldLabelScale = 2.0f;
constexpr float StackLabelScale = 2.4f;  // as large as a turret's price

// A turret field's pad with its rim of lamps and a banknote in its middle; the volume's foot
// is the ground.
void FieldPad(GameObject& field, ActionFieldTurret& payment) {
    DressFieldPad(field);
    const Vec3 size = ColliderSize(field, {2.0f, 1.0f, 2.0f});
    const float ground = -size.y * 0.5f;
    const float radius = std::min(size.x, size.z) * 0.38f;
    const float outer = radius + 0.1f;
    AddPart(field, Shape::Ring, palette::PadRim, {outer * 2.0f, 0.03f, outer * 2.0f},
            {0.0f, ground + 0.105f, 0.0f});

    auto& ring = field.AddComponent<FillRing>();
    ring.field = &payment;
    ring.unlit = platform::Colour(0x47525e);
    ring.lit = platform::Colour(0xffd23a);
    // Clockwise from the far side, as the camera sees the pad.
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(Lamps);
    for (int i = 0; i < Lamps; ++i) {
        const float angle = step * static_cast<float>(i);
        auto& lamp = AddPart(field, Shape::Box, ring.unlit, {radius * step * 0.72f, 0.04f, 0.12f},
                             {std::sin(angle) * radius, ground + 0.12f, std::cos(angle) * radius},
                             {0.0f, angle * 180.0f / std::numbers::pi_v<float>, 0.0f});
        ring.lamps.emplace_back(&lamp);
    }
    AddPart(field, Shape::Box, palette::NoteGreen, {0.5f, 0.05f, 0.3f},
            {0.0f, ground + 0.12f, 0.0f});
    AddPart(field, Shape::Box, palette::NoteBand, {0.12f, 0.06f, 0.31f},
            {0.0f, ground + 0.12f, 0.0f});
}

// A squat gun on a plinth. The plinth stands on the turret's object, the housing on the head
// that turns to the nearest monster, the barrels on the barrel that aims with it.
void Turret(GameObject& turret, GameObject& head, GameObject* barrel) {
    // The turret rests with its origin this far above the ground.
    const float ground = -ActionFieldTurret::RestHeight;
    AddPart(turret, Shape::Cylinder, palette::Gunmetal, {1.3f, 0.34f, 1.3f},
            {0.0f, ground + 0.17f, 0.0f})
        .castsShadow = true;
    AddPart(turret, Shape::Ring, palette::Hazard, {1.32f, 0.04f, 1.32f},
            {0.0f, ground + 0.35f, 0.0f});
    AddPart(turret, Shape::Cylinder, platform::Colour(0x59616b), {0.42f, 0.7f, 0.42f},
            {0.0f, ground + 0.6f, 0.0f});

    AddPart(head, Shape::Box, palette::TurretHousing, {0.8f, 0.42f, 0.84f}, {0.0f, 0.06f, -0.05f})
        .castsShadow = true;
    AddPart(head, Shape::Box, palette::TurretPlate, {0.5f, 0.12f, 0.46f}, {0.0f, 0.32f, -0.12f});
    AddPart(head, Shape::Wedge, palette::TurretPlate, {0.8f, 0.2f, 0.3f}, {0.0f, 0.3f, 0.22f},
            {0.0f, 180.0f, 0.0f});
    AddPart(head, Shape::Box, palette::Hazard, {0.82f, 0.07f, 0.86f}, {0.0f, -0.1f, -0.05f});
    if (barrel == nullptr) {
        return;
    }
    for (const float x : {-0.14f, 0.14f}) {
        AddPart(*barrel, Shape::Cylinder, palette::Gunmetal, {0.12f, 0.7f, 0.12f}, {x, 0.0f, 0.2f},
                {Along, 0.0f, 0.0f});
        AddPart(*barrel, Shape::Cylinder, platform::Colour(0x23272c), {0.17f, 0.14f, 0.17f},
                {x, 0.0f, 0.5f}, {Along, 0.0f, 0.0f});
    }
}

// Where the figure unloads its crates into the turret: an amber pad with a crate painted on.
void UnloadingPad(GameObject& unloading) {
    const Vec3 size = ColliderSize(unloading, {2.0f, 3.5f, 2.0f});
    // Dressed as it is built, with the turret at rest and the volume square to the world.
    const float ground = -unloading.transform().position().y;
    AddPart(unloading, Shape::Box, platform::Colour(0x7a5a2a), {size.x, 0.08f, size.z},
            {0.0f, ground + 0.04f, 0.0f});
    AddPart(unloading, Shape::Box, platform::Colour(0x9a7440),
            {size.x - 0.16f, 0.02f, size.z - 0.16f}, {0.0f, ground + 0.09f, 0.0f});
    AddPart(unloading, Shape::Box, palette::CrateWood, {0.7f, 0.04f, 0.48f},
            {0.0f, ground + 0.12f, 0.0f});
    AddPart(unloading, Shape::Box, palette::Hazard, {0.72f, 0.05f, 0.12f},
            {0.0f, ground + 0.12f, 0.0f});
}

}  // namespace

void DressFieldPad(GameObject& field) {
    const Vec3 size = ColliderSize(field, {2.0f, 1.0f, 2.0f});
    const float ground = -size.y * 0.5f;
    AddPart(field, Shape::Box, palette::PadSlate, {size.x, 0.08f, size.z},
            {0.0f, ground + 0.04f, 0.0f});
    AddPart(field, Shape::Box, palette::PadPlate, {size.x - 0.16f, 0.02f, size.z - 0.16f},
            {0.0f, ground + 0.09f, 0.0f});
}

void DressFieldLabel(GameObject& holder) {
    Enlarge(holder, FieldLabelScale);
}

void DressFieldLabelStack(GameObject& holder) {
    Enlarge(holder, StackLabelScale);
}

void DressShopField(GameObject& field) {
    const Vec3 size = ColliderSize(field, {2.0f, 1.0f, 2.0f});
    const float ground = -size.y * 0.5f;
    AddPart(field, Shape::Box, platform::Colour(0x8a62c4), {size.x - 0.3f, 0.02f, size.z - 0.3f},
            {0.0f, ground + 0.105f, 0.0f});
    AddPart(field, Shape::Ring, platform::Colour(0xd9c6f2),
            {std::min(size.x, size.z) * 0.7f, 0.03f, std::min(size.x, size.z) * 0.7f},
            {0.0f, ground + 0.12f, 0.0f});
}

void DressTurretField(const TurretField& built) {
    if (built.field != nullptr && built.payment != nullptr) {
        FieldPad(*built.field, *built.payment);
    }
    if (built.label != nullptr) {
        if (platform::Transform* holder = built.label->transform().parent()) {
            Enlarge(holder->gameObject(), LabelScale);
            holder->SetLocalPosition({0.0f, 1.7f, 0.0f});
        }
    }
    if (built.turret != nullptr && built.head != nullptr) {
        Turret(*built.turret, built.head->gameObject(), built.barrel);
    }
    if (built.sign != nullptr) {
        Enlarge(*built.sign, LabelScale);
        built.sign->transform().SetLocalPosition({0.0f, 2.6f, 0.0f});
    }
    if (built.unloading != nullptr) {
        UnloadingPad(built.unloading->gameObject());
    }
}

}  // namespace level
