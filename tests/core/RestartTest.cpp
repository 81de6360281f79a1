#include <gtest/gtest.h>

#include <string>

#include "audio/SoundManager.h"
#include "characters/Equipments.h"
#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/Coroutines.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "core/PlayerProvider.h"
#include "core/ProcessContext.h"
#include "level/BuiltinScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Ui.h"
#include "player/BaseRegen.h"
#include "player/Player.h"
#include "support/EngineFixture.h"
#include "ui/endscreen/LevelCompleteScreen.h"
#include "ui/windows/WindowId.h"
#include "ui/windows/Windows.h"

using Scripts::Audio::SoundManager;
using Scripts::Infrastructure::AllServices;
using Scripts::Infrastructure::Coroutines;
using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;
using Scripts::Infrastructure::ProcessContext;

namespace {

// What a level leaves in the run besides its own objects.
struct Census {
    std::size_t soundManagers = 0;
    std::size_t runners = 0;  // "[COROUTINE MANAGER]" objects
    std::size_t figures = 0;
    std::size_t enemies = 0;
    std::size_t goneEnemies = 0;  // registered, but their objects are gone
    std::size_t routines = 0;
    std::size_t tweens = 0;
    std::size_t zoneListeners = 0;
    std::size_t removedListeners = 0;
    std::size_t services = 0;

    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << "sound " << c.soundManagers << ", runners " << c.runners << ", figures "
               << c.figures << ", enemies " << c.enemies << " (" << c.goneEnemies
               << " gone), routines " << c.routines << ", tweens " << c.tweens
               << ", zone listeners " << c.zoneListeners << ", removal listeners "
               << c.removedListeners << ", services " << c.services;
}

Census Count(platform::Engine& engine) {
    platform::Scene& scene = engine.scene();
    Census c;
    c.soundManagers = scene.FindObjectsOfType<SoundManager>(true).size();
    c.runners = scene.FindAll(Coroutines::ObjectName).size();
    c.figures = scene.FindObjectsOfType<Scripts::Characters::Player>(true).size();
    for (const auto& enemy : EnemysHolder::EnemyList()) {
        ++(enemy ? c.enemies : c.goneEnemies);
    }
    c.routines = engine.routines().Count();
    c.tweens = engine.tweens().Count();
    c.zoneListeners = GameState::State().Changed.ListenerCount();
    c.removedListeners = EnemysHolder::Enemys().Removed.ListenerCount();
    c.services = AllServices::Instance().Count();
    return c;
}

platform::Routine Forever() {
    for (;;) {
        co_await platform::WaitForSeconds{1.0f};
    }
}

}  // namespace

class Restart : public testing_support::EngineTest {
protected:
    void SetUp() override {
        scene().Register("Level", [this](platform::Scene& s) {
            level::BuildBuiltinScene(s);
            restarter = &s.CreateObject("Restart").AddComponent<testing_support::Restarter>();
        });
        scene().Load("Level");
        Step();
    }
    // As the restart button does: every tween killed, every enemy destroyed, the scene reloaded.
    void RestartLevel() {
        engine().tweens().KillAll();
        EnemysHolder::Enemys().Clear();
        restarter->armed = true;
        Step();
        Step();
    }
    testing_support::Restarter* restarter = nullptr;
};

TEST_F(Restart, ProcessWideEventsReachOnlyTheNewLevel) {
    // Counted after the first load as the baseline: a level that left its listeners behind would
    // raise the number with each of the two restarts.
    const std::size_t stateListeners = GameState::State().Changed.ListenerCount();
    const std::size_t removedListeners = EnemysHolder::Enemys().Removed.ListenerCount();
    // A handle reads false once its object is destroyed, so it can be tested after the reload,
    // when a raw pointer would dangle.
    platform::Handle<Scripts::Characters::Player> old(
        scene().FindObjectOfType<Scripts::Characters::Player>());
    RestartLevel();
    RestartLevel();
    EXPECT_FALSE(old);
    EXPECT_EQ(GameState::State().Changed.ListenerCount(), stateListeners);
    EXPECT_EQ(EnemysHolder::Enemys().Removed.ListenerCount(), removedListeners);
    // The zone state outlives the restart; toggling it reaches the new figure's parts only (a
    // call into the old level's freed objects would be caught by the sanitizer build).
    EXPECT_TRUE(GameState::State().IsSafe());
    // The state is already safe and setting an equal value raises nothing, so it goes to unsafe
    // first; both calls then reach the listeners.
    GameState::State().SetIsSafe(false);
    GameState::State().SetIsSafe(true);
    // The ground was never added as an enemy, but removal raises its event regardless, which is
    // enough to run the listeners.
    EnemysHolder::Enemys().RemoveEnemy(*scene().Find("Ground"));
    auto* provider = Scripts::Infrastructure::AllServices::Instance()
                         .Single<Scripts::Infrastructure::PlayerProvider>();
    ASSERT_NE(provider, nullptr);
    // The provider must hold the new player's transform; one kept from an earlier level would
    // point at a destroyed object.
    EXPECT_EQ(provider->Body(),
              &scene().FindObjectOfType<Scripts::Characters::Player>()->transform());
    EXPECT_EQ(scene().FindAll("Player").size(), 1u);
}

