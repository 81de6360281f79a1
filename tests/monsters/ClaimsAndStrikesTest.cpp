/*
 * Drives monsters frame by frame and checks two kinds of bookkeeping: the applicants counted on
 * each base point, and the time gathered between strikes. A monster claims a point while it
 * marches and gives the claim back when it chases, dies or is destroyed, so the tests compare the
 * sum of claims with the number still marching. Points are created before the monsters that hold
 * them, and a frame is stepped before states are read, because transitions happen during frames.
 * The strike tests start half a unit from the point, where time gathers without a walk first.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "monsters/AgentMoveToTarget.h"
#include "monsters/MonsterFixture.h"
#include "platform/core/Random.h"

namespace monsters_test {

using platform::Vec3;

namespace {
// Summing over the points keeps a check independent of which point each monster happened to pick.
int Claims(const std::vector<TargetPoint*>& points) {
    return std::accumulate(points.begin(), points.end(), 0, [](int sum, const TargetPoint* p) {
        return sum + p->CountOfApplicants;
    });
}
}  // namespace

TEST_F(MonsterTest, ClaimsEqualTheMarchingMonstersThroughDeathsChasesAndDestruction) {
    const std::vector<TargetPoint*> points = {&Point({-40, 0, -40}), &Point({40, 0, -40})};
    std::vector<level::Monster> monsters;
    for (int i = 0; i < 4; ++i) {
        monsters.push_back(Monster({-30.0f + 20.0f * static_cast<float>(i), 0, 30}, points));
    }
    Step();
    // Spread over the points: two each.
    EXPECT_EQ(points[0]->CountOfApplicants, 2);
    EXPECT_EQ(points[1]->CountOfApplicants, 2);

    // Three units is close enough to be noticed but beyond striking reach, so monster 0 ends up in
    // the chase. The others start 20 or more units away from it and keep marching.
    PutFigure(monsters[0].root->transform().position() + Vec3{0, 0, 3});
    Step(3);
    ASSERT_TRUE(In<ChaseState>(monsters[0]));
    // Four marchers less the one chaser, which gave its claim back on leaving the march.
    EXPECT_EQ(Claims(points), 3);
    Kill(monsters[1]);
    Kill(monsters[1]);  // a repeated report gives nothing back twice
    EXPECT_EQ(Claims(points), 2);
    // Destruction without a death has to release the claim too: 2 - 1 = 1.
    scene().Destroy(*monsters[2].root);
    Step();
    EXPECT_EQ(Claims(points), 1);
    SetSafe(true);  // the chaser turns back
    Step();
    EXPECT_EQ(Claims(points), 2);
    // Monsters 0 and 3 are the last two alive, both marching. No frame is stepped before the
    // check, so a death must release its claim at once.
    Kill(monsters[0]);
    Kill(monsters[3]);
    EXPECT_EQ(Claims(points), 0);
}

TEST_F(MonsterTest, ThePointChosenIsAmongTheLeastClaimed) {
    const std::vector<TargetPoint*> points = {&Point({-40, 0, -40}), &Point({0, 0, -40}),
                                              &Point({40, 0, -40})};
    // No frame is stepped in this test, so the monster never claims a point itself and the counts
    // stay 1, 0, 0 for all the draws.
    points[0]->CountOfApplicants = 1;
    level::Monster monster = Monster({0, 0, 40}, points);
    int picks[3] = {0, 0, 0};
    for (int i = 0; i < 400; ++i) {
        const TargetPoint* chosen = monster.eyes->GetNearestTarget();
        for (int p = 0; p < 3; ++p) {
            picks[p] += chosen == points[static_cast<std::size_t>(p)];
        }
    }
    EXPECT_EQ(picks[0], 0);
    // An even split gives about 200 of the 400 draws to each free point, with a standard deviation
    // of 10. The bound of 150 lies five deviations lower, so chance alone hardly ever fails it.
    EXPECT_GT(picks[1], 150);
    EXPECT_GT(picks[2], 150);
}

TEST(AgentMoveToTargetReach, ExactlyOneCountsAndHeightCounts) {
    platform::Engine engine{platform::EngineSettings{}};
    auto& mover = BareMover(engine.scene());
    EXPECT_FALSE(mover.IsTargetReached());  // no target yet
    platform::GameObject& target = engine.scene().CreateObject("Target");
    mover.MoveTo(target.transform());
    // The mover stays at the origin, so each offset is also the separation. {0.8, 0.7, 0} has
    // length sqrt(1.13), about 1.06, and is out of reach although each axis is below 1; ignoring
    // height would wrongly pass it. {0.6, 0, 0.8} has length 1 and still counts.
    const struct {
        Vec3 offset;
        bool reached;
    } cases[] = {{{1.0f, 0, 0}, true},   {{1.01f, 0, 0}, false},   {{0, 1.0f, 0}, true},
                 {{0, 0, -1.0f}, true},  {{0.8f, 0.7f, 0}, false}, {{0, 0, 0}, true},
                 {{0.6f, 0, 0.8f}, true}};
    for (const auto& c : cases) {
        // MoveTo is not called again: the mover has to read the target's current position.
        target.transform().SetPosition(c.offset);
        EXPECT_EQ(mover.IsTargetReached(), c.reached)
            << c.offset.x << ", " << c.offset.y << ", " << c.offset.z;
    }
}

// A monster standing on its point.
class BaseStrikes : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // The monster stands 0.5 from the point, inside the reach of 1, so its time gathers from
        // the start.
        point = &Point({30, 0, 0});
        monster = Monster({30, 0, 0.5f}, {point});
    }

    // Frames until the march's gathered time drops back to 0, which a strike does.
    int FramesToStrike(int limit = 400) {
        // Compares each frame with the one before, as the time only falls when a strike resets it.
        // The result counts frames from the call, so calling again straight after a strike
        // measures one full interval. It is -1 if no strike comes within the limit.
        float before = monster.march->ElapsedTime();
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            if (monster.march->ElapsedTime() < before) {
                return frame;
            }
            before = monster.march->ElapsedTime();
        }
        return -1;
    }

    TargetPoint* point = nullptr;
    level::Monster monster;
};

TEST_F(BaseStrikes, TheFirstStrikeComesAfterTheCooldownHasGatheredAtThePoint) {
    // 1.4 s of frames gathered, and the strike in the frame after.
    const int expected = static_cast<int>(Zombie().cooldown / FrameTime + 0.5f) + 1;
    EXPECT_NEAR(FramesToStrike(), expected, 1);
    EXPECT_NEAR(FramesToStrike(), expected, 1);
}

TEST_F(BaseStrikes, NothingGathersOnTheWayThere) {
    // Moved before the first step, so that no time is gathered at the point. One second of walking
    // does not cover the 20 units.
    monster.root->transform().SetPosition({30, 0, 20});
    Step(60);
    EXPECT_EQ(monster.march->ElapsedTime(), 0.0f);
}

TEST_F(BaseStrikes, TheMarchCooldownIsKeptAcrossAChase) {
    Step(31);
    const float gathered = monster.march->ElapsedTime();
    ASSERT_NEAR(gathered, 0.5f, 0.02f);
    PutFigure({30, 0, 3});
    Step(3);
    ASSERT_TRUE(In<ChaseState>(monster));
    PutFigure({30, 0, 30});  // out of the volume: back to the march
    // The chase has walked it off, so it is put back within reach of its point to go on gathering.
    monster.root->transform().SetPosition({30, 0, 0.5f});
    Step(3);
    ASSERT_TRUE(In<MoveToBaseState>(monster));
    // Not reset by the chase, and grown by no more than the few frames spent back at the point.
    EXPECT_GE(monster.march->ElapsedTime(), gathered);
    EXPECT_LT(monster.march->ElapsedTime(), gathered + 0.1f);
}

TEST_F(BaseStrikes, TheAttackStateStrikesAtOnceAndTheBlowLandsAtItsHitMoment) {
    // One second is short of the 1.4 s cooldown, so the march makes no strike sound that would
    // spoil the count of 1 below.
    Step(60);  // whatever the march had gathered does not matter
    PutFigure({30, 0, 1.0f});
    Step(2);
    ASSERT_TRUE(In<AttackPlayerState>(monster));
    Step();  // its first frame
    EXPECT_EQ(monster.strike->ElapsedTime(), 0.0f);
    const int before = figure.health->Current;
    // Long enough for the hit moment to arrive and shorter than the cooldown, so exactly one blow
    // can land.
    StepSeconds(0.45f);
    EXPECT_EQ(figure.health->Current, before - Zombie().damage);
    EXPECT_EQ(StrikeSounds(), 1);
}

}  // namespace monsters_test
