/*
 * Builds the tutorial on an existing service object: a caption panel, a mark on the ground, a mark
 * over the figure's head, and a chain of stages. Each stage receives the same arrow and caption
 * and then its own targets, taken from what the other builders made. Stages join the service's
 * list in the order they are created here, which is the order of the tutorial. When a camera is
 * given, the service is told to start after its flight.
 */
#include "level/Tutorial.h"

#include "core/Gate.h"
#include "core/PlayerData.h"
#include "fields/ActionFieldOpenMine.h"
#include "fields/ActionFieldTurret.h"
#include "fields/ActionFieldWindow.h"
#include "level/Base.h"
#include "level/Figure.h"
#include "level/LevelData.h"
#include "level/LevelReading.h"
#include "level/Mine.h"
#include "level/MonsterStuff.h"
#include "level/ShopFields.h"
#include "level/TurretFields.h"
#include "level/UiParts.h"
#include "loot/ActionAmmoTrigger.h"
#include "loot/Inventory.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CameraMover.h"
#include "tutorial/CoreLoopStages.h"
#include "tutorial/SpendingStages.h"
#include "tutorial/TutorialAnalytics.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialService.h"
#include "tutorial/TutorialUI.h"
#include "ui/hud/SafeArea.h"
#include "ui/windows/GunsManager.h"
#include "ui/windows/Windows.h"

