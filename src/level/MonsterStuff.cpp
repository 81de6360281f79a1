/*
 * Reads the level's spawner groups from JSON, checks them, and later turns them into live spawners
 * in a scene. ReadSpawnerGroups checks zone numbers and monster kinds against the level, so both
 * must already be filled in when it runs. BuildMonsterStuff sets up the walk grid and the walls,
 * then goes through the groups: each spawner is hung under its zone's parent, gets its cooldown
 * timer, and receives components that change its limit over time. Reading and building meet only
 * in LevelData, and both treat a limit as belonging to a single spawner, not to its group.
 */
#include "level/MonsterStuff.h"

#include <algorithm>

#include "level/Base.h"
#include "level/Layers.h"
#include "level/LevelData.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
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

// A limit has one of two shapes, chosen by whether "curve" is present: a line between two values
// over a duration, or a whole start value with optional steps. Only the fields of the chosen shape
// are filled, so callers must look at isCurve before reading the others.
SpawnLimitData ReadLimit(const JsonReader& reader) {
    Members m(reader);
    SpawnLimitData limit;
    if (m.Has("curve")) {
        if (m.Has("start") || m.Has("steps")) {
            reader.Fail("is either a curve or a start with steps, not both");
        }
        Members curve(m.At("curve"));
        limit.isCurve = true;
        // The curve's ends may be fractions; Highest, AddLimit and BuildMonsterStuff each cut them
        // down to whole monsters.
        limit.curveFrom = Float(curve.At("from"), 0.0, MaxLiveMonsters);
        limit.curveTo = Float(curve.At("to"), 0.0, MaxLiveMonsters);
        limit.curveDuration = Float(curve.At("duration"), 0.0, 1.0e6);
        curve.Done();
    } else {
        limit.start = Int(m.At("start"), 0, MaxLiveMonsters);
        if (m.Has("steps")) {
            // Starting below zero lets the first step come at 0 seconds. After that the times must
            // strictly rise: 0, 30, 45 passes, while the second 30 in 0, 30, 30 is refused.
            float last = -1.0f;
            ForEach(m.At("steps"), 1, MaxTableEntries, [&](const JsonReader& entry) {
                Members s(entry);
                LimitStepData step;
                const JsonReader after = s.At("after");
                step.after = Float(after, 0.0, 1.0e6);
                if (step.after <= last) {
                    after.Fail("must come after the step before it");
                }
                last = step.after;
                step.limit = Int(s.At("limit"), 0, MaxLiveMonsters);
                s.Done();
                limit.steps.push_back(step);
            });
        }
    }
    m.Done();
    return limit;
}

// The most monsters a spawner with this limit keeps alive at once.
int Highest(const SpawnLimitData& limit) {
    if (limit.isCurve) {
        // A straight line peaks at one of its ends, so nothing between them needs looking at. The
        // cast drops the fraction: a curve from 2 to 7.9 counts as 7.
        return static_cast<int>(std::max(limit.curveFrom, limit.curveTo));
    }
    // The start counts as well, since steps may lower the limit: a start of 5 with steps to 3 and
    // 4 still gives 5.
    int highest = limit.start;
    for (const LimitStepData& step : limit.steps) {
        highest = std::max(highest, step.limit);
    }
    return highest;
}

