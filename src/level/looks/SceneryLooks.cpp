#include "level/looks/SceneryLooks.h"

#include <cmath>
#include <cstddef>

#include "core/GateDoors.h"
#include "level/Base.h"
#include "level/Scenery.h"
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
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

namespace {

const platform::Vec4 Grass = Colour(0x7fa656);
const platform::Vec4 Stone = Colour(0xc2ab80);
const platform::Vec4 StoneTop = Colour(0x8f7b58);
const platform::Vec4 Paving = Colour(0xb9a67c);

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

// Each zone's ground, zone 1 first (the world's own grass): the grass turns drier and then darker
// the further the zones lie from the base. A level with more zones than shades uses the last.
const Vec4 ZoneGround[] = {Grass, Colour(0x9aa55a), Colour(0x6f8f57)};
const Vec4 OuterGround = Colour(0x6e9a4c);
const Vec4 PathEarth = Colour(0xb3a26e);
const Vec4 TreeBark = Colour(0x6b4426);
const Vec4 TreeLeaves[] = {Colour(0x4f8a3a), Colour(0x5f9a3f), Colour(0x457a34)};
const Vec4 PineNeedles[] = {Colour(0x2f5e3a), Colour(0x376b40)};
const Vec4 RockStones[] = {Colour(0x8a867c), Colour(0x9b958a), Colour(0x77736b)};
const Vec4 BushLeaves[] = {Colour(0x5d8f3c), Colour(0x6c9a44)};

// Flat marks on the ground are drawn this high, each kind above the one before, so that none
// flickers through another.
constexpr float ZoneHeight = 0.004f;
constexpr float PatchHeight = 0.011f;
constexpr float PathHeight = 0.016f;  // under the shoot areas, 0.02 high

Vec4 ShadedBy(const Vec4& colour, float by) {
    return Vec4(glm::clamp(Vec3(colour) * (1.0f + by), Vec3(0.0f), Vec3(1.0f)), colour.w);
}

// One item's parts: offsets, sizes and rotations in the item's space, turned and scaled into
// the scenery object's.
class SceneryItemParts {
public:
    SceneryItemParts(GameObject& scenery, const SceneryItemData& item, float height)
        : scenery_(scenery),
          at_(item.at.x, height, item.at.y),
          scale_(item.scale),
          turn_(platform::Euler(Vec3{0.0f, item.turn, 0.0f})) {}

    platform::MeshRenderer& Add(Shape shape, const Vec4& colour, const Vec3& size,
                                const Vec3& offset, const Vec3& euler = platform::VecZero) {
        auto& part =
            AddPart(scenery_, shape, colour, size * scale_, at_ + turn_ * (offset * scale_));
        part.rotation = turn_ * platform::Euler(euler);
        return part;
    }

private:
    GameObject& scenery_;
    Vec3 at_;
    float scale_;
    platform::Quat turn_;
};

// A pick among `n` shades from the item's place, so neighbours differ and a run looks the same.
std::size_t PickShade(const SceneryItemData& item, std::size_t n) {
    const auto hash = static_cast<std::size_t>(std::fabs(item.at.x * 7.31f + item.at.y * 3.17f));
    return hash % n;
}

void DressTree(SceneryItemParts& parts, const SceneryItemData& item) {
    const Vec4& leaves = TreeLeaves[PickShade(item, std::size(TreeLeaves))];
    parts.Add(Shape::Cylinder, TreeBark, {0.35f, 1.6f, 0.35f}, {0.0f, 0.8f, 0.0f});
    parts.Add(Shape::Lump, leaves, {2.4f, 2.1f, 2.4f}, {0.0f, 2.5f, 0.0f}).castsShadow = true;
    parts.Add(Shape::Lump, ShadedBy(leaves, 0.12f), {1.5f, 1.4f, 1.5f}, {0.5f, 3.3f, 0.3f},
              {20.0f, 30.0f, 0.0f});
}

void DressPine(SceneryItemParts& parts, const SceneryItemData& item) {
    const Vec4& needles = PineNeedles[PickShade(item, std::size(PineNeedles))];
    parts.Add(Shape::Cylinder, TreeBark, {0.3f, 1.2f, 0.3f}, {0.0f, 0.6f, 0.0f});
    parts.Add(Shape::Cone, needles, {2.4f, 2.0f, 2.4f}, {0.0f, 1.9f, 0.0f}).castsShadow = true;
    parts.Add(Shape::Cone, ShadedBy(needles, 0.1f), {1.8f, 1.7f, 1.8f}, {0.0f, 3.0f, 0.0f});
    parts.Add(Shape::Cone, ShadedBy(needles, 0.2f), {1.1f, 1.4f, 1.1f}, {0.0f, 4.0f, 0.0f});
}

void DressRock(SceneryItemParts& parts, const SceneryItemData& item) {
    const Vec4& stone = RockStones[PickShade(item, std::size(RockStones))];
    parts.Add(Shape::Lump, stone, {1.9f, 1.1f, 1.5f}, {0.0f, 0.35f, 0.0f}, {0.0f, 0.0f, 8.0f})
        .castsShadow = true;
    parts.Add(Shape::Lump, ShadedBy(stone, -0.12f), {0.9f, 0.7f, 0.8f}, {0.9f, 0.2f, 0.4f},
              {0.0f, 40.0f, 12.0f});
}

void DressBush(SceneryItemParts& parts, const SceneryItemData& item) {
    const Vec4& shrub = BushLeaves[PickShade(item, std::size(BushLeaves))];
    parts.Add(Shape::Lump, shrub, {1.3f, 0.9f, 1.3f}, {0.0f, 0.4f, 0.0f}).castsShadow = true;
    parts.Add(Shape::Lump, ShadedBy(shrub, -0.1f), {0.9f, 0.7f, 0.9f}, {0.55f, 0.3f, 0.3f},
              {0.0f, 30.0f, 0.0f});
    parts.Add(Shape::Lump, ShadedBy(shrub, 0.1f), {0.8f, 0.6f, 0.8f}, {-0.45f, 0.3f, -0.3f});
}

// A flat box over an area of the ground.
void DressGroundArea(GameObject& scenery, const Vec4& colour, const Vec2& min, const Vec2& max,
                     float height) {
    const Vec2 middle = (min + max) * 0.5f;
    const Vec2 size = max - min;
    AddPart(scenery, Shape::Box, colour, {size.x, 0.004f, size.y}, {middle.x, height, middle.y});
}

}  // namespace

