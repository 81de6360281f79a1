/*
 * Tests how many monsters a spawner keeps alive and when it makes them. Its timer runs in rounds,
 * and at the end of each the limit decides whether another monster appears, so a freed slot or a
 * raised limit takes effect at the next round and not at once. The limit components write that
 * same limit over time, and the unlock component wakes sleeping spawners when a zone is paid off.
 * Since the outcomes depend on elapsed time, the tests read just before and just after each
 * expected moment.
 */
#include <gtest/gtest.h>

#include "core/EnemysHolder.h"
#include "level/MonsterStuff.h"
#include "monsters/ChangeLimitOfMonster.h"
#include "monsters/ChangeLimitOfMonsterCurve.h"
#include "monsters/EnemyMonsterUnlock.h"
#include "monsters/MonsterFixture.h"
#include "monsters/MonsterSpawner.h"
#include "monsters/Timer.h"
#include "platform/animation/AnimationCurve.h"

namespace monsters_test {

using Scripts::Infrastructure::EnemysHolder;
using Scripts::Monster::MonsterSpawner;

class Spawning : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // Registered before any spawner is built, so that the monsters it makes have a point to
        // march on.
        RegisterPoints({&Point({40, 0, -40})});
        // Held in a member so that removals are counted through the whole test.
        removed = EnemysHolder::Enemys().Removed.Subscribe([this] { ++removals; });
    }

    MonsterSpawner& Spawner(float cooldown, int limit, bool active = true) {
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& parent = scene().CreateObject("Spawners");
        // Set before the spawner is built under it, so an inactive one never gets to start its
        // cooldown.
        parent.SetActive(active);
        return level::BuildSpawner(scene(), parent, "Spawner", {40, 0, 40},
                                   level::MonsterTemplate(Zombie(), Level().monsterParts), cooldown,
                                   limit);
    }

    // The spawner's live monsters, by their state machines.
    static std::vector<Scripts::Monster::AI::StateMachine*> Alive(MonsterSpawner& spawner) {
        return spawner.gameObject().GetComponentsInChildren<Scripts::Monster::AI::StateMachine>(
            true);
    }

    // A spawner whose cooldown never ends here: only the limit components write to it.
    MonsterSpawner& Bare() { return Spawner(1e9f, 10); }

    platform::Subscription removed;
    int removals = 0;
};

TEST_F(Spawning, ACooldownOfThreeAndALimitOfTwoSpawnAtThreeAndSixThenWaitForADeath) {
    MonsterSpawner& spawner = Spawner(3.0f, 2);
    // Takes a moment on the engine's clock, not a duration, and steps only the difference: after
    // 2.9, asking for 3.1 runs 0.2 s. The moments must therefore be passed in rising order.
    const auto aliveAt = [&](float seconds) {
        StepSeconds(seconds - static_cast<float>(engine().time().Now()));
        return spawner.SpawnedMonsters();
    };
    EXPECT_EQ(aliveAt(2.9f), 0);
    EXPECT_EQ(aliveAt(3.1f), 1);
    EXPECT_EQ(aliveAt(5.9f), 1);
    // A little more slack than at 3.1, because each round lasts whole frames and the ends drift
    // later.
    EXPECT_EQ(aliveAt(6.15f), 2);
    // The round that ended near 9.1 s found two alive and made none.
    EXPECT_EQ(aliveAt(10.0f), 2);
    ASSERT_EQ(EnemysHolder::EnemyList().size(), 2u);
    const auto monsters = Alive(spawner);
    ASSERT_EQ(monsters.size(), 2u);
    EXPECT_EQ(monsters[0]->gameObject().transform().parent(), &spawner.transform());
    EXPECT_FALSE(monsters[0]->GetComponent<Scripts::Monster::Eyes>()->Base.empty());

    auto* health = monsters[0]->GetComponent<Scripts::Characters::Health>();
    // More than a Zombie's health of 20, so the first call already kills.
    health->TakeDamage(100);
    health->TakeDamage(100);  // reported again: the slot is freed once
    EXPECT_EQ(spawner.SpawnedMonsters(), 1);
    EXPECT_EQ(EnemysHolder::EnemyList().size(), 1u);
    EXPECT_EQ(removals, 1);
    // Not at once: at the next end of the cooldown (which ended near 9.1 s).
    EXPECT_EQ(aliveAt(12.0f), 1);
    // The next round ends between these two checks, about 3 s after the one near 9.1 s, and fills
    // the freed slot.
    EXPECT_EQ(aliveAt(12.3f), 2);
}

TEST_F(Spawning, ALimitOfZeroKeepsTheTimerCyclingWithoutSpawning) {
    MonsterSpawner& spawner = Spawner(1.0f, 0);
    StepSeconds(5.5f);
    EXPECT_EQ(spawner.SpawnedMonsters(), 0);
    EXPECT_TRUE(spawner.SpawnCooldown->IsPlaying());
    // Five rounds, each a whole number of frames long, into the sixth.
    EXPECT_NEAR(spawner.SpawnCooldown->Elapsed(), 0.45f, 0.1f);
    // No restart is needed: about 0.45 s of the sixth round has passed, and 0.6 s more ends it
    // under the new limit.
    spawner.LimitOfMonster = 1;
    StepSeconds(0.6f);
    EXPECT_EQ(spawner.SpawnedMonsters(), 1);
}