// Puts the limit components on the spawner's own object, each pointing back at the spawner. A
// plain start without steps adds nothing, because BuildSpawner has already set that value.
void AddLimit(Scripts::Monster::MonsterSpawner& spawner, const SpawnLimitData& limit) {
    GameObject& object = spawner.gameObject();
    if (limit.isCurve) {
        auto& curve = object.AddComponent<Scripts::Monster::ChangeLimitOfMonsterCurve>();
        curve._spawner = &spawner;
        // The same cut as firstLimit in BuildMonsterStuff, so the component and the spawner begin
        // with the same number.
        curve._initLimit = static_cast<int>(limit.curveFrom);
        curve._duration = limit.curveDuration;
        // The curve's own axis runs from 0 to 1; the length in time is handed over separately in
        // _duration.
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

// Where the spawners of a zone hang, made with the zone's first group: zone 1's are the
// tutorial's monster stuff.
ZoneSpawners& ZoneParent(platform::Scene& scene, MonsterStuff& stuff, int zone) {
    // The returned reference points into stuff.zones, and adding another zone may move the
    // elements. Use it before the next call and do not keep it.
    for (ZoneSpawners& existing : stuff.zones) {
        if (existing.zone == zone) {
            return existing;
        }
    }
    const std::string name =
        zone == 1 ? std::string("Monster Stuff") : "Zone " + std::to_string(zone) + " Monsters";
    stuff.zones.push_back({zone, &scene.CreateObject(name), {}});
    return stuff.zones.back();
}

}  // namespace

// The names, the spawner count and the count of living monsters are kept outside the loops, so
// they run across all groups. A group that is fine by itself can therefore still be refused
// because of those before it.
std::vector<SpawnerGroupData> ReadSpawnerGroups(const JsonReader& reader, const Places& places,
                                                const LevelData& level) {
    const int zoneCount = static_cast<int>(level.zones.size());
    std::vector<SpawnerGroupData> groups;
    Names names;
    std::size_t spawners = 0;
    int alive = 0;  // at most, over the groups so far
    ForEach(reader, 0, MaxSpawners, [&](const JsonReader& entry) {
        Members g(entry);
        SpawnerGroupData group;
        group.zone = Int(g.At("zone"), 1, zoneCount);
        // The reader is kept, not just its string, so that a failure is reported at this very
        // member.
        const JsonReader kind = g.At("kind");
        group.kind = kind.String();
        if (level.Monster(group.kind) == nullptr) {
            kind.Fail("names no monster kind of /monsters: " + platform::Quoted(group.kind));
        }
        group.cooldown = Float(g.At("cooldown"), 0.01, 3600.0);
        const JsonReader spawnersAt = g.At("spawners");
        ForEach(spawnersAt, 1, MaxSpawners, [&](const JsonReader& s) {
            Members spawner(s);
            SpawnerData data;
            const JsonReader name = spawner.At("name");
            data.name = name.String();
            names.Add(name, data.name);
            const JsonReader at = spawner.At("at");
            data.at = ReadVec2(at);
            places.Check(at, data.at);
            spawner.Done();
            group.spawners.push_back(data);
        });
        // The loop above bounds one group alone; this sum bounds all groups together.
        spawners += group.spawners.size();
        if (spawners > MaxSpawners) {
            spawnersAt.Fail("brings the spawners to " + std::to_string(spawners) + ", more than " +
                            std::to_string(MaxSpawners));
        }
        const JsonReader limitAt = g.At("limit");
        group.limit = ReadLimit(limitAt);
        // Each spawner gets the whole limit, so a group with a highest limit of 6 and 3 spawners
        // adds 18. The peaks of all groups are added up, even if they fall at different times or
        // in zones not yet opened.
        alive += Highest(group.limit) * static_cast<int>(group.spawners.size());
        if (alive > MaxLiveMonsters) {
            limitAt.Fail("brings the monsters alive at once to " + std::to_string(alive) +
                         ", more than " + std::to_string(MaxLiveMonsters));
        }
        g.Done();
        groups.push_back(group);
    });
    return groups;
}

void ConfigureNavigation(platform::Navigation& navigation, const LevelData& level) {
    float largest = 0.0f;
    for (const MonsterKindData& kind : level.monsters) {
        // One grid serves every kind, so it keeps the clearance of the widest. With an agentRadius
        // of 0.4 and sizes 1 and 2.5 that is 1.0. BuildMonster computes its radius by the same
        // product; change both together.
        largest = std::max(largest, level.monsterParts.agentRadius * kind.size);
    }
    platform::NavGridSettings grid;
    grid.min = level.world.bounds.min;
    grid.max = level.world.bounds.max;
    grid.cellSize = 0.5f;
    grid.clearance = largest;
    navigation.Configure(grid);
    const Vec2 wall{level.base.wallThickness};
    navigation.AddObstacle(
        platform::NavShape::Box(level.base.interior.min - wall, level.base.interior.max + wall));
    navigation.AddObstacle(platform::NavShape::Box(level.world.rock.min, level.world.rock.max));
}

// The pointer leads into zones and may dangle once another zone is added.
const ZoneSpawners* MonsterStuff::Zone(int zone) const {
    for (const ZoneSpawners& spawners : zones) {
        if (spawners.zone == zone) {
            return &spawners;
        }
    }
    return nullptr;
}

// Adds a Wall without looking for one already there, so call it once per base.
void MakeWalls(const BuiltBase& base) {
    for (GameObject* wall : base.walls) {
        wall->AddComponent<Scripts::Monster::Wall>();
    }
}

Scripts::Monster::MonsterSpawner& BuildSpawner(platform::Scene& scene, GameObject& parent,
                                               const std::string& name, const platform::Vec3& at,
                                               const platform::Template& monster, float cooldown,
                                               int limit) {
    GameObject& object = scene.CreateObject(name, &parent.transform());
    object.transform().SetPosition(at);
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

MonsterStuff BuildMonsterStuff(platform::Scene& scene, const LevelData& level,
                               const BuiltBase& base) {
    ConfigureNavigation(scene.System<platform::Navigation>(), level);
    MakeWalls(base);
    MonsterStuff stuff;
    for (const SpawnerGroupData& group : level.spawnerGroups) {
        const MonsterKindData* kind = level.Monster(group.kind);
        if (kind == nullptr) {
            continue;  // the loader has refused such a level already
        }
        // Made once per group, so all the group's spawners hand out monsters that share one set of
        // static data. Two groups of the same kind each get their own.
        const platform::Template monster = MonsterTemplate(*kind, level.monsterParts);
        const int firstLimit =
            group.limit.isCurve ? static_cast<int>(group.limit.curveFrom) : group.limit.start;
        ZoneSpawners& zone = ZoneParent(scene, stuff, group.zone);
        for (const SpawnerData& at : group.spawners) {
            // Level positions are flat: their y becomes the scene's z, so (4, -7) is placed at (4,
            // 0, -7).
            auto& spawner = BuildSpawner(scene, *zone.parent, at.name, {at.at.x, 0.0f, at.at.y},
                                         monster, group.cooldown, firstLimit);
            zone.spawners.push_back(&spawner);
            AddLimit(spawner, group.limit);
            // A later zone's spawners wait for its opening.
            spawner.gameObject().SetActive(group.zone == 1);
        }
    }
    // Stands outside the zone parents, so it exists even in a level without spawner groups.
    stuff.debugKeys =
        &scene.CreateObject("Debug Keys").AddComponent<Scripts::Monster::AgentInput>();
    return stuff;
}

}  // namespace level
