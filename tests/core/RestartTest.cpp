/*
 * Loads the built-in level, reloads it through a restarter and checks what crosses over. The zone
 * state and the enemy list are process-wide and outlive the level, while the level's objects are
 * replaced by new ones. Listener counts and handles taken before the reload are compared with what
 * is found afterwards, and components are looked up again because the old ones are gone.
 */
#include <gtest/gtest.h>

#include "core/AllServices.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "core/PlayerProvider.h"
#include "level/BuiltinScene.h"
#include "platform/scene/Scene.h"
#include "player/BaseRegen.h"
#include "player/Equipments.h"
#include "player/Health.h"
#include "player/Player.h"
#include "support/EngineFixture.h"

using Scripts::Infrastructure::EnemysHolder;
using Scripts::Infrastructure::GameState;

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
    // Clears the enemy list first, while its entries still belong to the old level, then arms the
    // restarter and gives the reload two frames to take place.
    void RestartLevel() {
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
    // Made outside the level's builder, so the reload does not create it again.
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
    // From full health the hit leaves Total - 20, so a value above that after 120 frames was
    // regained.
    EXPECT_GT(health->Current, health->Total - 20);
}
