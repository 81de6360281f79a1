/*
 * Checks how a monster's strike picks what it hits, and what its death stops and cleans up. The
 * strike tests share a fixture that builds one monster and records where its attack zone is; they
 * place walls and targets relative to that point, then either call the hit moment directly or
 * start a whole swing. Whatever is placed gets a Step before the strike, so the strike meets a
 * scene that has already run a frame with it. The death tests build their own monster, because
 * they watch its root or kill it before its first frame.
 */
#include <gtest/gtest.h>

#include "characters/Death.h"
#include "monsters/AgentMoveToTarget.h"
#include "monsters/MeleeAttack.h"
#include "monsters/MonsterAnimator.h"
#include "monsters/MonsterFixture.h"
#include "monsters/Wall.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace monsters_test {

using platform::Vec3;

// A monster far from the figure, facing north; its attack zone is 0.9 ahead at chest height.
class Strike : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        monster = Monster({30, 0, 0}, {&Point({30, 0, -40})});
        Step();
        // Read after the frame has run, since the tests place everything relative to this point
        // and a stale position would make the strikes miss.
        zone = monster.attackZone->transform().position();
    }

    platform::GameObject& Solid(const char* name, int layer, const Vec3& at, bool trigger) {
        platform::GameObject& object = scene().CreateObject(name);
        object.SetLayer(layer);
        object.transform().SetPosition(at);
        object.AddComponent<platform::BoxCollider>(Vec3{1.0f}).SetTrigger(trigger);
        return object;
    }
    Scripts::Monster::Wall& WallAt(const Vec3& at,
                                   const platform::Quat& rotation = platform::QuatIdentity) {
        platform::GameObject& wall = Solid("Wall", level::Layers::Wall, at, false);
        wall.transform().SetRotation(rotation);
        return wall.AddComponent<Scripts::Monster::Wall>();
    }

    level::Monster monster;
    Vec3 zone{0.0f};
};

// The volume is passed over although it was created first and is on the figure's layer, the wall
// takes the blow, and the health behind it in the order stays at 50. One sound confirms that the
// strike ended with a single collider.
TEST_F(Strike, OneColliderIsHitAndVolumesAreNotAmongThem) {
    // In creation order: a volume on the figure's layer, a wall, then something with health.
    Solid("Volume", level::Layers::Player, zone, true);
    auto& wall = WallAt(zone + Vec3{0, 0, 0.5f});
    auto& health = Solid("Target", level::Layers::Player, zone, false)
                       .AddComponent<Scripts::Characters::Health>();
    health.Current = health.Total = 50;
    Step();
    monster.attack->OnAttack();
    EXPECT_TRUE(engine().tweens().IsTweening(wall.transform()));
    EXPECT_EQ(health.Current, 50);
    EXPECT_EQ(StrikeSounds(), 1);
}

TEST_F(Strike, WhatTheMonsterGoesForIsStruckBeforeAWallFoundFirst) {
    // As a figure pressed against a wall: the wall comes first in the query's order.
    auto& wall = WallAt(zone + Vec3{0, 0, 0.5f});
    platform::GameObject& target = Solid("Target", level::Layers::Player, zone, false);
    auto& health = target.AddComponent<Scripts::Characters::Health>();
    health.Current = health.Total = 50;
    Step();
    // Making the target the mover's goal is what changes the outcome: with a similar wall and
    // target in the zone, the previous test left the health untouched.
    monster.mover->MoveTo(target.transform());
    monster.attack->OnAttack();
    EXPECT_EQ(health.Current, 50 - Zombie().damage);
    EXPECT_FALSE(engine().tweens().IsTweening(wall.transform()));
    EXPECT_EQ(StrikeSounds(), 1);
}

TEST_F(Strike, TheFigureIsHurtAndAMissIsSilent) {
    monster.attack->OnAttack();
    EXPECT_EQ(StrikeSounds(), 0);
    // Taking away zone.y puts the figure on the ground directly below the zone.
    PutFigure(zone - Vec3{0, zone.y, 0});
    Step();
    monster.attack->OnAttack();
    EXPECT_EQ(figure.health->Current, 100 - Zombie().damage);
    EXPECT_EQ(StrikeSounds(), 1);
}

