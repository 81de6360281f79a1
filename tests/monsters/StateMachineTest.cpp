/*
 * Follows one monster through its states, from the march to the chase, the attack and back, and
 * checks what each transition must leave behind: which state object is active, the agent's speed,
 * the claim on the point and the listeners on the aggro volume. A test moves or switches the
 * figure, or flips the safe flag, then steps a few frames so that the volume and the states can
 * react. The claim is the common witness: 1 while marching, 0 while chasing or attacking. The
 * closing test covers the turn towards a target by itself.
 */
#include <gtest/gtest.h>

#include "monsters/AgentMoveToTarget.h"
#include "monsters/Aggro.h"
#include "monsters/MonsterFixture.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CharacterController.h"

namespace monsters_test {

using platform::Vec3;

// A monster at (30, 0, 0) with one far point to march on; the figure away from it.
class StateMachine : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // Forty units away, so the monster does not arrive at it during these short runs.
        far = &Point({30.0f, 0.0f, -40.0f});
        monster = Monster({30.0f, 0.0f, 0.0f}, {far});
    }

    // Brings the figure next to the monster and lets the aggro volume and the chase see it.
    void Chase(float distance = 3.0f) {
        // The distance decides where this ends: 3 leaves the monster chasing, while 0.5 is within
        // reach and the same frames take it on to the attack.
        PutFigure(monster.root->transform().position() + Vec3{0.0f, 0.0f, distance});
        Step(3);
    }

    TargetPoint* far = nullptr;
    level::Monster monster;
};

TEST_F(StateMachine, StartsOnTheMarchWithOnlyThatStateActive) {
    Step();
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    EXPECT_TRUE(monster.march->gameObject().activeSelf());
    // The three pointers have different types, so each is cast to the common base to form one
    // list.
    for (const auto* state : {static_cast<const Scripts::Monster::AI::State*>(monster.chase),
                              static_cast<const Scripts::Monster::AI::State*>(monster.strike),
                              static_cast<const Scripts::Monster::AI::State*>(monster.dying)}) {
        EXPECT_FALSE(state->gameObject().activeSelf()) << state->gameObject().name();
    }
    EXPECT_EQ(far->CountOfApplicants, 1);
    EXPECT_FLOAT_EQ(monster.agent->speed(), Zombie().marchSpeed);
    EXPECT_NEAR(monster.agent->destination().z, -40.0f, 1e-3f);
}

TEST_F(StateMachine, TheFigureInTheBaseIsIgnoredUntilItStepsOut) {
    Step();
    SetSafe(true);
    Chase();
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    // The march does not merely hold back from chasing: the eyes must not have recorded the figure
    // at all.
    EXPECT_FALSE(monster.eyes->Player);
    SetSafe(false);
    // The figure has not moved since, so the change of the flag alone must be enough while it
    // stands inside the volume.
    Step(2);
    EXPECT_TRUE(In<ChaseState>(monster));
    EXPECT_EQ(monster.eyes->Player.get(), figure.root);
    EXPECT_EQ(far->CountOfApplicants, 0);
    EXPECT_FLOAT_EQ(monster.agent->speed(), Zombie().chaseSpeed);
}

