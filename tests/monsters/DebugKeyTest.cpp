/*
 * Presses Q for a single frame in a running game, once with the debug keys off and once with them
 * on, and compares the health of the figure and of one monster with what they started with.
 */
#include <gtest/gtest.h>

#include "monsters/AgentInput.h"
#include "monsters/MonsterFixture.h"
#include "platform/input/Input.h"

namespace monsters_test {

// Q takes 5 from every actor, but only in a game run with its debug keys on.
class DamageKey : public MonsterTest, public ::testing::WithParamInterface<bool> {
protected:
    DamageKey() {
        platform::EngineSettings settings;
        settings.debugKeys = GetParam();
        // Built in the constructor because SetUp, which runs later, already steps the engine.
        engine_ = std::make_unique<platform::Engine>(settings);
    }
};

TEST_P(DamageKey, QHurtsEveryActorOnlyWithDebugKeys) {
    level::Monster monster = Monster({30, 0, 0}, {&Point({30, 0, -40})});
    scene().CreateObject("Debug Keys").AddComponent<Scripts::Monster::AgentInput>();
    Step();
    engine().input().SetKey(platform::Key::Q, true);
    Step();
    engine().input().SetKey(platform::Key::Q, false);
    Step();
    // Held for one step, the key costs one helping at most.
    const int taken = GetParam() ? Scripts::Monster::AgentInput::DebugDamage : 0;
    EXPECT_EQ(figure.health->Current, 100 - taken);
    EXPECT_EQ(monster.health->Current, Zombie().health - taken);
}

INSTANTIATE_TEST_SUITE_P(Monsters, DamageKey, ::testing::Bool());

}  // namespace monsters_test
