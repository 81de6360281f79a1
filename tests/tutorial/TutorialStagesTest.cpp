#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsSink.h"
#include "analytics/CompositeAnalytics.h"
#include "analytics/GameAnalyticsEvents.h"
#include "app/dump/Dump.h"
#include "core/AllServices.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "core/PlayerData.h"
#include "fields/ActionFieldOpenMine.h"
#include "fields/ActionFieldTurret.h"
#include "fields/ActionFieldWindow.h"
#include "level/BuiltinScene.h"
#include "level/LevelData.h"
#include "level/LevelLoader.h"
#include "level/LootTemplates.h"
#include "loot/ActionAmmoTrigger.h"
#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "player/Player.h"
#include "support/EngineFixture.h"
#include "tutorial/CoreLoopStages.h"
#include "tutorial/SpendingStages.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialService.h"
#include "tutorial/TutorialUI.h"
#include "ui/windows/GunPanel.h"
#include "ui/windows/GunsManager.h"

using Scripts::Analytics::CompositeAnalytics;
using Scripts::Analytics::EventName;
using Scripts::Analytics::GameAnalyticsEvents;
using Scripts::Infrastructure::AllServices;
using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;
using namespace Scripts::Tutorial;

namespace {

// The built-in level without its opening flight and with every feature held back, so that the
// tutorial starts at the level's start and each stage's feature appears only with it.
class TutorialLevel : public testing_support::EngineTest {
protected:
    void SetUp() override {
        level::LevelData level = level::BuiltinLevel();
        level.figure.openingFlight = false;
        level.tutorial.holdsBack = true;
        Change(level);
        scene().Register(level::LevelSceneName, level::LevelSceneBuilder(level));
        Load();
    }
    // What a test changes in the level before it loads.
    virtual void Change(level::LevelData&) {}
    void Load() {
        scene().Load(level::LevelSceneName);
        Step();
        service = scene().FindObjectOfType<TutorialService>();
        data = scene().FindObjectOfType<Scripts::Characters::Player>()->GetComponent<PlayerData>();
        inventory = scene().FindObjectOfType<TakeStartMoneyTutorialStage>()->_playerInventory.get();
    }
    void Restart() {
        scene().Reload();
        Step();
        Load();
    }
    template <class Stage>
    Stage& Find() {
        return *scene().FindObjectOfType<Stage>();
    }
    [[nodiscard]] std::string Caption() const {
        const TutorialUI& ui = *service->_tutorialUI;
        return ui._canvas->activeSelf() ? ui._label->text() : "";
    }
    // Event names reported since the level loaded first.
    [[nodiscard]] std::vector<std::string> Reported() const {
        std::vector<std::string> names;
        const auto* analytics = dynamic_cast<CompositeAnalytics*>(
            AllServices::Instance().Find<Scripts::Analytics::IGameAnalytics>());
        for (const auto& delivery : analytics->History()) {
            names.emplace_back(EventName(delivery.event));
        }
        return names;
    }
    [[nodiscard]] bool Saw(const std::string& name) const {
        const std::vector<std::string> all = Reported();
        return std::find(all.begin(), all.end(), name) != all.end();
    }
    // Picks up `count` more of the start money, note by note, as the pick-up zone does (a
    // picked note stays under its parent while it flies onto the stack).
    void TakeStartMoney(int count) {
        const platform::Transform& notes =
            Find<TakeStartMoneyTutorialStage>()._targetPoint->transform();
        for (int i = 0; i < notes.childCount() && count > 0; ++i) {
            auto* note = notes.GetChild(i)->gameObject().GetComponent<Scripts::Loot::LootItem>();
            if (!note->IsPicked) {
                inventory->Pickup(*note);
                --count;
            }
        }
        ASSERT_EQ(count, 0) << "not enough start money";
    }
    // Pays for a field with fresh coins.
    void Pay(PaymentField& field, int coins) {
        data->ChangeCoins(coins);
        field.PlayerInTrigger(*data);
        StepSeconds(6.0f);
        field.PlayerOutTrigger();
    }
    TutorialService* service = nullptr;
    PlayerData* data = nullptr;
    Scripts::Loot::Inventory* inventory = nullptr;
};

}  // namespace

