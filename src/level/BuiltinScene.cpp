#include "level/BuiltinScene.h"

#include <string>
#include <vector>

#include "core/CompositionRoot.h"
#include "core/ShootAreaTrigger.h"
#include "level/AmmoPoint.h"
#include "level/Figure.h"
#include "level/Hostages.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "level/LevelLoader.h"
#include "level/Looks.h"
#include "level/Mine.h"
#include "level/MonsterStuff.h"
#include "level/StartMoney.h"
#include "level/TurretFields.h"
#include "level/Zones.h"
#include "loot/AbsorbMoney.h"
#include "monsters/AgentInput.h"
#include "monsters/TargetPoint.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tutorial/TutorialService.h"
#include "ui/hud/PlayerHUD.h"

namespace level {

using platform::GameObject;
using platform::Vec3;

namespace {

GameObject& Box(platform::Scene& scene, const std::string& name, int layer, const Vec3& center,
                const Vec3& size, bool trigger, GameObject* parent = nullptr) {
    GameObject& box = scene.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    box.SetLayer(layer);
    box.transform().SetPosition(center);
    box.AddComponent<platform::BoxCollider>(size).SetTrigger(trigger);
    return box;
}

void BuildBase(platform::Scene& scene) {
    GameObject& base = scene.CreateObject("Base");
    // Walls 1 thick and 2 high in segments 2 long, with the gate's opening x -2..2 in the north.
    for (int i = 0; i < 10; ++i) {
        const float along = -9.0f + 2.0f * static_cast<float>(i);
        if (along > -2.0f && along < 2.0f) {
            continue;
        }
        Box(scene, "Wall N" + std::to_string(i), Layers::Wall, {along, 1.0f, 10.5f},
            {2.0f, 2.0f, 1.0f}, false, &base);
    }
    for (int i = 0; i < 10; ++i) {
        const float along = -9.0f + 2.0f * static_cast<float>(i);
        Box(scene, "Wall S" + std::to_string(i), Layers::Wall, {along, 1.0f, -10.5f},
            {2.0f, 2.0f, 1.0f}, false, &base);
        Box(scene, "Wall E" + std::to_string(i), Layers::Wall, {10.5f, 1.0f, along},
            {1.0f, 2.0f, 2.0f}, false, &base);
        Box(scene, "Wall W" + std::to_string(i), Layers::Wall, {-10.5f, 1.0f, along},
            {1.0f, 2.0f, 2.0f}, false, &base);
    }
    // The figure cannot leave without crossing the unsafe volume, nor come back without the safe
    // one.
    Box(scene, "Safe Area", Layers::Zone, {0.0f, 1.0f, -0.25f}, {20.0f, 2.0f, 19.5f}, true, &base)
        .AddComponent<Scripts::Infrastructure::ShootAreaTrigger>()
        ._isSafe = true;
    Box(scene, "Unsafe Area", Layers::Zone, {0.0f, 1.0f, 12.5f}, {28.0f, 2.0f, 3.0f}, true, &base)
        .AddComponent<Scripts::Infrastructure::ShootAreaTrigger>()
        ._isSafe = false;
}

}  // namespace

void BuildBuiltinScene(platform::Scene& scene) {
    ConfigureLayers(scene.System<platform::Physics>());

    // First, so that its creation step registers the services before any other runs.
    GameObject& root = scene.CreateObject("CompositionRoot");
    auto& composition = root.AddComponent<Scripts::Infrastructure::CompositionRoot>();

    Box(scene, "Ground", Layers::Default, {17.5f, -0.5f, 37.5f}, {105.0f, 1.0f, 115.0f}, false);
    BuildBase(scene);
    GameObject& points = scene.CreateObject("Base Points");
    // 1.0 outside the wall faces: where marching monsters head for.
    const std::vector<Vec3> at = {{-8, 0, 12}, {-5, 0, 12}, {5, 0, 12},   {8, 0, 12},
                                  {12, 0, -7}, {12, 0, 0},  {12, 0, 7},   {-12, 0, -7},
                                  {-12, 0, 0}, {-12, 0, 7}, {-5, 0, -12}, {5, 0, -12}};
    for (std::size_t i = 0; i < at.size(); ++i) {
        GameObject& point =
            scene.CreateObject("TargetPoint " + std::to_string(i + 1), &points.transform());
        point.transform().SetPosition(at[i]);
        composition._basePoints.push_back(&point.AddComponent<Scripts::Monster::TargetPoint>());
    }

    const LevelData level = BuiltinLevel();
    BuildTurretFields(scene, level);
    BuildAmmoPoint(scene, level.ammoPoint);

    const Figure figure = BuildFigure(scene, FigureSettings{});
    composition._player = figure.root;

    composition._playerHud = &BuildHud(scene);
    GameObject& startMoney = BuildStartMoney(scene, BuiltinLevel().startMoney);
    auto& tutorial =
        scene.CreateObject("Tutorial").AddComponent<Scripts::Tutorial::TutorialService>();
    BuildCamera(scene, figure, {0.0f, 14.0f, -9.0f}, &startMoney, &tutorial);
    BuildSoundManager(scene);
    BuildMonsterStuff(scene, BuiltinLevel());
    if (auto* debugKeys = scene.FindObjectOfType<Scripts::Monster::AgentInput>(true)) {
        debugKeys->absorbMoney = figure.absorbMoney;
    }
    BuildZones(scene, level);
    BuildHostages(scene, level);
    BuildMine(scene, level);
    DressBuiltinScene(scene);
}

}  // namespace level
