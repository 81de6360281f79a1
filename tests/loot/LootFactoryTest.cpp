/*
 * Checks how the loot factory counts its places: a spawn takes one, a release or destruction gives
 * it back, and a full factory refuses. Deaths drive most of the tests, since a monster's death
 * spawns banknotes and the figure's death inside the base empties its stack. Counts are often read
 * straight after the damage call, so drops and banking on death must happen within that call,
 * while checks on scene objects mostly step first.
 */
#include <gtest/gtest.h>

#include <string>
#include "LootScene.h"

#include "level/LevelLoader.h"
#include "level/MonsterTemplates.h"
#include "loot/AbsorbMoney.h"
#include "platform/ui/Text.h"
#include "ui/hud/HealthBar.h"

using namespace Scripts::Loot;

class LootFactoryTest : public testing_support::LootTest {
protected:
    // Fills the factory until `places` are left.
    std::vector<platform::GameObject*> FillLeaving(int places) {
        std::vector<platform::GameObject*> made;
        while (Factory().Spawned() < Factory().Maximum() - places) {
            made.push_back(Factory().Spawn(level::BanknoteTemplate(), {30.0f, 0.0f, 30.0f}));
        }
        return made;
    }
    // Deals exactly the remaining health and counts without a step in between, so only this
    // death's drops are included.
    int DropsOf(Monster& monster) {
        const int before = Factory().Spawned();
        monster.health->TakeDamage(monster.health->Current);
        return Factory().Spawned() - before;
    }
};

TEST_F(LootFactoryTest, DropsWhatTheRoomAllowsAndBankingOneMakesRoomAgain) {
    ASSERT_EQ(Factory().Maximum(), 100);
    struct Case {
        int placesLeft;
        int count;
        int dropped;
    };
    // The cases share one factory and must run with falling room, as filling never removes
    // anything. The count goes from 90 to 93, is filled to 98 and ends at 100, and the last
    // monster finds no place.
    for (const Case c : {Case{10, 3, 3}, Case{2, 3, 2}, Case{0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.placesLeft << " places, count " << c.count);
        FillLeaving(c.placesLeft);
        Monster monster = MakeMonster({3.0f, 0.0f, 3.0f}, c.count);
        EXPECT_EQ(DropsOf(monster), c.dropped);
        EXPECT_EQ(Factory().Spawned(), Factory().Maximum() - c.placesLeft + c.dropped);
    }
    // Full: a banked banknote gives its place back, and the next death drops again.
    ASSERT_FALSE(Factory().IsCanSpawn());
    // Everything lying here came from the factory, so whichever item is released frees a place.
    auto* made = scene().FindObjectsOfType<LootItem>().back();
    Factory().Release(made->gameObject());
    Monster next = MakeMonster({3.0f, 0.0f, 3.0f}, 2);
    // One free place caps a drop of two at one.
    EXPECT_EQ(DropsOf(next), 1);
    // Four deaths count, including the one that dropped nothing.
    EXPECT_EQ(Factory().MonstersKilled(), 4);
}

TEST_F(LootFactoryTest, AFullFactoryMakesNothingUntilAPlaceComesBack) {
    const std::vector<platform::GameObject*> made = FillLeaving(0);
    ASSERT_EQ(Factory().Spawned(), Factory().Maximum());
    const std::size_t objects = scene().FindObjectsOfType<LootItem>().size();
    EXPECT_FALSE(Factory().IsCanSpawn());
    EXPECT_EQ(Factory().Spawn(level::BanknoteTemplate(), {5.0f, 0.0f, 5.0f}), nullptr);
    EXPECT_EQ(scene().FindObjectsOfType<LootItem>().size(), objects) << "nothing made";
    EXPECT_EQ(Factory().Spawned(), Factory().Maximum());
    // A place comes back on release, and also when a made object is gone another way.
    Factory().Release(*made[0]);
    scene().Destroy(*made[1]);
    Step();
    // Checked after a step, so that the plain destruction has taken effect too. The count is 98,
    // so two spawns succeed and the third is refused.
    EXPECT_EQ(Factory().Spawned(), Factory().Maximum() - 2);
    EXPECT_NE(Factory().Spawn(level::BanknoteTemplate(), {5.0f, 0.0f, 5.0f}), nullptr);
    EXPECT_NE(Factory().Spawn(level::BanknoteTemplate(), {5.0f, 0.0f, 5.0f}), nullptr);
    EXPECT_EQ(Factory().Spawn(level::BanknoteTemplate(), {5.0f, 0.0f, 5.0f}), nullptr);
    EXPECT_EQ(Factory().Spawned(), Factory().Maximum());
}

TEST_F(LootFactoryTest, ARepeatedDeathReportDropsOnlyOnce) {
    Monster monster = MakeMonster({3.0f, 0.0f, 3.0f}, 2);
    // Equals the monster's full health of 20, so this hit alone kills it.
    monster.health->TakeDamage(20);
    // More pellets land on the body in the same step: each reports 0 again.
    monster.health->TakeDamage(5);
    monster.health->TakeDamage(5);
    EXPECT_EQ(Factory().Spawned(), 2);
    EXPECT_EQ(Factory().MonstersKilled(), 1);
    Step();
    EXPECT_EQ(LooseBanknotes().size(), 2u);
}

TEST_F(LootFactoryTest, ReleasingWhatTheFactoryDidNotMakeLeavesItsCount) {
    platform::GameObject* made = Factory().Spawn(level::BanknoteTemplate(), {5.0f, 0.0f, 5.0f});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().rotation(), platform::QuatIdentity);
    int released = 0;
    auto subscription =
        Factory().ObjectReleased.Subscribe([&](platform::GameObject&) { ++released; });
    // The start money and ammunition are cloned directly.
    Factory().Release(Banknote({6.0f, 0.2f, 6.0f}).gameObject());
    Factory().Release(Ammo({7.0f, 0.2f, 7.0f}).gameObject());
    EXPECT_EQ(Factory().Spawned(), 1);
    Factory().Release(*made);
    // Released twice (already being destroyed): nothing more.
    Factory().Release(*made);
    EXPECT_EQ(Factory().Spawned(), 0);
    // The event fires for each call, even for foreign or already released objects: two foreign
    // items plus the same note twice make four. Listeners cannot take it as a count of freed
    // places.
    EXPECT_EQ(released, 4);
    Step();
    EXPECT_TRUE(LooseBanknotes().empty());
}