TEST_F(TutorialLevel, WithoutAFlightItStartsAtOnceAndEveryFeatureWaitsForItsStage) {
    EXPECT_EQ(service->Index(), 0);
    EXPECT_EQ(Caption(), "Take Money!");
    EXPECT_FALSE(Find<TakeStartMoneyTutorialStage>()._monsterStuff->activeSelf());
    for (const auto& turret : Find<BuildTurretTutorialStage>()._availableTurrets) {
        EXPECT_FALSE(turret->gameObject().activeSelf());
    }
    EXPECT_FALSE(Find<TakeAmmoTutorialStage>()._ammoZone->gameObject().activeSelf());
    EXPECT_FALSE(Find<UpgradeGunTutorialStage>()._gunShop->gameObject().activeSelf());
    EXPECT_FALSE(Find<UpgradeAbilityTutorialStage>()._abilityShop->gameObject().activeSelf());
    EXPECT_FALSE(Find<OpenMineTutorialStage>()._openMine->gameObject().activeSelf());
    const std::vector<std::string> reported = Reported();
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(reported[0], "StartGame");
    EXPECT_EQ(reported[1], "StartTutorial");
}

TEST_F(TutorialLevel, TheTenthItemEndsTheFirstStageAndOnlyThenTheMonstersCome) {
    auto& money = Find<TakeStartMoneyTutorialStage>();
    TakeStartMoney(9);
    EXPECT_EQ(service->Index(), 0);
    EXPECT_FALSE(money._monsterStuff->activeSelf());
    EXPECT_FALSE(Saw("TutorTakeStartMoney"));

    TakeStartMoney(1);
    EXPECT_EQ(service->Index(), 1);
    EXPECT_TRUE(money._monsterStuff->activeSelf());
    EXPECT_TRUE(Saw("TutorTakeStartMoney"));
    EXPECT_EQ(Caption(), "Build Turret!");
    const auto& turrets = Find<BuildTurretTutorialStage>()._availableTurrets;
    EXPECT_TRUE(turrets[0]->gameObject().activeSelf());
    EXPECT_FALSE(turrets[1]->gameObject().activeSelf());

    // Building it brings out the second field and the ammunition point with its caption.
    inventory->Clear();
    Pay(*turrets[0], 1000);
    EXPECT_TRUE(Saw("TutorCreateTurret"));
    EXPECT_TRUE(turrets[1]->gameObject().activeSelf());
    EXPECT_EQ(service->Index(), 2);
    EXPECT_EQ(Caption(), "Take Ammo!");
    auto& ammo = *Find<TakeAmmoTutorialStage>()._ammoZone;
    EXPECT_TRUE(ammo.gameObject().activeSelf());
    EXPECT_EQ(service->_arrow->DesiredPosition(), ammo.transform().position());
}

// The figure stands where a stage's feature appears (the first turret field, the ammunition
// point, the open-mine field), with the coins it asks for: the stage ends as soon as it begins,
// the field or the point meeting the figure already on it.
TEST_F(TutorialLevel, AFeatureAppearingUnderTheFigureEndsItsStageAtOnce) {
    auto& turrets = Find<BuildTurretTutorialStage>()._availableTurrets;
    auto* figure = scene().FindObjectOfType<Scripts::Characters::Player>();

    // On the first field's pad with its price in the wallet as the money comes in.
    figure->transform().SetPosition(turrets[0]->transform().position());
    data->ChangeCoins(turrets[0]->Cost());
    TakeStartMoney(10);
    inventory->Clear();
    ASSERT_EQ(Caption(), "Build Turret!");
    StepSeconds(2.0f);
    EXPECT_TRUE(turrets[0]->isSold);
    EXPECT_EQ(service->Index(), 2);
    EXPECT_EQ(Caption(), "Take Ammo!");

    // On the ammunition point as it appears (the next turret paid from afar).
    Restart();
    auto& again = Find<BuildTurretTutorialStage>()._availableTurrets;
    scene().FindObjectOfType<Scripts::Characters::Player>()->transform().SetPosition(
        Find<TakeAmmoTutorialStage>()._ammoZone->transform().position());
    TakeStartMoney(10);
    inventory->Clear();
    Pay(*again[0], again[0]->Cost());
    EXPECT_EQ(service->Index(), 3);
    EXPECT_EQ(Caption(), "Delivery Ammo!");

    // On the open-mine field's pad with its price in the wallet as the last stage begins.
    Restart();
    auto& mine = *Find<OpenMineTutorialStage>()._openMine;
    scene().FindObjectOfType<Scripts::Characters::Player>()->transform().SetPosition(
        mine.transform().position());
    data->ChangeCoins(mine.CurrentCost());
    while (service->Index() < 8) {
        service->Current()->DoneStage();
    }
    StepSeconds(3.0f);
    EXPECT_TRUE(mine.IsOpen());
    EXPECT_EQ(service->Current(), nullptr) << "the tutorial is over";
    EXPECT_TRUE(Saw("TutorialCreateMine"));
}

