/*
 * Checks that a monster's animator parameters follow its movement. The first test lets monsters
 * march, arrive and die and reads the parameters and state names; the second calls the monster
 * animator directly.
 */
#include <gtest/gtest.h>

#include "monsters/MonsterAnimator.h"
#include "monsters/MonsterFixture.h"
#include "platform/animation/Animator.h"

namespace monsters_test {

TEST_F(MonsterTest, TheWalkFollowsTheAgentAndStopsAtThePointAndInDeath) {
    level::Monster monster = Monster({30, 0, 0}, {&Point({30, 0, -6})});
    StepSeconds(1.5f);
    EXPECT_TRUE(monster.animator->GetBool("IsMoving"));
    EXPECT_NEAR(monster.animator->GetFloat("Speed"), Zombie().marchSpeed, 0.1f);
    EXPECT_EQ(monster.animator->GetCurrentStateName(), "Move");
    StepSeconds(5.0f);  // arrived: standing at its point
    EXPECT_FALSE(monster.animator->GetBool("IsMoving"));
    EXPECT_EQ(monster.animator->GetFloat("Speed"), 0.0f);

    // This point is 20 away, so the monster is still walking when it is killed a second later.
    level::Monster walker = Monster({-30, 0, 0}, {&Point({-30, 0, -20})});
    StepSeconds(1.0f);
    ASSERT_TRUE(walker.animator->GetBool("IsMoving"));
    Kill(walker);
    Step(2);
    EXPECT_FALSE(walker.animator->GetBool("IsMoving"));
    EXPECT_EQ(walker.animator->GetCurrentStateName(), "Death");
}

TEST_F(MonsterTest, TheSpeedModifierScalesTheWrittenSpeed) {
    level::Monster monster = Monster({30, 0, 0}, {&Point({30, 0, -40})});
    Step();
    monster.monsterAnimator->SpeedModifier = 1.5f;
    // 2.0 * 1.5 = 3.0 is written at once. No step runs from here to the end, so the march cannot
    // overwrite the values being checked.
    monster.monsterAnimator->Move(2.0f);
    EXPECT_FLOAT_EQ(monster.animator->GetFloat("Speed"), 3.0f);
    EXPECT_TRUE(monster.animator->GetBool("IsMoving"));
    monster.monsterAnimator->StopMoving();
    EXPECT_EQ(monster.animator->GetFloat("Speed"), 0.0f);
    EXPECT_FALSE(monster.animator->GetBool("IsMoving"));
}

}  // namespace monsters_test
