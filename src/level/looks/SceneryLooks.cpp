#include "level/looks/SceneryLooks.h"

#include <cmath>

#include "core/GateDoors.h"
#include "level/Base.h"
#include "level/World.h"
#include "level/looks/Palette.h"
#include "level/looks/Parts.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace level {

using looks::AsCollider;
using palette::Wood;
using platform::AddPart;
using platform::Colour;
using platform::GameObject;
using platform::Shape;
using platform::Vec3;

namespace {

const platform::Vec4 Grass = Colour(0x7fa656);
const platform::Vec4 Stone = Colour(0xc2ab80);
const platform::Vec4 StoneTop = Colour(0x8f7b58);
const platform::Vec4 Paving = Colour(0xb9a67c);

// Trees along the edges of the ground, placed by a fixed hash so that every run looks the same.
void Trees(GameObject& ground, const Vec3& size) {
    const Vec3 half = size * 0.5f;
    for (int i = 0; i < 60; ++i) {
        const float a = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        const float b = std::fmod(static_cast<float>(i) * 0.414214f + 0.3f, 1.0f);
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
        AddPart(ground, Shape::Cone, Colour(i % 3 == 0 ? 0x3f6b35 : 0x4d7d3c),
                {tall * 0.7f, tall, tall * 0.7f}, at + Vec3{0.0f, 1.0f + tall * 0.5f, 0.0f})
            .castsShadow = true;
    }
}

// A shoot area: its volume's foot drawn on the ground.
void Area(GameObject& area, const platform::Vec4& colour) {
    const auto* box = area.GetComponent<platform::BoxCollider>();
    if (box == nullptr) {
        return;
    }
    const Vec3 bottom = box->center() - Vec3{0.0f, box->size().y * 0.5f, 0.0f};
    AddPart(area, Shape::Box, colour, {box->size().x, 0.02f, box->size().z},
            bottom + Vec3{0.0f, 0.01f, 0.0f});
}

}  // namespace

void DressScenery(const BuiltWorld& world, const BuiltBase& base) {
    if (world.ground != nullptr) {
        if (const auto* box = world.ground->GetComponent<platform::BoxCollider>()) {
            AsCollider(*world.ground, Grass);
            Trees(*world.ground, box->size());
        }
    }
    for (GameObject* wall : base.walls) {
        const auto* box = wall->GetComponent<platform::BoxCollider>();
        if (box == nullptr) {
            continue;
        }
        AsCollider(*wall, Stone);
        AddPart(*wall, Shape::Box, StoneTop,
                box->size() * Vec3{1.0f, 0.0f, 1.0f} + Vec3{0.12f, 0.18f, 0.12f},
                box->center() + Vec3{0.0f, box->size().y * 0.5f, 0.0f});
    }
    if (base.safeArea != nullptr) {
        Area(*base.safeArea, Paving);
    }
    if (base.unsafeArea != nullptr) {
        Area(*base.unsafeArea, Colour(0xd9604a, 0.35f));
    }
    for (GameObject* wall : world.outerWalls) {
        AsCollider(*wall, StoneTop);
    }
    if (base.doors != nullptr) {
        for (const auto& panel : base.doors->Panels) {
            if (panel.transform) {
                AsCollider(panel.transform->gameObject(), Wood);
            }
        }
    }
    if (world.rock != nullptr) {
        AsCollider(*world.rock, Colour(0x7d776d));
    }
    // Posts either side of the gate's opening.
    for (const GatePost& post : base.gatePosts) {
        AddPart(*post.wall, Shape::Box, StoneTop, {0.9f, 3.0f, 1.4f}, {post.along, 0.5f, 0.0f});
        AddPart(*post.wall, Shape::Cone, Colour(0xa5472f), {1.1f, 0.8f, 1.1f},
                {post.along, 2.4f, 0.0f});
    }
}

}  // namespace level