// From the ammunition point to the way home, played on the level with its features held back:
// trips out of the base before "Fight!" end nothing, the ammunition's first item in the marked
// turret ends "Delivery Ammo!", only a step out ends "Fight!", and the first banknote outside
// turns the way home into "Return to Base!", which the step in ends.
TEST_F(TutorialLevel, TheMiddleStagesGoFromTheAmmunitionToTheWayHome) {
    auto* figure = scene().FindObjectOfType<Scripts::Characters::Player>();
    auto& turret = *Find<BuildTurretTutorialStage>()._availableTurrets[0];
    auto& ammo = *Find<TakeAmmoTutorialStage>()._ammoZone;
    auto& storage = *Find<DeliveryAmmoTutorialStage>()._turretInventories;
    const auto outAndBack = [] {
        GameState::State().SetIsSafe(false);
        GameState::State().SetIsSafe(true);
    };
    TakeStartMoney(10);
    inventory->Clear();
    Pay(turret, turret.Cost());
    ASSERT_EQ(Caption(), "Take Ammo!");
    outAndBack();
    EXPECT_EQ(Caption(), "Take Ammo!");

    figure->transform().SetPosition(ammo.transform().position());
    Step(3);
    EXPECT_EQ(Caption(), "Delivery Ammo!") << "as the hand-out begins";
    StepSeconds(8.0f);
    ASSERT_GT(inventory->Count(), 0);
    EXPECT_EQ(storage.Count(), 0);
    EXPECT_EQ(Caption(), "Delivery Ammo!");

    figure->transform().SetPosition(turret.transform().position());
    StepSeconds(1.0f);
    ASSERT_GT(storage.Count(), 0);
    EXPECT_EQ(Caption(), "Fight!");
    EXPECT_FALSE(service->_arrow->_onGroundArrow->activeSelf()) << "the direction only";

    GameState::State().SetIsSafe(true);
    EXPECT_EQ(Caption(), "Fight!");
    GameState::State().SetIsSafe(false);
    EXPECT_EQ(service->Index(), 5);
    EXPECT_EQ(Caption(), "") << "nothing shown until the first banknote";
    Step();

    auto& note = scene().Clone(level::BanknoteTemplate(), figure->transform().position(),
                               platform::QuatIdentity);
    Step();
    inventory->Pickup(*note.GetComponent<Scripts::Loot::LootItem>());
    EXPECT_EQ(Caption(), "Return to Base!");
    GameState::State().SetIsSafe(true);
    EXPECT_EQ(service->Index(), 6);
    EXPECT_TRUE(Saw("TutorCollectMoney"));
    EXPECT_EQ(Caption(), "");
}

