/*
 * Drives the fixture's boss frame by frame and checks its fight and its death. The tests mostly
 * place the figure at a chosen distance and let the state machine run, which leads from Idle
 * through Aiming, JumpPreparing and JumpToTarget to MoveToIdlePoint and back to Idle. They read
 * the outcome from the name of the current state, the marker, the healths and the positions. Where
 * several cases run in one test they share one boss and one figure, so each pass has to undo what
 * the one before it left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/BossFixture.h"
#include "boss/PlayerFeeling.h"
#include "boss/RotateToTarget.h"
#include "core/EnemysHolder.h"
#include "monsters/AgentMoveToTarget.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "weapons/Bullet.h"

using Scripts::Infrastructure::EnemysHolder;
using testing_support::BossTest;

namespace {

// Every hit the figure takes, in order.
struct HitLog {
    // The callback holds `this`, so a log must stay where it was built: a copy or a moved log
    // would leave the callback writing to the old one.
    explicit HitLog(Scripts::Characters::Health& health)
        : subscription(health.DamageTaken.Subscribe([this](int hit) { hits.push_back(hit); })) {}
    // Matches the exact value, which tells the landing blow from the small ticks of the damage
    // area that land in the same log.
    [[nodiscard]] int Count(int value) const {
        int n = 0;
        for (const int hit : hits) {
            n += hit == value ? 1 : 0;
        }
        return n;
    }
    std::vector<int> hits;
    // Declared after `hits`, so it is built after the vector and destroyed before it, and no hit
    // can reach a vector that is gone.
    platform::Subscription subscription;
};

}  // namespace

TEST_F(BossTest, TheFigureIsNearOnlyStrictlyWithinTheFeelingDistanceAndAlive) {
    struct Case {
        float distance;
        bool dead;
        const char* expected;
    };
    // The figure stands along z from a boss at z = 20, so 12 puts it at exactly z = 8 and the
    // distance carries no rounding. That makes the pair 12 and 11.99 a true test of the strict
    // limit.
    const Case cases[] = {
        {12.0f, false, "Idle"},
        {11.99f, false, "Aiming"},
        {0.5f, false, "Aiming"},
        {5.0f, true, "Idle"},
    };
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + (c.dead ? " dead" : ""));
        // A case that ended in Aiming would otherwise hand that state to the next one. `IsDead` is
        // written in every pass for the same reason.
        boss.machine->Enter<Scripts::Boss::States::Idle>();
        figure.player->IsDead = c.dead;
        PutFigureFromBoss(c.distance);
        Step();
        EXPECT_EQ(Current(), c.expected);
    }
}

TEST_F(BossTest, OnlyTheDistanceAtTheEndOfTheAimingDecides) {
    struct Case {
        const char* name;
        float leaveAt;   // seconds into the aiming; below 0 stays
        float returnAt;  // seconds into the aiming; below 0 stays away
        const char* expected;
    };
    const Case cases[] = {
        {"stays", -1.0f, -1.0f, "JumpPreparing"},
        {"leaves and comes back in time", 0.3f, 1.2f, "JumpPreparing"},
        {"leaves for good", 0.3f, -1.0f, "Idle"},
    };
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boss.machine->Enter<Scripts::Boss::States::Idle>();
        PutFigureFromBoss(6.0f);
        Step();
        ASSERT_EQ(Current(), "Aiming");
        float t = 0.0f;
        // A hair short of the aiming time: the decision is still to come.
        while (t < data.aimingTime - 0.05f) {
            // Both conditions stay true once their time has come. From 1.2 s on, the second case
            // moves the figure out to 30 and back to 6 before the same step, so the boss only sees
            // it near: the return has to come after the leaving.
            if (c.leaveAt >= 0.0f && t >= c.leaveAt) {
                PutFigureFromBoss(30.0f);
            }
            if (c.returnAt >= 0.0f && t >= c.returnAt) {
                PutFigureFromBoss(6.0f);
            }
            Step();
            t += FrameTime;
        }
        EXPECT_EQ(Current(), "Aiming");
        // Six frames are 0.1 s, more than the 0.05 s that the loop left over, so the decision
        // falls within them.
        Step(6);
        EXPECT_EQ(Current(), c.expected);
    }
}

TEST_F(BossTest, TheLandingBlowHitsTheFigureOnlyWhereItStandsAtTheLanding) {
    struct Case {
        const char* name;
        bool stepOut;
        bool stepBack;
        int blows;
    };
    const Case cases[] = {
        {"stays on the mark", false, false, 1},
        {"steps out", true, false, 0},
        {"steps out and back in", true, true, 1},
    };
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boss.machine->Enter<Scripts::Boss::States::Idle>();
        // The last case left the boss where it landed. Back at the idle point, every case leaps
        // the same 8 units to z = 12.
        boss.root->transform().SetPosition(IdlePoint);
        const platform::Vec3 spot = IdlePoint + platform::Vec3{0.0f, 0.0f, -8.0f};
        PutFigure(spot);
        ASSERT_TRUE(StepUntil("JumpPreparing", 3.0f));
        EXPECT_TRUE(boss.marker->activeSelf());
        EXPECT_NEAR(glm::distance(boss.marker->transform().position(), spot), 0.0f, 0.01f);
        // The mark is already set here, so stepping 6 aside does not move the landing spot; the
        // last check of the loop holds the boss to the marked spot in this case too.
        if (c.stepOut) {
            PutFigure(spot + platform::Vec3{6.0f, 0.0f, 0.0f});
        }
        ASSERT_TRUE(StepUntil("JumpToTarget", 2.0f));
        if (c.stepBack) {
            PutFigure(spot + platform::Vec3{1.0f, 0.0f, 0.0f});
        }
        // Opened after the take-off, and anew for each case, so it holds only the hits of this one
        // leap.
        HitLog log(*figure.health);
        ASSERT_TRUE(StepUntil("MoveToIdlePoint", 1.5f));
        EXPECT_EQ(log.Count(data.landingDamage), c.blows);
        EXPECT_FALSE(boss.marker->activeSelf()) << "the marker goes with the leap";
        EXPECT_NEAR(glm::distance(boss.root->transform().position(), spot), 0.0f, 0.05f);
    }
}

TEST_F(BossTest, TheDamageAreaTakesEightHitPointsASecondWhateverTheFigureBringsIntoIt) {
    // The boss never aims here: the figure just stands in its damage area for 20 s.
    boss.root->GetComponent<Scripts::Boss::PlayerFeeling>()->FeelingDistance = 0.0f;
    struct Case {
        const char* name;
        bool secondCollider;
    };
    // The order matters: the added collider is never removed, so the case with the controller
    // alone must come first.
    for (const Case c : {Case{"its controller", false}, Case{"and another collider", true}}) {
        SCOPED_TRACE(c.name);
        if (c.secondCollider) {
            figure.root->AddComponent<platform::SphereCollider>(0.3f, platform::Vec3{0, 1, 0});
        }
        PutFigureFromBoss(1.0f);
        Step();
        const int before = figure.health->Current;
        StepSeconds(20.0f);
        // 160 at 2 every 0.25 s; 0.26 s a tick (the remainder dropped) would give 153.
        EXPECT_NEAR(before - figure.health->Current, 160, 2);
        // Takes the figure out of the area, so the second case enters it afresh.
        PutFigureFromBoss(20.0f);
        Step(5);
    }
}

TEST_F(BossTest, AfterEveryLeapTheBossWalksBackToItsIdlePointBeforeAimingAgain) {
    PutFigureFromBoss(5.0f);
    int leaps = 0;
    std::string last = Current();
    // Stops at the third take-off, or after 2400 frames (40 s) if the boss gets stuck, in which
    // case the count below fails.
    for (int frame = 0; frame < 60 * 40 && leaps < 3; ++frame) {
        Step();
        const std::string now = Current();
        // A change of state shows as a name that differs from the last frame's. The first aiming
        // comes before any leap and is left out.
        if (now != last && now == "Aiming" && last == "Idle" && leaps > 0) {
            EXPECT_LE(BossFromIdle(), 1.0f) << "leap " << leaps;
        }
        if (now != last && now == "JumpToTarget") {
            ++leaps;
        }
        last = now;
        // The figure keeps close to wherever the boss is.
        if (now == "MoveToIdlePoint") {
            // This is 5 from the idle point, well within the feeling distance, so the boss aims
            // again once it is home, and each leap takes it away from there again.
            PutFigure(IdlePoint + platform::Vec3{0.0f, 0.0f, -5.0f});
        }
    }
    EXPECT_EQ(leaps, 3);
    // One leap sound at each take-off.
    std::size_t sounds = 0;
    for (const platform::AudioCall& call : engine().audio().Silent()->Calls()) {
        sounds += call.kind == platform::AudioCallKind::Play && call.clip == "boss leap" ? 1 : 0;
    }
    // The loop ends on the frame of the third take-off, before its landing, so a sound played at
    // landing would count only two.
    EXPECT_EQ(sounds, 3u);
}

TEST_F(BossTest, AStuckWalkBackEndsInIdleAfterItsTimeLimit) {
    Step();
    auto* back = boss.machine->MoveToIdlePointState.get();
    back->Speed = 0.0f;  // it cannot get anywhere
    // The figure is still at the origin, more than 20 away, so the boss stays in Idle at the end
    // instead of going on to Aiming.
    boss.root->transform().SetPosition(IdlePoint + platform::Vec3{8.0f, 0.0f, 0.0f});
    boss.machine->Enter<Scripts::Boss::States::MoveToIdlePoint>();
    // Looks 0.5 s before the limit and then 0.5 s after it, so the walk may end neither early nor
    // late by more than that.
    StepSeconds(back->MaxWalkTime - 0.5f);
    EXPECT_EQ(Current(), "MoveToIdlePoint");
    StepSeconds(1.0f);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(BossTest, TheBossTurnsAboutTheVerticalAxisOnly) {
    Step();
    auto* rotate = boss.root->GetComponent<Scripts::Boss::RotateToTarget>();
    platform::GameObject& high = scene().CreateObject("High Target");
    // It lies 6 to the side and 9 up. Facing it fully would tip the boss by about 56 degrees and
    // bring `up.y` down to about 0.55.
    high.transform().SetPosition(IdlePoint + platform::Vec3{6.0f, 9.0f, 0.0f});
    rotate->SetEnabled(true);
    rotate->Rotate(high.transform());
    StepSeconds(3.0f);
    const platform::Vec3 up = boss.root->transform().rotation() * platform::VecUp;
    const platform::Vec3 forward = boss.root->transform().rotation() * platform::VecForward;
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f) << "it faces the target's side";
}

TEST_F(BossTest, TheBossDiesOnceAndStopsFightingEvenInTheAir) {
    int removed = 0;
    const platform::Subscription counting =
        EnemysHolder::Enemys().Removed.Subscribe([&removed] { ++removed; });
    int died = 0;
    const platform::Subscription dying = boss.death->Died.Subscribe([&died] { ++died; });
    PutFigureFromBoss(8.0f);
    ASSERT_TRUE(StepUntil("JumpToTarget", 4.0f));
    Step(20);  // in the air
    ASSERT_GT(boss.root->transform().position().y, 1.0f);
    // The first hit takes all the health. The others come in the same frame and one frame later,
    // and neither may announce the death again.
    boss.health->TakeDamage(data.health);
    boss.health->TakeDamage(10);  // a bullet still on its way
    Step();
    boss.health->TakeDamage(10);
    Step();

    EXPECT_EQ(removed, 1);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(endScreen->activeSelf());
    // Switching off the object that carries the machine ends the states, while the root stays in
    // use for the walk to the escape point.
    EXPECT_FALSE(boss.machine->gameObject().activeSelf());
    EXPECT_FALSE(boss.marker->activeSelf());
    EXPECT_FALSE(boss.root->GetComponent<platform::CapsuleCollider>()->enabled());
    EXPECT_FALSE(boss.root->GetComponent<Scripts::Weapons::BulletHandler>()->enabled());
    EXPECT_FALSE(boss.damage->enabled());
    EXPECT_FALSE(engine().tweens().IsTweening(*boss.root)) << "the leap is over";
    // It was more than 1 above the ground when it was hit, so dying has to bring it down as well
    // as stop the leap.
    EXPECT_NEAR(boss.root->transform().position().y, 0.0f, 1e-4f);
    EXPECT_EQ(EnemysHolder::GetNearestEnemy(boss.root->transform().position(), 50.0f), nullptr);

    // No landing blow follows, and the damage area hurts no more: it walks off.
    PutFigure(boss.root->transform().position() + platform::Vec3{0.5f, 0.0f, 0.0f});
    const int health = figure.health->Current;
    const float before =
        glm::distance(boss.root->transform().position(), boss.escapePoint->transform().position());
    StepSeconds(3.0f);
    EXPECT_EQ(figure.health->Current, health);
    EXPECT_LT(
        glm::distance(boss.root->transform().position(), boss.escapePoint->transform().position()),
        before - 5.0f);
}

TEST_F(BossTest, TheBossSparesADeadFigureAndItsBlowHitsTheFigureAlone) {
    Step();
    // A monster standing on the landing spot, a figure lying dead on it: the blow hurts neither.
    platform::GameObject& monster = Enemy(IdlePoint, 100);
    auto* monsterHealth = monster.GetComponent<Scripts::Characters::Health>();
    PutFigure(IdlePoint + platform::Vec3{0.5f, 0.0f, 0.0f});
    figure.player->IsDead = true;
    // The blow is called directly, without a leap, so it strikes around the boss's idle point,
    // where the monster and the figure both are.
    boss.damage->Execute();
    StepSeconds(2.0f);
    EXPECT_EQ(monsterHealth->Current, 100);
    EXPECT_EQ(figure.health->Current, figure.health->Total);
    EXPECT_EQ(Current(), "Idle");
    figure.player->IsDead = false;
    boss.damage->Execute();
    // No step runs between the blow and this check, so no tick of the damage area can add to the
    // loss and the amount is exact.
    EXPECT_EQ(figure.health->Current, figure.health->Total - data.landingDamage);
    EXPECT_EQ(monsterHealth->Current, 100);
}

TEST_F(BossTest, ItMarksGroundItCanWalkBackFrom) {
    // A figure pressed against a rock the boss cannot walk: the mark goes to walkable ground.
    auto& navigation = engine().navigation();
    ASSERT_TRUE(navigation.Configure({{-40.0f, -20.0f}, {40.0f, 60.0f}, 0.5f, 1.1f}));
    ASSERT_TRUE(navigation.MarkUnwalkable(platform::NavShape::Box({-2.0f, 12.0f}, {2.0f, 14.0f})));
    const platform::Vec3 spot{0.0f, 0.0f, 13.0f};
    // Guards the premise: on walkable ground the mark would simply be the figure's place and the
    // test would prove nothing.
    ASSERT_FALSE(navigation.IsWalkable(spot));
    Step();
    PutFigure(spot);
    ASSERT_TRUE(StepUntil("JumpPreparing", 3.0f));
    const platform::Vec3 marked = boss.marker->transform().position();
    EXPECT_TRUE(navigation.IsWalkable(marked));
    // The nearest edge of the rock is 1 from the spot, so 2.5 leaves room for a margin around it
    // but not for a mark far off.
    EXPECT_LT(glm::distance(marked, spot), 2.5f) << "as near the figure as the ground allows";
    ASSERT_TRUE(StepUntil("MoveToIdlePoint", 3.0f));
    // The figure has stayed 7 from the idle point, so the boss aims again as soon as it is back.
    EXPECT_TRUE(StepUntil("Aiming", 10.0f)) << "back at its idle point and aiming again";
    EXPECT_LE(BossFromIdle(), 1.0f);
}

TEST_F(BossTest, AFigureLandedOnWalksOutFromUnderTheBoss) {
    const platform::Vec3 spot = IdlePoint + platform::Vec3{0.0f, 0.0f, -8.0f};
    PutFigure(spot);
    ASSERT_TRUE(StepUntil("MoveToIdlePoint", 6.0f));
    // Pushed as soon as the landing is over, while the boss still stands on the figure's spot. A
    // figure held by the boss's body would not get 3 away in the second that follows.
    Joystick(1.0f, 0.0f);
    StepSeconds(1.0f);
    Joystick(0.0f, 0.0f);
    EXPECT_GT(glm::distance(figure.root->transform().position(), spot), 3.0f);
}