TEST_F(Spawning, TheLimitStepsOnceAfterItsDelay) {
    MonsterSpawner& spawner = Bare();
    auto& step = spawner.gameObject().AddComponent<Scripts::Monster::ChangeLimitOfMonster>();
    // Filled in before the next frame, which is when the initial limit replaces the 10 given by
    // Bare().
    step._spawner = &spawner;
    step._initLimit = 2;
    step._targetLimit = 4;
    step._timeForChanging = 120.0f;
    Step();
    EXPECT_EQ(spawner.LimitOfMonster, 2);
    // With the single frame above this makes about 119.82 s, just short of the delay. The 0.3 s
    // below carries it past 120.
    StepSeconds(119.8f);
    EXPECT_EQ(spawner.LimitOfMonster, 2);
    StepSeconds(0.3f);
    EXPECT_EQ(spawner.LimitOfMonster, 4);
    EXPECT_FALSE(step.enabled());
    spawner.LimitOfMonster = 7;  // nothing writes it any more
    Step();
    EXPECT_EQ(spawner.LimitOfMonster, 7);
}

TEST_F(Spawning, TheLimitCurveTruncatesAndADurationOfZeroTakesItsEnd) {
    // The curve is read at elapsed time over duration. At 25.5 s of 100 the line from 1 to 5 gives
    // 1 + 4 * 0.255 = 2.02, so 2; the half second extra keeps it clear of the edge where
    // truncation could give 1. A constant 2.9 also gives 2, not 3. With a duration of zero the end
    // value 5 is taken at once.
    const struct {
        const char* name;
        platform::AnimationCurve curve;
        float duration;
        float seconds;
        int limit;
        bool running;
    } cases[] = {
        {"start", platform::AnimationCurve::Linear(0, 1, 1, 5), 100.0f, 0.1f, 1, true},
        {"a quarter", platform::AnimationCurve::Linear(0, 1, 1, 5), 100.0f, 25.5f, 2, true},
        {"past the end", platform::AnimationCurve::Linear(0, 1, 1, 5), 10.0f, 10.5f, 5, false},
        {"2.9", platform::AnimationCurve::Constant(0, 1, 2.9f), 10.0f, 1.0f, 2, true},
        {"no duration", platform::AnimationCurve::Linear(0, 1, 1, 5), 0.0f, 0.1f, 5, false},
    };
    for (const auto& c : cases) {
        MonsterSpawner& spawner = Bare();
        auto& curve =
            spawner.gameObject().AddComponent<Scripts::Monster::ChangeLimitOfMonsterCurve>();
        curve._spawner = &spawner;
        // No row expects 9, so a component that never applied its curve would fail in each of
        // them.
        curve._initLimit = 9;
        curve._duration = c.duration;
        curve._curve = c.curve;
        // The rows share one engine clock, so the failure message needs the time since this row
        // began.
        const double start = engine().time().Now();
        StepSeconds(c.seconds);
        EXPECT_EQ(spawner.LimitOfMonster, c.limit) << c.name;
        EXPECT_EQ(curve.enabled(), c.running) << c.name << " at " << engine().time().Now() - start;
        // Removes this row's spawner and its curve, so that they do not run on through the later
        // rows.
        scene().Destroy(spawner.gameObject());
    }
}

// Stands in for the zone field whose purchase wakes the spawners.
class Zone : public platform::Component {
public:
    void PayOff() { Activated.Raise(); }
    platform::Event<Zone> Activated;
};

TEST_F(Spawning, PayingOffAZoneWakesAllItsSpawnersInThatFrame) {
    MonsterSpawner& first = Spawner(2.0f, 3, false);
    MonsterSpawner& second = Spawner(2.0f, 3, false);
    // The parents come on and the spawners themselves go off, with no frame stepped in between.
    // That leaves only each spawner's own switch holding it back; under an inactive parent, waking
    // it would have no effect.
    first.gameObject().transform().parent()->gameObject().SetActive(true);
    second.gameObject().transform().parent()->gameObject().SetActive(true);
    first.gameObject().SetActive(false);
    second.gameObject().SetActive(false);
    auto& zone = scene().CreateObject("Zone Field").AddComponent<Zone>();
    auto& unlock =
        scene().CreateObject("Unlock").AddComponent<Scripts::Monster::EnemyMonsterUnlock>();
    // Kept off until Zone and Spawners are both set, so that it finds them when it is switched on.
    unlock.SetEnabled(false);
    // Hands the listener to the zone's event and returns the subscription, so the unlock component
    // needs no knowledge of the zone's type. The reference stays good because the scene owns the
    // zone.
    unlock.Zone = [&zone](std::function<void()> listener) {
        return zone.Activated.Subscribe(std::move(listener));
    };
    unlock.Spawners = {&first, &second};
    unlock.SetEnabled(true);
    // Over two cooldowns long, so a spawner that counted while asleep would show here.
    StepSeconds(5.0f);
    EXPECT_EQ(first.SpawnedMonsters() + second.SpawnedMonsters(), 0);
    zone.PayOff();
    // Checked without stepping a frame: the wake-up has to happen inside the raising of the event.
    EXPECT_TRUE(first.isActiveAndEnabled());
    EXPECT_TRUE(second.isActiveAndEnabled());
    // Their cooldowns start with the wake-up.
    StepSeconds(1.9f);
    EXPECT_EQ(first.SpawnedMonsters() + second.SpawnedMonsters(), 0);
    // Brings the time since the wake-up to 2.1 s, past one cooldown and well before a second,
    // hence one monster each.
    StepSeconds(0.2f);
    EXPECT_EQ(first.SpawnedMonsters(), 1);
    EXPECT_EQ(second.SpawnedMonsters(), 1);
}

}  // namespace monsters_test
