/*
 * Assembles the whole level scene by calling the part builders in a fixed order and handing the
 * results of earlier ones to later ones. BuildLevelScene does the work; the other two functions
 * differ only in who keeps the level data alive, a shared copy inside a function object or a
 * static. The composition root is created first and its fields are filled in as the parts appear.
 * Moving a call means checking which results it takes. No construction scope is opened here, so
 * the caller must provide the one that BuildBase asks for.
 */
#include "level/BuiltinScene.h"

#include <memory>
#include <utility>

#include "level/Ads.h"
#include "level/AmmoPoint.h"
#include "level/Base.h"
#include "level/Boss.h"
#include "level/Chests.h"
#include "level/CompositionRoot.h"
#include "level/EndScreen.h"
#include "level/Figure.h"
#include "level/Hostages.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "level/LevelLoader.h"
#include "level/Mine.h"
#include "level/MonsterStuff.h"
#include "level/OnScreenJoystick.h"
#include "level/Scenery.h"
#include "level/ShopFields.h"
#include "level/ShopWindows.h"
#include "level/StartMoney.h"
#include "level/TurretFields.h"
#include "level/Tutorial.h"
#include "level/World.h"
#include "level/Zones.h"
#include "level/looks/Icons.h"
#include "level/looks/SceneryLooks.h"
#include "loot/AbsorbMoney.h"
#include "monsters/AgentInput.h"
#include "platform/graphics/Graphics.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "player/CameraMover.h"
#include "tutorial/TutorialService.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/windows/Windows.h"

namespace level {

using platform::GameObject;

void BuildLevelScene(platform::Scene& scene, const LevelData& level) {
    // Layers are set up before the first collider is created.
    ConfigureLayers(scene.System<platform::Physics>());

    // First, so that its creation step registers the services before any other runs.
    GameObject& root = scene.CreateObject("CompositionRoot");
    auto& composition = root.AddComponent<Scripts::Infrastructure::CompositionRoot>();

    const BuiltWorld world = BuildWorld(scene, level);
    const BuiltBase base = BuildBase(scene, level);
    composition._basePoints = base.points;

    const std::vector<TurretField> turretFields = BuildTurretFields(scene, level);
    auto& ammoPoint = BuildAmmoPoint(scene, level.ammoPoint);

    const Figure figure = BuildFigure(scene, FigureSettingsFrom(level));
    composition._player = figure.root;

    RegisterIcons(scene.System<platform::Graphics>().sprites());
    composition._playerHud = &BuildHud(scene);
    BuildOnScreenJoystick(scene);
    Windows& windows = BuildWindows(scene, level);
    composition._uiRoot = &windows;
    ShopFields shopFields = BuildShopFields(scene, level);
    // The gun shop belongs to the windows, so they must be built first; this is a plain pointer
    // that does not own it.
    shopFields.gunManager = windows._gunShop.get();
    GameObject& startMoney = BuildStartMoney(scene, level.startMoney);
    // Only the service is created here. Its content is built near the end, when the things that
    // the tutorial points at exist.
    auto& tutorial =
        scene.CreateObject("Tutorial").AddComponent<Scripts::Tutorial::TutorialService>();
    // The start money is passed only if the level asks for the opening flight; otherwise the
    // camera gets null in its place.
    platform::Camera& camera =
        BuildCamera(scene, figure, level.figure.cameraOffset,
                    level.figure.openingFlight ? &startMoney : nullptr, nullptr);
    BuildSoundManager(scene);
    BuildAds(scene, level.ads);
    BuildAnalytics(scene);
    const MonsterStuff monsters = BuildMonsterStuff(scene, level, base);
    monsters.debugKeys->absorbMoney = figure.absorbMoney;
    BuildZones(scene, level, monsters);
    BuildHostages(scene, level);
    BuildChests(scene, level);
    const Mine mine = BuildMine(scene, level);
    // Several of these pointers lead to local variables of this function, such as the figure, the
    // base and the mine. They are valid only until it returns, so whatever the tutorial needs
    // later must be copied out of them.
    TutorialTargets targets;
    targets.figure = &figure;
    targets.camera = camera.gameObject().GetComponent<Scripts::Characters::CameraMover>();
    targets.startMoney = &startMoney;
    targets.turretFields = &turretFields;
    targets.ammoPoint = &ammoPoint;
    targets.base = &base;
    targets.shopFields = &shopFields;
    targets.monsters = &monsters;
    targets.mine = &mine;
    // The boss's death holds the end screen, so the screen is built before the boss.
    const EndScreen endScreen = BuildEndScreen(scene);
    BuildBoss(scene, level.boss, *endScreen.root);
    BuildTutorial(scene, tutorial, level, targets);
    DressScenery(world, base);
    BuildScenery(scene, level);
}

std::function<void(platform::Scene&)> LevelSceneBuilder(LevelData level) {
    // The level is moved into shared, constant storage. Copies of the returned function share that
    // one object, it lives as long as the last of them, and a reload starts from unchanged data.
    auto kept = std::make_shared<const LevelData>(std::move(level));
    return [kept](platform::Scene& scene) { BuildLevelScene(scene, *kept); };
}

void BuildBuiltinScene(platform::Scene& scene) {
    // Initialised at the first call and kept until the program ends, so later loads reuse it
    // without reading again.
    static const LevelData level = BuiltinLevel();
    BuildLevelScene(scene, level);
}

}  // namespace level