TEST_F(TutorialLevel, TheGunStageShowsItsStepByThePriceAndReportsMilestonesAndKills) {
    auto& gun = Find<UpgradeGunTutorialStage>();
    const int price = static_cast<int>(gun.UpgradePrice());
    ASSERT_GT(price, 1);
    // Begun on its own: the earlier stages have their own tests.
    service->_tutorialUI->Hide();
    gun.OnBegin();

    struct Case {
        int coins;
        std::string caption;
    };
    for (const Case& c : {Case{price - 1, ""}, Case{price, "Upgrade Weapon!"}, Case{price - 5, ""},
                          Case{price + 1, "Upgrade Weapon!"}}) {
        data->ChangeCoins(c.coins - data->Coins());
        EXPECT_EQ(Caption(), c.caption) << c.coins << " coins";
    }

    for (int i = 0; i < 10; ++i) {
        auto& enemy = scene().CreateObject("Enemy");
        EnemysHolder::Enemys().AddEnemy(enemy);
        EnemysHolder::Enemys().RemoveEnemy(enemy);
    }
    std::vector<std::string> slain;
    for (const std::string& name : Reported()) {
        if (name.rfind("TutorSlain", 0) == 0) {
            slain.push_back(name);
        }
    }
    EXPECT_EQ(slain, (std::vector<std::string>{"TutorSlain1", "TutorSlain2", "TutorSlain4",
                                               "TutorSlain10"}));
}

TEST_F(TutorialLevel, AGunAtItsTopLevelIsNeverAffordable) {
    auto& gun = Find<UpgradeGunTutorialStage>();
    service->_tutorialUI->Hide();
    gun.OnBegin();
    gun._gunShop->PlayerInTrigger(*data);
    Step(5);
    GunPanel& first = *gun._gunManager->Guns()[0];
    for (int level = 0; level < 20 && !first.Data().IsMaxUpgrade(); ++level) {
        gun._gunManager->UpgradeGun(first, 0);
    }
    ASSERT_TRUE(first.Data().IsMaxUpgrade());
    data->ChangeCoins(1000000);
    EXPECT_EQ(Caption(), "") << "nothing to show for a gun at its top";
    EXPECT_EQ(gun.UpgradePrice(), std::numeric_limits<long long>::max());
}

TEST_F(TutorialLevel, TheMilestonesReportTheHighestUnreportedOnePerChange) {
    service->_tutorialUI->Hide();
    Find<UpgradeGunTutorialStage>().OnBegin();
    for (int coins : {120, 130, 101, 140, 150}) {
        data->ChangeCoins(coins - data->Coins());
    }
    std::vector<std::string> milestones;
    for (const std::string& name : Reported()) {
        if (name.rfind("TutorCoinsCollected", 0) == 0) {
            milestones.push_back(name);
        }
    }
    EXPECT_EQ(milestones,
              (std::vector<std::string>{"TutorCoinsCollected100", "TutorCoinsCollected50",
                                        "TutorCoinsCollected20", "TutorCoinsCollected10"}));
}

TEST_F(TutorialLevel, TheAbilityStepShowsAboveTenCoinsAndAnEarlierUpgradeCarriesOver) {
    service->_tutorialUI->Hide();
    auto& ability = Find<UpgradeAbilityTutorialStage>();
    ability.OnBegin();
    EXPECT_TRUE(ability._abilityShop->gameObject().activeSelf());
    data->ChangeCoins(10 - data->Coins());
    EXPECT_EQ(Caption(), "");
    data->ChangeCoins(1);
    EXPECT_EQ(Caption(), "Upgrade Ability!");
    data->ChangeCoins(-5);
    EXPECT_EQ(Caption(), "Upgrade Ability!") << "not hidden again";

    // An ability bought before the stage begins ends it as soon as it does.
    Restart();
    data->ChangeSpeed(1, 1);
    int done = 0;
    auto& early = Find<UpgradeAbilityTutorialStage>();
    const platform::Subscription counted = early.Done.Subscribe([&] { ++done; });
    early.OnBegin();
    EXPECT_EQ(done, 1);
}

// Every stage's subscriptions end with the level: after a restart in the middle of any stage,
// the zone state, the enemy registry and the wallet reach only the new level's tutorial.
TEST_F(TutorialLevel, ARestartInAnyStageLeavesNothingListening) {
    for (int stage = 0; stage < 9; ++stage) {
        SCOPED_TRACE("restarted in stage " + std::to_string(stage + 1));
        for (int i = 0; i < stage; ++i) {
            service->Current()->DoneStage();
        }
        ASSERT_EQ(service->Index(), stage);
        Restart();
        ASSERT_EQ(service->Index(), 0);
        for (bool safe : {true, false, true}) {
            GameState::State().SetIsSafe(safe);
        }
        auto& enemy = scene().CreateObject("Enemy");
        EnemysHolder::Enemys().AddEnemy(enemy);
        EnemysHolder::Enemys().RemoveEnemy(enemy);
        data->ChangeCoins(500);
        for (const std::string& name : Reported()) {
            EXPECT_TRUE(name == "StartGame" || name == "StartTutorial") << name;
        }
        EXPECT_EQ(service->Index(), 0);
        EXPECT_EQ(Caption(), "Take Money!");
    }
}