// One row per way out of the chase; each starts from a fresh chase 3 units from the figure.
TEST_F(StateMachine, TheChaseEndsAsTheTableSays) {
    struct Case {
        const char* name;
        std::function<void()> cause;
        bool toAttack;  // else back to the march
    };
    const std::vector<Case> cases = {
        {"the figure enters the base", [] { SetSafe(true); }, false},
        {"the figure leaves the volume",
         [&] {
             PutFigure({30.0f, 0.0f, 20.0f});
         },
         false},
        {"the figure is switched off", [&] { figure.root->SetActive(false); }, false},
        {"the figure is within reach", [&] { PutFigure(monster.root->transform().position()); },
         true},
    };
    // Each round first undoes what the row before it did, the safe flag or the switched-off
    // figure. Entering the march by hand then gives the same start whichever state that row ended
    // in.
    for (const Case& c : cases) {
        SetSafe(false);
        figure.root->SetActive(true);
        Step();
        monster.machine->Enter<MoveToBaseState>();
        Chase();
        ASSERT_TRUE(In<ChaseState>(monster)) << c.name;
        c.cause();
        // One cause is applied per row, and two frames let the volume and the state both respond
        // to it.
        Step(2);
        EXPECT_EQ(In<AttackPlayerState>(monster), c.toAttack) << c.name;
        EXPECT_EQ(In<MoveToBaseState>(monster), !c.toAttack) << c.name;
        // Turning back must take exactly one new claim, and going on to the attack must take none.
        EXPECT_EQ(far->CountOfApplicants, c.toAttack ? 0 : 1) << c.name;
    }
}

