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
#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "player/BaseRegen.h"
#include "player/Player.h"
#include "support/EngineFixture.h"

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
    const std::size_t stateListeners = GameState::State().Changed.ListenerCount();
    const std::size_t removedListeners = EnemysHolder::Enemys().Removed.ListenerCount();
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
    GameState::State().SetIsSafe(false);
    GameState::State().SetIsSafe(true);
    EnemysHolder::Enemys().RemoveEnemy(*scene().Find("Ground"));
    auto* provider = Scripts::Infrastructure::AllServices::Instance()
                         .Single<Scripts::Infrastructure::PlayerProvider>();
    ASSERT_NE(provider, nullptr);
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
    EXPECT_TRUE(EnemysHolder::EnemyList().empty());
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