TEST_F(TutorialLevel, AfterACompletedTutorialARestartReportsOnlyTheMine) {
    while (service->Current() != nullptr) {
        service->Current()->DoneStage();
    }
    EXPECT_TRUE(Saw("TutorialCreateMine"));
    EXPECT_TRUE(Saw("CreateMine"));
    EXPECT_EQ(Caption(), "");

    Restart();
    EXPECT_EQ(service->Index(), 0) << "the stages run again";
    while (service->Current() != nullptr) {
        service->Current()->DoneStage();
    }
    EXPECT_EQ(Reported(), (std::vector<std::string>{"StartGame", "CreateMine"}));
}

TEST_F(TutorialLevel, AFailingSinkDoesNotStallAStage) {
    class Failing : public Scripts::Analytics::AnalyticsSink {
    public:
        Failing() : AnalyticsSink("failing") {}
        Scripts::Analytics::SinkOutcome Deliver(GameAnalyticsEvents) override {
            throw std::runtime_error("unreachable");
        }
    };
    AllServices::Instance().RegisterSingle<Scripts::Analytics::IGameAnalytics>(
        std::make_shared<CompositeAnalytics>(
            std::vector<std::shared_ptr<Scripts::Analytics::AnalyticsSink>>{
                std::make_shared<Failing>()}));
    ExpectErrors();
    TakeStartMoney(10);
    EXPECT_EQ(service->Index(), 1);
    EXPECT_EQ(Caption(), "Build Turret!");
}