TEST_F(StateMachine, AttackFollowsTheFigureAndTurnsBackWhenItDies) {
    Chase(0.5f);
    ASSERT_TRUE(In<AttackPlayerState>(monster));
    EXPECT_FALSE(monster.mover->enabled());  // stands still while striking
    // Just outside a Zombie's reach, yet close enough for the chase to catch up within the 30
    // frames below.
    PutFigure(monster.root->transform().position() + Vec3{1.1f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(In<ChaseState>(monster));
    Step(30);
    ASSERT_TRUE(In<AttackPlayerState>(monster));
    figure.health->TakeDamage(figure.health->Current);
    Step();
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    EXPECT_EQ(far->CountOfApplicants, 1);
}

TEST_F(StateMachine, AStrikerWhoseFigureIsSwitchedOffMarchesAgain) {
    Chase(0.5f);
    ASSERT_TRUE(In<AttackPlayerState>(monster));
    figure.root->SetActive(false);
    Step();
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    EXPECT_EQ(far->CountOfApplicants, 1);
    // Half a second more, to show that it does not slip back into chasing a figure that is gone.
    Step(30);
    EXPECT_TRUE(In<MoveToBaseState>(monster));
}

TEST_F(StateMachine, TwoTransitionsInOneFrameLeaveTheLaterOneWithTheFirstExited) {
    Chase(0.5f);
    ASSERT_TRUE(In<AttackPlayerState>(monster));
    // Out of reach and dead in the same frame: to the chase, and at once on to the march.
    PutFigure(monster.root->transform().position() + Vec3{2.0f, 0.0f, 0.0f});
    figure.health->TakeDamage(figure.health->Current);
    Step();
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    EXPECT_FALSE(monster.chase->gameObject().activeSelf());
    EXPECT_FALSE(monster.strike->gameObject().activeSelf());
    // The chase's exit let go of the volume; the march listens to it again.
    EXPECT_EQ(monster.aggro->TriggerExit.ListenerCount(), 0u);
    // One listener, not two: entering the march twice over, or a chase that failed to let go,
    // would show as a higher count.
    EXPECT_EQ(monster.aggro->TriggerStay.ListenerCount(), 1u);
    EXPECT_TRUE(monster.mover->enabled());
    EXPECT_FLOAT_EQ(monster.agent->speed(), Zombie().marchSpeed);
    EXPECT_EQ(far->CountOfApplicants, 1);
}

TEST_F(StateMachine, AChaserThatTurnsBackBesideItsNewPointMarchesOn) {
    // The only point lies within reach of the chaser.
    monster.eyes->Base = {&Point({30.0f, 0.0f, 0.5f})};
    // Replaces the far point before the first frame, so that point is never claimed and must still
    // read 0 at the end.
    TargetPoint& near = *monster.eyes->Base.front();
    Step();
    monster.machine->Enter<MoveToBaseState>();
    Chase();
    ASSERT_TRUE(In<ChaseState>(monster));
    SetSafe(true);
    Step();
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    // Two seconds with a target inside reach. Being near a point must not be mistaken for having
    // reached the figure, which would lead to the attack.
    Step(120);
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    EXPECT_EQ(near.CountOfApplicants, 1);
    EXPECT_EQ(far->CountOfApplicants, 0);
}

TEST_F(StateMachine, OnlyTheFigureIsChased) {
    Step();
    platform::GameObject& other = scene().CreateObject("Not the figure");
    // The same layer as the figure, a controller for a body, and only about 1.4 units from the
    // monster: nothing but its identity keeps it from being chased.
    other.SetLayer(level::Layers::Player);
    other.transform().SetPosition({31.0f, 0.0f, 1.0f});
    other.AddComponent<platform::CharacterController>(0.4f, 1.8f, Vec3{0.0f, 0.9f, 0.0f});
    Step(5);
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    EXPECT_FALSE(monster.eyes->Player);
}

TEST_F(StateMachine, APointTakenAwayMidWalkIsReplaced) {
    TargetPoint& other = Point({-30.0f, 0.0f, 0.0f});
    monster.eyes->Base.emplace_back(&other);
    other.CountOfApplicants = 5;  // so the far point is chosen first
    Step();
    ASSERT_EQ(far->CountOfApplicants, 1);
    // Destroyed while the march still refers to it, so the march has to notice the loss and choose
    // again.
    scene().Destroy(far->gameObject());
    Step(2);
    EXPECT_TRUE(In<MoveToBaseState>(monster));
    EXPECT_EQ(monster.march->NearestTarget(), &other);
    // The 5 seeded above plus this monster's own claim. The seeded claims must survive the switch.
    EXPECT_EQ(other.CountOfApplicants, 6);
    // Switching a point off must release it just as losing it does. With no other left, the march
    // goes on without a target.
    other.gameObject().SetActive(false);
    Step(2);
    EXPECT_EQ(monster.march->NearestTarget(), nullptr);
    EXPECT_EQ(other.CountOfApplicants, 5);
    other.gameObject().SetActive(true);
    Step();
    // The march was not restarted here, so it must keep looking for a usable point while it has
    // none.
    EXPECT_EQ(other.CountOfApplicants, 6);
}

}  // namespace monsters_test

namespace monsters_test {

TEST(StrikeTurn, FacesTheTargetLevelAndKeepsItsFacingWhenStraightAboveOrOn) {
    platform::Engine engine{platform::EngineSettings{}};
    auto& mover = BareMover(engine.scene());
    platform::GameObject& target = engine.scene().CreateObject("Target");
    // A starting yaw of 30 degrees differs from each direction the targets call for, so keeping
    // the facing and turning cannot be confused.
    const platform::Quat facing = platform::Euler(0, 30, 0);
    // Only the level part of the direction counts. {3, 5, 0} flattens to {3, 0, 0} and faces
    // right, and {0, -1, -2} faces back. At {0, 0, 0} and {0, 2, 0} the level part is zero, which
    // gives no direction to turn to, so the facing stays.
    const struct {
        Vec3 at;
        platform::Quat expected;
    } cases[] = {{{0, 0, 0}, facing},
                 {{0, 2, 0}, facing},
                 {{3, 5, 0}, platform::LookRotation(platform::VecRight)},
                 {{0, -1, -2}, platform::LookRotation(platform::VecBack)}};
    for (const auto& c : cases) {
        // One mover serves all the rows, so the turn made for the last one has to be undone first.
        mover.transform().SetRotation(facing);
        target.transform().SetPosition(c.at);
        mover.MoveTo(target.transform());
        Scripts::Monster::AI::States::RotateToTarget(mover);
        EXPECT_TRUE(platform::NearlyEqual(mover.transform().rotation(), c.expected))
            << c.at.x << ", " << c.at.y << ", " << c.at.z;
    }
}

}  // namespace monsters_test