TEST_F(Strike, AWallStruckTwiceMidShakeSettlesExactlyAtRest) {
    // The quarter turn makes the rest rotation differ from the identity, so a shake that ended by
    // resetting the rotation would be noticed.
    auto& wall = WallAt(zone + Vec3{0, 0, 0.5f}, platform::Euler(0, 90, 0));
    Step();
    const Vec3 restPosition = wall.transform().position();
    const platform::Quat restRotation = wall.transform().rotation();
    monster.attack->OnAttack();
    Step(6);
    EXPECT_NE(wall.transform().position(), restPosition);  // it does shake
    // This strike lands while the wall is displaced. If the new shake took the current position as
    // its rest, the wall would settle out of place and the exact comparisons below would fail.
    monster.attack->OnAttack();
    Step(4);
    EXPECT_LT(glm::distance(wall.transform().position(), restPosition), 0.2f);
    StepSeconds(0.3f);
    EXPECT_EQ(wall.transform().position(), restPosition);
    EXPECT_EQ(wall.transform().rotation(), restRotation);
    EXPECT_FALSE(engine().tweens().IsTweening(wall.transform()));
}

TEST_F(Strike, AMonsterThatDiesMidSwingLandsNothing) {
    PutFigure(zone - Vec3{0, zone.y, 0});
    // Unlike a direct OnAttack call, this starts the whole swing, so the hit is still to come when
    // the monster is killed.
    monster.attack->Execute();
    Step(10);  // into the swing, before its hit moment
    Kill(monster);
    StepSeconds(1.0f);
    EXPECT_EQ(figure.health->Current, 100);
    // Nor does a late hit-moment event.
    monster.monsterAnimator->OnAttack();
    EXPECT_EQ(figure.health->Current, 100);
    EXPECT_EQ(StrikeSounds(), 0);
}

TEST_F(MonsterTest, ADeadMonsterPassesBulletsAtOnceShrinksAndIsDestroyedOnce) {
    level::Monster monster = Monster({30, 0, 0}, {&Point({30, 0, -40})});
    monster.root->AddComponent<testing_support::Recorder>(journal, "monster");
    Step();
    Kill(monster);
    // No Step has run since the kill, so the state, the body, the agent and the animator flag must
    // all have changed within the kill itself.
    EXPECT_TRUE(In<DeathState>(monster));
    EXPECT_FALSE(monster.body->enabled());
    EXPECT_FALSE(monster.agent->enabled());
    EXPECT_TRUE(monster.animator->GetBool("IsDead"));
    // The handle turns false once the object is destroyed, which lets the test ask about the root
    // after it is gone.
    platform::Handle<platform::GameObject> root = monster.root;
    StepSeconds(0.75f);
    const float half = root->transform().localScale().x;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.95f);
    // A second report starts the shrink again; it still ends in one destruction.
    monster.health->TakeDamage(1);
    // This is 1.75 s after the death but 1.0 s after the second report, and the root must still
    // exist. It must be gone 0.6 s later, so the shrink is timed from the latest report.
    StepSeconds(1.0f);
    ASSERT_TRUE(root);
    EXPECT_EQ(monster.animator->GetCurrentStateName(), "Death");
    StepSeconds(0.6f);
    EXPECT_FALSE(root);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "monster:OnDestroy"), 1);
}

TEST_F(MonsterTest, ADeathBeforeTheFirstFrameStillEndsInTheDeathState) {
    level::Monster monster = Monster({30, 0, 0}, {&Point({30, 0, -40})});
    // No Step comes before the kill, so the death has to work on a monster that has not yet run a
    // frame.
    Kill(monster);
    Step();
    EXPECT_TRUE(In<DeathState>(monster));
    EXPECT_FALSE(monster.march->gameObject().activeSelf());
    EXPECT_EQ(monster.eyes->Base.front()->CountOfApplicants, 0);
}

}  // namespace monsters_test