TEST_F(LootFactoryTest, ADeathInsideTheBaseBanksTheStackInsteadOfDroppingIt) {
    for (int i = 0; i < 4; ++i) {
        // Spawned through the factory rather than with the Banknote helper, so that the places
        // given back can be seen in the count.
        Stack().Pickup(*Factory()
                            .Spawn(level::BanknoteTemplate(), figure.root->transform().position())
                            ->GetComponent<LootItem>());
    }
    Scripts::Infrastructure::GameState::State().SetIsSafe(true);
    figure.health->TakeDamage(figure.health->Current);
    // No step has run since the death, so the coins are credited at once, not note by note after a
    // flight as in ordinary banking.
    EXPECT_EQ(figure.data->Coins(), 4);
    EXPECT_EQ(figure.absorbMoney->CoinsBanked(), 4);
    EXPECT_EQ(Factory().Spawned(), 0) << "the places came back";
    EXPECT_EQ(Stack().Count(), 0);
    Step();
    EXPECT_TRUE(LooseBanknotes().empty());
}

TEST_F(LootFactoryTest, ADeathInsideTheBaseDestroysCarriedAmmunition) {
    for (int i = 0; i < 3; ++i) {
        Stack().Pickup(Ammo(figure.root->transform().position()));
    }
    Scripts::Infrastructure::GameState::State().SetIsSafe(true);
    figure.health->TakeDamage(figure.health->Current);
    EXPECT_EQ(figure.data->Coins(), 0);
    EXPECT_EQ(Stack().Count(), 0);
    // The search below does not skip objects that are being destroyed, so a step must remove them
    // first.
    Step();
    EXPECT_TRUE(scene().FindObjectsOfType<LootItem>().empty());
}

TEST_F(LootFactoryTest, EachMonsterKindDropsItsBanknotesAndShowsItsHealth) {
    const level::LevelData level = level::BuiltinLevel();
    struct Case {
        const char* kind;
        int banknotes;
    };
    // These numbers must match the built-in level data; changing a kind's drop there means
    // changing it here.
    for (const Case c : {Case{"Zombie", 2}, Case{"Brute", 5}, Case{"Runner", 3}}) {
        SCOPED_TRACE(c.kind);
        const level::MonsterKindData* kind = level.Monster(c.kind);
        ASSERT_NE(kind, nullptr);
        platform::GameObject& monster =
            scene().Clone(level::MonsterTemplate(*kind, level.monsterParts),
                          platform::Vec3{20.0f, 0.0f, 20.0f}, platform::QuatIdentity);
        Step();
        auto* bar = monster.GetComponentInChildren<Scripts::UI::HealthBar>(true);
        ASSERT_NE(bar, nullptr);
        auto* health = monster.GetComponent<Scripts::Characters::Health>();
        // The kind's health must be above 5, so that this hit only wounds and the label can be
        // read before the death.
        health->TakeDamage(5);
        EXPECT_TRUE(bar->IsShown());
        EXPECT_EQ(bar->Label->text(),
                  std::to_string(kind->health - 5) + " / " + std::to_string(kind->health));
        // Notes of earlier kinds still hold their places, so each kind is measured from its own
        // start: 0 to 2, 2 to 7, then 7 to 10.
        const int before = Factory().Spawned();
        health->TakeDamage(health->Current);
        // A hit on the dead body must not add a second drop.
        health->TakeDamage(1);
        EXPECT_EQ(Factory().Spawned() - before, c.banknotes);
    }
}
