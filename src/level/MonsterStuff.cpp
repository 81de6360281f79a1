#include "level/MonsterStuff.h"

#include "level/Layers.h"
#include "level/MonsterTemplates.h"
#include "monsters/AgentInput.h"
#include "monsters/ChangeLimitOfMonster.h"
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
constexpr float ZoneOneCooldown = 5.0f;  // seconds
constexpr int ZoneOneFirstLimit = 2;
constexpr int ZoneOneLaterLimit = 4;
constexpr float ZoneOneLimitChange = 120.0f;  // seconds
}  // namespace

void ConfigureNavigation(platform::Navigation& navigation) {
    platform::NavGridSettings grid;
    grid.min = Vec2{-35.0f, -20.0f};
    grid.max = Vec2{70.0f, 95.0f};
    grid.cellSize = 0.5f;
    // The largest agent: a Brute's radius.
    grid.clearance = 0.45f * Brute().size;
    navigation.Configure(grid);
    // The walls' outer faces at ±11; inside them nobody walks.
    navigation.AddObstacle(platform::NavShape::Box(Vec2{-11.0f, -11.0f}, Vec2{11.0f, 11.0f}));
    navigation.AddObstacle(platform::NavShape::Box(Vec2{35.0f, 50.0f}, Vec2{70.0f, 95.0f}));
}

void MakeWalls(GameObject& base) {
    for (const platform::Transform* child : base.transform().children()) {
        GameObject& segment = child->gameObject();
        if (segment.layer() == Layers::Wall) {
            segment.AddComponent<Scripts::Monster::Wall>();
        }
    }
}

Scripts::Monster::MonsterSpawner& BuildSpawner(platform::Scene& scene, GameObject& parent,
                                               const MonsterKind& kind,
                                               const SpawnerSettings& settings) {
    GameObject& object = scene.CreateObject(settings.name, &parent.transform());
    object.transform().SetPosition(settings.at);
    auto& timer = object.AddComponent<Scripts::Monster::Timer>();
    timer._playOnAwake = true;
    timer.Target = settings.cooldown;
    auto& spawner = object.AddComponent<Scripts::Monster::MonsterSpawner>();
    spawner.Template = MonsterTemplate(kind);
    spawner.SpawnPoint = &object.transform();
    spawner.SpawnCooldown = &timer;
    spawner.LimitOfMonster = settings.limit;
    return spawner;
}

void BuildMonsterStuff(platform::Scene& scene) {
    ConfigureNavigation(scene.System<platform::Navigation>());
    if (GameObject* base = scene.Find("Base")) {
        MakeWalls(*base);
    }
    GameObject& stuff = scene.CreateObject("Monster Stuff");
    for (const SpawnerSettings& settings :
         {SpawnerSettings{"S1a", {-22.0f, 0.0f, 42.0f}, ZoneOneCooldown, ZoneOneFirstLimit},
          SpawnerSettings{"S1b", {22.0f, 0.0f, 42.0f}, ZoneOneCooldown, ZoneOneFirstLimit}}) {
        auto& spawner = BuildSpawner(scene, stuff, Zombie(), settings);
        auto& limit = spawner.gameObject().AddComponent<Scripts::Monster::ChangeLimitOfMonster>();
        limit._spawner = &spawner;
        limit._initLimit = ZoneOneFirstLimit;
        limit._targetLimit = ZoneOneLaterLimit;
        limit._timeForChanging = ZoneOneLimitChange;
    }
    scene.CreateObject("Debug Keys").AddComponent<Scripts::Monster::AgentInput>();
}

}  // namespace level
