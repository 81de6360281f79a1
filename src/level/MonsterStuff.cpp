/*
 * Sets up where monsters may walk and where they come from. BuildMonsterStuff configures the
 * navigation grid, marks the base's walls if a base exists, then turns each spawner group into
 * spawner objects under its zone's parent. A spawner starts with its group's first limit, and
 * AddLimit attaches the components that change it later. The base must be in the scene beforehand,
 * since it is looked up by name.
 */
#include "level/MonsterStuff.h"

#include <algorithm>

#include "level/Layers.h"
#include "level/LevelData.h"
#include "level/MonsterTemplates.h"
#include "monsters/AgentInput.h"
#include "monsters/ChangeLimitOfMonster.h"
#include "monsters/ChangeLimitOfMonsterCurve.h"
#include "monsters/MonsterSpawner.h"
#include "monsters/Timer.h"
#include "monsters/Wall.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

using platform::GameObject;
using platform::Vec2;

namespace {

// The spawner is passed by reference and its address kept by the new components, which sit on the
// same object. A limit with neither a curve nor steps adds nothing, so the spawner keeps the limit
// it was built with.
void AddLimit(Scripts::Monster::MonsterSpawner& spawner, const SpawnLimitData& limit) {
    GameObject& object = spawner.gameObject();
    if (limit.isCurve) {
        auto& curve = object.AddComponent<Scripts::Monster::ChangeLimitOfMonsterCurve>();
        curve._spawner = &spawner;
        // Truncates like the first limit in BuildMonsterStuff, so 4.7 gives 4 in both places; keep
        // the two casts alike.
        curve._initLimit = static_cast<int>(limit.curveFrom);
        curve._duration = limit.curveDuration;
        // The curve runs over 0..1, and its real length is given apart in _duration.
        curve._curve = platform::AnimationCurve::Linear(0.0f, limit.curveFrom, 1.0f, limit.curveTo);
        return;
    }
    // One step component per step: each holds the start value until its own moment.
    for (const LimitStepData& step : limit.steps) {
        auto& change = object.AddComponent<Scripts::Monster::ChangeLimitOfMonster>();
        change._spawner = &spawner;
        change._initLimit = limit.start;
        change._targetLimit = step.limit;
        change._timeForChanging = step.after;
    }
}

// Where the spawners of a zone hang: zone 1's are the tutorial's monster stuff.
GameObject& ZoneParent(platform::Scene& scene, int zone) {
    const std::string name =
        zone == 1 ? std::string("Monster Stuff") : "Zone " + std::to_string(zone) + " Monsters";
    // Groups of the same zone share one parent, found by name from the second group on; zone 3
    // gives "Zone 3 Monsters".
    if (GameObject* existing = scene.Find(name)) {
        return *existing;
    }
    return scene.CreateObject(name);
}

}  // namespace

void ConfigureNavigation(platform::Navigation& navigation, const LevelData& level) {
    // One grid serves monsters of every size, so its clearance follows the widest kind: with an
    // agent radius of 0.4 and sizes 1 and 1.5 it is 0.6.
    float largest = 0.0f;
    for (const MonsterKindData& kind : level.monsters) {
        largest = std::max(largest, level.monsterParts.agentRadius * kind.size);
    }
    platform::NavGridSettings grid;
    grid.min = level.world.bounds.min;
    grid.max = level.world.bounds.max;
    grid.cellSize = 0.5f;
    grid.clearance = largest;
    navigation.Configure(grid);
    // The interior is grown by the wall thickness on all four sides, so the obstacle is one solid
    // rectangle that covers the gate opening too.
    const Vec2 wall{level.base.wallThickness};
    navigation.AddObstacle(
        platform::NavShape::Box(level.base.interior.min - wall, level.base.interior.max + wall));
    navigation.AddObstacle(platform::NavShape::Box(level.world.rock.min, level.world.rock.max));
}

// Looks at the base's direct children and no deeper. It adds a Wall without checking for an
// earlier one, so call it once per base.
void MakeWalls(GameObject& base) {
    for (const platform::Transform* child : base.transform().children()) {
        GameObject& segment = child->gameObject();
        if (segment.layer() == Layers::Wall) {
            segment.AddComponent<Scripts::Monster::Wall>();
        }
    }
}

Scripts::Monster::MonsterSpawner& BuildSpawner(platform::Scene& scene, GameObject& parent,
                                               const std::string& name, const platform::Vec3& at,
                                               const platform::Template& monster, float cooldown,
                                               int limit) {
    GameObject& object = scene.CreateObject(name, &parent.transform());
    object.transform().SetPosition(at);
    // Timer and spawner share one object, so switching that object off covers both.
    auto& timer = object.AddComponent<Scripts::Monster::Timer>();
    timer._playOnAwake = true;
    timer.Target = cooldown;
    auto& spawner = object.AddComponent<Scripts::Monster::MonsterSpawner>();
    spawner.Template = monster;
    spawner.SpawnPoint = &object.transform();
    spawner.SpawnCooldown = &timer;
    spawner.LimitOfMonster = limit;
    return spawner;
}

void BuildMonsterStuff(platform::Scene& scene, const LevelData& level) {
    ConfigureNavigation(scene.System<platform::Navigation>(), level);
    if (GameObject* base = scene.Find("Base")) {
        MakeWalls(*base);
    }
    for (const SpawnerGroupData& group : level.spawnerGroups) {
        const MonsterKindData* kind = level.Monster(group.kind);
        if (kind == nullptr) {
            continue;  // the loader has refused such a level already
        }
        // One template per group, shared by all its spawners.
        const platform::Template monster = MonsterTemplate(*kind, level.monsterParts);
        // The limit the spawner is built with must equal the start value that AddLimit gives its
        // components.
        const int firstLimit =
            group.limit.isCurve ? static_cast<int>(group.limit.curveFrom) : group.limit.start;
        GameObject& parent = ZoneParent(scene, group.zone);
        for (const SpawnerData& at : group.spawners) {
            // Level positions are on the ground plane, so their y becomes the world's z.
            auto& spawner = BuildSpawner(scene, parent, at.name, {at.at.x, 0.0f, at.at.y}, monster,
                                         group.cooldown, firstLimit);
            AddLimit(spawner, group.limit);
            // A later zone's spawners wait for its opening.
            spawner.gameObject().SetActive(group.zone == 1);
        }
    }
    scene.CreateObject("Debug Keys").AddComponent<Scripts::Monster::AgentInput>();
}

}  // namespace level