void DressGround(GameObject& scenery, const LevelData& level,
                 const std::vector<GroundPatch>& patches) {
    // Round the world, in four strips that leave its own ground alone: every pixel of ground is
    // drawn once, which a renderer on the CPU feels.
    const GroundRect& outer = level.scenery.ground;
    const GroundRect& world = level.world.bounds;
    DressGroundArea(scenery, OuterGround, outer.min, {outer.max.x, world.min.y}, 0.0f);
    DressGroundArea(scenery, OuterGround, {outer.min.x, world.max.y}, outer.max, 0.0f);
    DressGroundArea(scenery, OuterGround, {outer.min.x, world.min.y}, {world.min.x, world.max.y},
                    0.0f);
    DressGroundArea(scenery, OuterGround, {world.max.x, world.min.y}, {outer.max.x, world.max.y},
                    0.0f);
    // Zone 1 is the world's own grass; the zones after it lie over it in shades of their own.
    for (std::size_t z = 1; z < level.zones.size(); ++z) {
        const Vec4& shade = ZoneGround[std::min(z, std::size(ZoneGround) - 1)];
        DressGroundArea(scenery, shade, level.zones[z].area.min, level.zones[z].area.max,
                        ZoneHeight);
    }
    for (const GroundPatch& patch : patches) {
        const float across = patch.radius * 2.0f;
        const int zone = level.ZoneAt(patch.at);
        const std::size_t shade = zone > 0 ? static_cast<std::size_t>(zone - 1) : 0;
        const Vec4& under = ZoneGround[std::min(shade, std::size(ZoneGround) - 1)];
        AddPart(scenery, Shape::Disc, ShadedBy(under, patch.shade * 0.06f),
                {across, 0.004f, across * 0.7f}, {patch.at.x, PatchHeight, patch.at.y},
                {0.0f, patch.shade * 90.0f, 0.0f});
    }
    for (const GroundPathData& path : level.scenery.paths) {
        for (std::size_t i = 1; i < path.points.size(); ++i) {
            const Vec2 a = path.points[i - 1];
            const Vec2 b = path.points[i];
            const Vec2 middle = (a + b) * 0.5f;
            const float length = glm::length(b - a);
            const float yaw = std::atan2(b.x - a.x, b.y - a.y) * platform::Rad2Deg;
            AddPart(scenery, Shape::Box, PathEarth, {path.width, 0.004f, length},
                    {middle.x, PathHeight, middle.y}, {0.0f, yaw, 0.0f});
            // A round joint at each bend, so the strips meet without a notch.
            AddPart(scenery, Shape::Disc, PathEarth, {path.width, 0.004f, path.width},
                    {b.x, PathHeight, b.y});
        }
    }
}

void DressSceneryItem(GameObject& scenery, const SceneryItemData& item, float height) {
    SceneryItemParts parts(scenery, item, height);
    switch (item.kind) {
        case SceneryKind::Tree:
            DressTree(parts, item);
            break;
        case SceneryKind::Pine:
            DressPine(parts, item);
            break;
        case SceneryKind::Rock:
            DressRock(parts, item);
            break;
        case SceneryKind::Bush:
            DressBush(parts, item);
            break;
    }
}

void DressScenery(const BuiltWorld& world, const BuiltBase& base) {
    if (world.ground != nullptr) {
        AsCollider(*world.ground, Grass);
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