TEST_F(Restart, ClearDestroysTheOldEnemiesBeforeTheReload) {
    platform::GameObject& monster = scene().CreateObject("Monster");
    EnemysHolder::Enemys().AddEnemy(monster);
    const platform::Handle<platform::GameObject> handle(monster);
    RestartLevel();
    EXPECT_FALSE(handle);
    // The new level's boss alone, registered by itself.
    ASSERT_EQ(EnemysHolder::EnemyList().size(), 1u);
    ASSERT_TRUE(EnemysHolder::EnemyList()[0]);
    EXPECT_EQ(EnemysHolder::EnemyList()[0]->name(), "Boss");
}

TEST_F(Restart, ARestartWhileSafeHidesTheGunAndRegenerates) {
    // The zone state is already safe when the new figure is made, so no change is announced: its
    // parts must read the state as it is.
    ASSERT_TRUE(GameState::State().IsSafe());
    RestartLevel();
    ASSERT_TRUE(GameState::State().IsSafe());
    auto* equipments = scene().FindObjectOfType<Scripts::Characters::Equipments>();
    auto* regen = scene().FindObjectOfType<Scripts::Characters::BaseRegen>();
    ASSERT_NE(equipments, nullptr);
    ASSERT_NE(regen, nullptr);
    EXPECT_FALSE(equipments->_pistol->activeSelf());
    EXPECT_TRUE(regen->IsWorking());
    auto* health = scene().FindObjectOfType<Scripts::Characters::Health>();
    ASSERT_NE(health, nullptr);
    health->TakeDamage(20);
    for (int frame = 0; frame < 120; ++frame) {
        Step();
    }
    // From full health the hit leaves Total - 20, so a value above that after 120 frames was
    // regained.
    EXPECT_GT(health->Current, health->Total - 20);
}

TEST_F(Restart, ManyRestartsLeaveOneOfEachSingleObjectAndNothingOfTheOldLevels) {
    // Each level starts a routine on the process-wide runner that only a restart stops.
    Coroutines::StartRoutine(Forever());
    SoundManager* const sound = SoundManager::Instance();
    Census afterFirst;
    for (int restart = 1; restart <= 6; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        // Long enough for the spawners to send monsters, and for the figure's regeneration and
        // the monsters' walks to run routines and tweens.
        StepSeconds(12.0f);
        ASSERT_GT(EnemysHolder::EnemyList().size(), 0u);
        RestartLevel();
        Coroutines::StartRoutine(Forever());
        // The new figure's first banking (in the safe zone it starts in) comes and goes.
        StepSeconds(1.0f);
        const Census now = Count(engine());
        EXPECT_EQ(now.soundManagers, 1u);
        EXPECT_EQ(now.runners, 1u);
        EXPECT_EQ(now.figures, 1u);
        EXPECT_EQ(now.goneEnemies, 0u);
        EXPECT_EQ(SoundManager::Instance(), sound) << "the first one plays on";
        // The first level began in an unsafe zone and every later one in a safe zone, so the
        // restarts are compared with one another.
        if (restart == 1) {
            afterFirst = now;
        } else {
            EXPECT_EQ(now, afterFirst);
        }
    }
}

