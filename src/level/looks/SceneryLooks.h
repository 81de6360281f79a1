#pragma once

#include <vector>

namespace platform {
class GameObject;
}

namespace level {

struct BuiltBase;
struct BuiltWorld;
struct GroundPatch;
struct LevelData;
struct SceneryItemData;

// The ground, the outer walls and the rock, and the base: its walls, the gate's doors and posts,
// and the shoot areas drawn on the ground; each part drawn from its collider's box.
void DressScenery(const BuiltWorld& world, const BuiltBase& base);

// On `scenery`: the ground round the world as far as the eye reaches, each zone's ground in a
// shade of its own, the patches of grass and the paths.
void DressGround(platform::GameObject& scenery, const LevelData& level,
                 const std::vector<GroundPatch>& patches);

// On `scenery`: one tree, pine, rock or bush, turned and scaled as the item says, standing on
// ground `height` units up.
void DressSceneryItem(platform::GameObject& scenery, const SceneryItemData& item, float height);

}  // namespace level