namespace level {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

namespace {

const Vec4 MarkColour = platform::Colour(0xffc21a);
const Vec4 MarkRim = platform::Colour(0xb3520b);
// Above the 2.2 of a turret's sign, and used only as the mark's starting height.
constexpr float HeadMarkHeight = 2.9f;  // above the ground, over the figure's head

// A large caption across the top of the safe area, below nothing else there.
Scripts::Tutorial::TutorialUI& BuildCaption(platform::Scene& scene, GameObject& holder) {
    // The caption has a canvas of its own, so it can be shown and hidden apart from the rest of
    // the interface.
    GameObject& root = scene.CreateObject("Tutorial Caption");
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    canvas.SetReferenceResolution({1280.0f, 720.0f});
    canvas.SetSortOrder(5);

    GameObject& area = UiChild(scene, "Safe Area", root);
    area.AddComponent<platform::Canvas>();
    Rect(area).Stretch();
    area.AddComponent<Scripts::UI::SafeArea>();

    // Wide: across the middle of the top edge. Tall: beside the HUD's counters down the left,
    // as wide as the longest caption needs.
    const Scripts::Tutorial::TutorialUI::Anchors wide{{0.27f, 0.03f}, {0.73f, 0.15f}};
    const Scripts::Tutorial::TutorialUI::Anchors tall{{0.23f, 0.03f}, {0.97f, 0.1f}};
    platform::Image& panel = Panel(scene, "Caption Panel", area, Vec4{0.08f, 0.1f, 0.14f, 0.78f});
    // Starts in the wide layout; the caption component gets both sets of anchors further down.
    Place(panel.gameObject(), wide.min, wide.max);
    // The panel is only for reading, so it must not catch clicks or touches meant for what lies
    // under it.
    panel.SetRaycastTarget(false);
    platform::Text& label = Label(scene, "Caption", panel.gameObject(), "", 54.0f, MarkColour);
    label.SetAlignment(platform::TextAlignment::MiddleCenter);
    Rect(label.gameObject()).Stretch();

    // The component lives on the holder and not on the canvas it controls, so it stays active
    // while the canvas is switched off.
    auto& caption = holder.AddComponent<Scripts::Tutorial::TutorialUI>();
    caption._canvas = &root;
    caption._label = &label;
    caption._panel = &Rect(panel.gameObject());
    caption.Wide = wide;
    caption.Tall = tall;
    // Hidden until the tutorial has something to say.
    root.SetActive(false);
    return caption;
}

// The mark that bobs on the ground at the target (a cone pointing down over a ring) and the one
// over the figure's head (a cone lying along its forward direction).
Scripts::Tutorial::TutorialArrow& BuildMarks(platform::Scene& scene, GameObject& holder,
                                             GameObject& figure) {
    GameObject& ground = scene.CreateObject("Location Mark");
    GameObject& pointer = scene.CreateObject("Pointer", &ground.transform());
    pointer.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    // Half a turn about the x axis turns the cone's tip to the ground.
    pointer.transform().SetLocalRotation(platform::AngleAxis(180.0f, {1.0f, 0.0f, 0.0f}));
    platform::AddPart(pointer, platform::Shape::Cone, MarkColour, {0.9f, 1.2f, 0.9f}, Vec3{0.0f});
    platform::AddPart(ground, platform::Shape::Ring, MarkColour, {2.4f, 0.05f, 2.4f},
                      {0.0f, 0.05f, 0.0f});
    ground.SetActive(false);

    // A scene object of its own, not a child of the figure; the arrow component gets the figure
    // separately.
    GameObject& head = scene.CreateObject("Direction Mark");
    head.transform().SetPosition({0.0f, HeadMarkHeight, 0.0f});
    GameObject& tip = scene.CreateObject("Tip", &head.transform());
    tip.transform().SetLocalPosition({0.0f, 0.0f, 0.9f});
    // A quarter turn about x lays the cone's height along z, the mark's forward direction. Its
    // thin side, 0.25, then becomes vertical, which makes a flat arrowhead in front of the box
    // that serves as its shaft.
    tip.transform().SetLocalRotation(platform::AngleAxis(90.0f, {1.0f, 0.0f, 0.0f}));
    platform::AddPart(tip, platform::Shape::Cone, MarkColour, {0.7f, 1.0f, 0.25f}, Vec3{0.0f});
    platform::AddPart(head, platform::Shape::Box, MarkRim, {0.22f, 0.12f, 0.8f},
                      {0.0f, 0.0f, 0.1f});
    head.SetActive(false);

    // On the holder for the same reason as the caption: both marks are inactive now and something
    // active has to switch them on.
    auto& arrow = holder.AddComponent<Scripts::Tutorial::TutorialArrow>();
    arrow._onGroundArrow = &ground;
    arrow._onPlayerHeadArray = &head;
    arrow._player = &figure;
    return arrow;
}

// The turret fields the tutorial names, by their entry.
std::vector<platform::Handle<ActionFieldTurret>> TutorialTurrets(
    const LevelData& level, const std::vector<TurretField>& built) {
    std::vector<platform::Handle<ActionFieldTurret>> turrets;
    // Both lists follow the level's order, so one index serves for the settings and the built
    // parts.
    for (std::size_t i = 0; i < level.turretFields.size() && i < built.size(); ++i) {
        const int entry = level.turretFields[i].tutorialEntry;
        if (entry < 0) {
            continue;
        }
        // Fields can come in any order of entry, so the list grows as needed and gaps stay empty
        // until their field turns up. With entries none, 1 and 0, the second field makes two slots
        // and fills the last, and the third fills slot 0.
        if (turrets.size() <= static_cast<std::size_t>(entry)) {
            turrets.resize(static_cast<std::size_t>(entry) + 1);
        }
        turrets[static_cast<std::size_t>(entry)] = built[i].payment;
    }
    return turrets;
}

}  // namespace

TutorialData ReadTutorial(const platform::JsonReader& reader) {
    Members m(reader);
    TutorialData tutorial;
    tutorial.holdsBack = m.At("holdsBack").Boolean();
    m.Done();
    return tutorial;
}

// Everything in targets that is dereferenced here has to be built first: the figure, the turret
// fields, the base with its gate, the shop fields, the monsters with a zone 1, and the mine. Only
// the camera is tested for null.
Tutorial BuildTutorial(platform::Scene& scene, Scripts::Tutorial::TutorialService& service,
                       const LevelData& level, const TutorialTargets& targets) {
    using namespace Scripts::Tutorial;
    // Held until the function returns, so the stages get their targets before the scope ends.
    platform::Scene::ConstructionScope scope(scene);
    GameObject& holder = service.gameObject();
    const Figure& figure = *targets.figure;

    Tutorial built;
    built.service = &service;
    built.caption = &BuildCaption(scene, holder);
    built.arrow = &BuildMarks(scene, holder, *figure.root);
    // The service and the stages share one caption and one arrow.
    service._tutorialUI = built.caption;
    service._arrow = built.arrow;

    scene.CreateObject("Tutorial Analytics").AddComponent<TutorialAnalytics>();
    scene.CreateObject("Start Tutorial Analytics").AddComponent<StartTutorialAnalytics>();

    const std::vector<platform::Handle<ActionFieldTurret>> turrets =
        TutorialTurrets(level, *targets.turretFields);
    GameObject& gate = targets.base->gate->gameObject();

    // Makes a stage under the holder, gives it the common parts and adds it to both lists, so the
    // order of the calls below is the order of the stages. The type can't be deduced from the
    // name, hence the explicit operator() in each call.
    const auto stage = [&]<class Stage>(const char* name) -> Stage& {
        auto& made = scene.CreateObject(name, &holder.transform()).AddComponent<Stage>();
        made.Arrow = built.arrow;
        made.TutorialUI = built.caption;
        made.HoldsBack = level.tutorial.holdsBack;
        built.stages.push_back(&made);
        service._stages.emplace_back(&made);
        return made;
    };

    auto& money = stage.operator()<TakeStartMoneyTutorialStage>("Take Start Money");
    money._targetPoint = targets.startMoney;
    money._monsterStuff = targets.monsters->Zone(1)->parent;
    money._playerInventory = figure.inventory;

    // Gets the whole list, unlike the later stages, which take a single turret by its entry.
    stage.operator()<BuildTurretTutorialStage>("Build Turret")._availableTurrets = turrets;

    stage.operator()<TakeAmmoTutorialStage>("Take Ammo")._ammoZone = targets.ammoPoint;

    auto& delivery = stage.operator()<DeliveryAmmoTutorialStage>("Delivery Ammo");
    // A level may have no turret with a tutorial entry; this stage's turret and storage are then
    // left unset.
    if (!turrets.empty() && turrets[0]) {
        delivery._triggers = turrets[0];
        // The list holds only payments, so the storage of the same turret is found by comparing
        // payment pointers. Each field has its own payment, so one field at most matches.
        for (const TurretField& field : *targets.turretFields) {
            if (field.payment == turrets[0].get()) {
                delivery._turretInventories = field.storage;
            }
        }
    }

    stage.operator()<FightTutorialStage>("Fight")._gates = &gate;

    auto& collect = stage.operator()<CollectMoneyTutorialStage>("Collect Money");
    // The same gate as in the fight stage before it.
    collect._gate = &gate;
    collect._playerInventory = figure.inventory;

    auto& gun = stage.operator()<UpgradeGunTutorialStage>("Upgrade Gun");
    gun._gunShop = targets.shopFields->gunShop;
    gun._gunManager = targets.shopFields->gunManager;
    gun._data = figure.data;
    // The second turret is the one with entry 1, and is left unset when the level names fewer than
    // two.
    if (turrets.size() > 1) {
        gun._secondTurret = turrets[1];
    }

    auto& ability = stage.operator()<UpgradeAbilityTutorialStage>("Upgrade Ability");
    ability._abilityShop = targets.shopFields->abilityShop;
    ability._data = figure.data;

    auto& mine = stage.operator()<OpenMineTutorialStage>("Open Mine");
    mine._openMine = targets.mine->open;
    mine._data = figure.data;

    // Without a camera the tutorial is still built in full, but this function doesn't arrange its
    // start.
    if (targets.camera != nullptr) {
        service.StartAfterFlight(*targets.camera);
    }
    return built;
}

}  // namespace level