TEST(ProcessContext, EachRunStartsFromNothingWhatTheRunBeforeLeft) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ProcessContext context;
        EXPECT_FALSE(GameState::State().IsSafe());
        EXPECT_TRUE(EnemysHolder::EnemyList().empty());
        EXPECT_EQ(AllServices::Instance().Count(), 0u);
        EXPECT_EQ(SoundManager::Instance(), nullptr);
        EXPECT_EQ(Coroutines::Runner(), nullptr);
        platform::Engine engine;
        engine.scene().Register(level::LevelSceneName, level::BuildBuiltinScene);
        engine.scene().Load(level::LevelSceneName);
        Coroutines::StartRoutine(Forever());
        for (int frame = 0; frame < 600; ++frame) {
            engine.Frame(1.0f / 60.0f);
        }
        // What this run leaves behind: the next must not see it.
        ASSERT_TRUE(GameState::State().IsSafe());
        ASSERT_FALSE(EnemysHolder::EnemyList().empty());
        ASSERT_NE(SoundManager::Instance(), nullptr);
        ASSERT_NE(Coroutines::Runner(), nullptr);
    }
}

// The real end of the level: the boss killed, its screen's restart button tapped.
class LevelEnd : public Restart {
protected:
    // Kills the boss and steps until its screen is up.
    void KillBoss() {
        auto* boss = BossHealth();
        ASSERT_NE(boss, nullptr);
        boss->TakeDamage(boss->Current);
        Step();
        ASSERT_TRUE(EndScreenShown());
    }
    // Taps the restart button and lets the new level start.
    void TapRestart() {
        ASSERT_TRUE(engine().ui().ClickElement("End Screen Restart").clickable);
        Step();
        Step();
    }
    Scripts::Characters::Health* BossHealth() {
        platform::GameObject* boss = scene().Find("Boss");
        return boss != nullptr ? boss->GetComponent<Scripts::Characters::Health>() : nullptr;
    }
    bool EndScreenShown() {
        auto* screen = scene().FindObjectOfType<Scripts::UI::LevelCompleteScreen>(true);
        return screen != nullptr && screen->IsShown();
    }
};

TEST_F(LevelEnd, ARestartStartsUnfrozenWithTheMusicOnFromWhateverHeldTheWorld) {
    using Scripts::UI::LevelCompleteScreen;
    struct Case {
        const char* name;
        WindowId window;     // Unknown for none
        const char* holder;  // who freezes the world otherwise
    };
    const Case cases[] = {
        {"nothing open", WindowId::Unknown, nullptr},
        {"the gun shop open", WindowId::GunShop, nullptr},
        {"the abilities shop open", WindowId::AbilityShop, nullptr},
        {"an advertisement on screen", WindowId::Unknown, "AdsController.ShowInterstitial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepSeconds(3.0f);
        KillBoss();
        if (c.window != WindowId::Unknown) {
            AllServices::Instance().Single<Windows>()->Open(c.window);
            StepSeconds(1.0f);
            ASSERT_EQ(engine().time().TimeScale(), 0.0f);
        }
        if (c.holder != nullptr) {
            engine().time().SetTimeScale(0.0f, c.holder);
            SoundManager::Instance()->OnMute();
            Step();
        }
        TapRestart();
        EXPECT_EQ(engine().time().TimeScale(), 1.0f) << engine().time().TimeScaleOwner();
        EXPECT_FALSE(EndScreenShown());
        EXPECT_TRUE(SoundManager::Instance()->_backMusic->IsPlaying());
        ASSERT_NE(BossHealth(), nullptr);
        EXPECT_EQ(BossHealth()->Current, BossHealth()->Total) << "a new boss";
        const double before = engine().time().Now();
        StepSeconds(1.0f);
        EXPECT_NEAR(engine().time().Now() - before, 1.0, 0.02) << "the world moves";
    }
}

TEST_F(LevelEnd, AHundredRestartsLeaveOneOfEachSingleObjectAndNothingOfTheOldLevels) {
    KillBoss();
    TapRestart();
    StepSeconds(0.5f);
    const Census first = Count(engine());
    for (int restart = 2; restart <= 100; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        // The boss is killed only now and then: a restart also comes while it lives on.
        if (restart % 10 == 0) {
            KillBoss();
        } else {
            StepSeconds(0.2f);
            AllServices::Instance().Single<Windows>()->Open(WindowId::GunShop);
            scene().Find("End Screen")->SetActive(true);
        }
        TapRestart();
        StepSeconds(0.5f);
        const Census now = Count(engine());
        ASSERT_EQ(now, first);
        ASSERT_EQ(scene().FindAll("Boss").size(), 1u);
    }
}