// Every caption fits its panel, inside the safe area's top, on a wide screen and on a tall one
// (where a panel across the middle of the top edge would be narrower than the longest caption),
// also after the screen turns.
TEST_F(TutorialLevel, EveryCaptionFitsItsPanelOnWideAndTallScreens) {
    struct Screen {
        int width;
        int height;
    };
    for (const Screen screen : {Screen{1280, 720}, Screen{720, 1280}, Screen{2532, 1170},
                                Screen{1170, 2532}, Screen{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        engine().ui().SetScreenSize(screen.width, screen.height);
        Restart();
        const TutorialUI& ui = *service->_tutorialUI;
        const float scale = ui._canvas->GetComponent<platform::Canvas>()->ScaleFactorFor(
            {static_cast<float>(screen.width), static_cast<float>(screen.height)});
        for (const char* caption :
             {"Take Money!", "Build Turret!", "Take Ammo!", "Delivery Ammo!", "Fight!",
              "Return to Base!", "Upgrade Weapon!", "Upgrade Ability!", "Open Mine!"}) {
            service->_tutorialUI->Show(caption);
            Step();
            const platform::Rect panel = engine().ui().ScreenRectOf(*ui._panel);
            EXPECT_LE(ui._label->PreferredSize().x * scale, panel.width) << caption;
            EXPECT_GE(panel.x, 0.0f);
            EXPECT_LE(panel.x + panel.width, static_cast<float>(screen.width));
            EXPECT_GE(panel.y, 0.0f);
            EXPECT_LE(panel.y + panel.height, 0.2f * static_cast<float>(screen.height));
        }
    }
}

TEST_F(TutorialLevel, TheDumpShowsTheStageTheCaptionTheMarksAndTheEvents) {
    TakeStartMoney(10);
    const nlohmann::ordered_json tutorial = app::BuildDump(engine(), {})["tutorial"];
    EXPECT_EQ(tutorial["index"], 1);
    EXPECT_EQ(tutorial["stage"], "Build Turret");
    EXPECT_EQ(tutorial["stages"].size(), 9u);
    EXPECT_EQ(tutorial["caption"]["shown"], true);
    EXPECT_EQ(tutorial["caption"]["text"], "Build Turret!");
    EXPECT_EQ(tutorial["locationMark"]["shown"], true);
    const platform::Vec3 field =
        Find<BuildTurretTutorialStage>()._availableTurrets[0]->transform().position();
    EXPECT_FLOAT_EQ(tutorial["locationMark"]["position"][0].get<float>(), field.x);
    EXPECT_FLOAT_EQ(tutorial["locationMark"]["position"][2].get<float>(), field.z);
    EXPECT_EQ(tutorial["events"], (nlohmann::ordered_json{"StartTutorial", "TutorTakeStartMoney"}));
    EXPECT_EQ(tutorial["reporting"], true);
}

// With the opening flight the tutorial begins only as the camera comes back: no monster comes
// meanwhile either.
class TutorialAfterTheFlight : public TutorialLevel {
protected:
    void Change(level::LevelData& level) override { level.figure.openingFlight = true; }
};

TEST_F(TutorialAfterTheFlight, NoMonsterComesDuringTheFlightNorWhileTheMoneyIsTaken) {
    const auto monsters = [this] {
        int alive = 0;
        const nlohmann::ordered_json dump = app::BuildDump(engine(), {});
        for (const auto& spawner : dump["spawners"]) {
            alive += spawner["alive"].get<int>();
        }
        return alive;
    };
    EXPECT_EQ(service->Index(), -1) << "the camera flies";
    StepSeconds(15.0f);
    EXPECT_EQ(service->Index(), 0);
    EXPECT_EQ(Caption(), "Take Money!");
    EXPECT_EQ(monsters(), 0);
    TakeStartMoney(10);
    StepSeconds(10.0f);
    EXPECT_GT(monsters(), 0) << "they come once the money is in";
}

// A level that lays out fewer banknotes than the stage asks for ends it on the last of them, and
// only then brings the monsters; one with none ends it at once.
class FewStartNotes : public TutorialLevel, public testing::WithParamInterface<int> {
protected:
    void Change(level::LevelData& level) override {
        level.startMoney.columns = GetParam();
        level.startMoney.rows = GetParam() > 0 ? 1 : 0;
    }
};

TEST_P(FewStartNotes, TheLastNoteEndsTheFirstStageAndBringsTheMonsters) {
    const int notes = GetParam();
    auto& money = Find<TakeStartMoneyTutorialStage>();
    if (notes > 0) {
        TakeStartMoney(notes - 1);
        EXPECT_EQ(service->Index(), 0);
        EXPECT_FALSE(money._monsterStuff->activeSelf());
        EXPECT_FALSE(Saw("TutorTakeStartMoney"));
        TakeStartMoney(1);
    }
    EXPECT_EQ(service->Index(), 1);
    EXPECT_TRUE(money._monsterStuff->activeSelf());
    EXPECT_TRUE(Saw("TutorTakeStartMoney"));
    EXPECT_EQ(Caption(), "Build Turret!");
}

INSTANTIATE_TEST_SUITE_P(Notes, FewStartNotes, testing::Values(4, 1, 0));

// Without the hold a player may build the first turret or open the mine before their stages:
// each of those stages then ends as it begins.
class KnownTutorialLevel : public TutorialLevel {
protected:
    void Change(level::LevelData& level) override { level.tutorial.holdsBack = false; }
};

TEST_F(KnownTutorialLevel, AStageWhoseGoalIsMetAlreadyEndsAsItBegins) {
    auto& turret = *Find<BuildTurretTutorialStage>()._availableTurrets[0];
    auto& mine = *Find<OpenMineTutorialStage>()._openMine;
    ASSERT_TRUE(turret.gameObject().activeSelf());
    ASSERT_TRUE(mine.gameObject().activeSelf());
    Pay(turret, turret.Cost());
    Pay(mine, mine.CurrentCost());
    ASSERT_TRUE(mine.IsOpen());

    TakeStartMoney(10);
    EXPECT_TRUE(Saw("TutorCreateTurret"));
    EXPECT_EQ(service->Index(), 2) << "the built turret ended its stage";
    while (service->Index() < 8) {
        service->Current()->DoneStage();
    }
    EXPECT_EQ(service->Current(), nullptr) << "the open mine ended the last stage";
    EXPECT_TRUE(Saw("TutorialCreateMine"));
    EXPECT_EQ(Caption(), "");
}
