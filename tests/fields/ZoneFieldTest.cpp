/*
 * Tests a zone field that is paid in gems once its filler has filled, and what paying it off sets
 * in motion: the barrier goes and the spawners of that zone wake. The fixture builds a small level
 * around one field, with sleeping spawners in two zones so that waking the wrong one would be
 * noticed. The tests follow a payment over two visits, a visit broken off during the filling, and
 * a death in the middle of paying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/Health.h"
#include "core/EnemysHolder.h"
#include "core/PlayerData.h"
#include "fields/ActionFieldNewZone.h"
#include "level/LevelLoader.h"
#include "level/MonsterStuff.h"
#include "level/MonsterTemplates.h"
#include "level/Zones.h"
#include "monsters/EnemyMonsterUnlock.h"
#include "monsters/MonsterSpawner.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FigureScene.h"

using platform::GameObject;
using platform::Vec3;

namespace {

constexpr Vec3 OnField{5.0f, 0.0f, 0.0f};
constexpr Vec3 Away{0.0f, 0.0f, -4.0f};
constexpr float Cooldown = 7.0f;  // seconds between spawns

}  // namespace

// One zone field (10 gems, 1.5 s filling) in front of zone 2, whose two spawners wait
// switched off; zone 3's spawner must sleep through it.
class ZoneFieldPayment : public testing_support::FigureTest {
protected:
    // Starts from the built-in level for its monsters and replaces the zone fields and barriers
    // with one of each. The spawners must exist and be listed under their zones before BuildZones,
    // which receives that list.
    void SetUp() override {
        FigureTest::SetUp();
        level::LevelData data = level::BuiltinLevel();
        data.zoneFields = {{"Zone field 2", {OnField.x, OnField.z}, 10, 1.5f, 1, 2}};
        data.barriers = {{"Barrier 2", 2, {{8.0f, -5.0f}, {8.0f, 5.0f}}}};
        platform::Scene::ConstructionScope scope(scene());
        level::ConfigureNavigation(scene().System<platform::Navigation>(), data);
        const level::MonsterKindData& brute = *data.Monster("Brute");
        const platform::Template monster = level::MonsterTemplate(brute, data.monsterParts);
        level::MonsterStuff monsters;
        for (int zone : {2, 3}) {
            // Names put together piece by piece: GCC 12 warns falsely on chained concatenation.
            const std::string number = std::to_string(zone);
            GameObject& parent = scene().CreateObject("Zone " + number + " Monsters");
            monsters.zones.push_back({zone, &parent, {}});
            // Zone 2 gets S20 and S21 at x 20 and 24, zone 3 only S30. Their z is ten times the
            // zone number, 20 and 30.
            for (int i = 0; i < (zone == 2 ? 2 : 1); ++i) {
                const std::string spawnerName = "S" + number + static_cast<char>('0' + i);
                auto& spawner = level::BuildSpawner(scene(), parent, spawnerName,
                                                    {20.0f + 4.0f * i, 0.0f, 10.0f * zone}, monster,
                                                    Cooldown, 2);
                // Switched off before the first frame, so no cooldown runs until the zone is
                // opened.
                spawner.gameObject().SetActive(false);
                (zone == 2 ? zone2 : zone3).push_back(&spawner);
                monsters.zones.back().spawners.push_back(&spawner);
            }
        }
        zone = level::BuildZones(scene(), data, monsters).front();
        gemsChanged = figure.data->GemsChanged.Subscribe([this] { ++gemEvents; });
    }

    // Sets the balance by adding the difference, which also raises GemsChanged.
    void GiveGems(int gems) { figure.data->ChangeGems(gems - figure.data->Gems()); }
    void MoveFigure(const Vec3& to) {
        figure.root->transform().SetPosition(to);
        Step(2);
    }
    // Looks at the whole hierarchy, so a spawner under a switched-off parent counts as asleep even
    // if it is on itself.
    [[nodiscard]] int Awake(const std::vector<Scripts::Monster::MonsterSpawner*>& spawners) const {
        int awake = 0;
        for (const auto* spawner : spawners) {
            awake += spawner->gameObject().activeInHierarchy();
        }
        return awake;
    }

    level::ZoneField zone;
    std::vector<Scripts::Monster::MonsterSpawner*> zone2;
    std::vector<Scripts::Monster::MonsterSpawner*> zone3;
    int gemEvents = 0;
    platform::Subscription gemsChanged;
};

TEST_F(ZoneFieldPayment, TooFewGemsStopsThenTheNextVisitPaysOffAndWakesThatZoneOnly) {
    GiveGems(6);
    figure.data->ChangeCoins(30);
    gemEvents = 0;
    MoveFigure(OnField);
    // With the two frames of the move this is still under the 1.5 s of filling.
    StepSeconds(1.3f);
    EXPECT_EQ(figure.data->Gems(), 6) << "nothing is paid while the filler fills";
    EXPECT_TRUE(zone.filler->gameObject().activeSelf());
    // Now about 0.4 s past the filling, time enough for all 6 gems: the cost falls from 10 to 4.
    StepSeconds(0.6f);
    EXPECT_EQ(figure.data->Gems(), 0);
    EXPECT_EQ(zone.payment->Cost(), 4);
    EXPECT_EQ(zone.label->text(), "4");
    EXPECT_FALSE(zone.filler->gameObject().activeSelf());
    EXPECT_TRUE(zone.barrier->activeSelf());
    EXPECT_TRUE(zone.payment->HasVisit()) << "stalled until the figure steps off";

    MoveFigure(Away);
    EXPECT_FALSE(zone.payment->HasVisit());
    // Only 4 of these 9 are needed, so 5 must be left.
    GiveGems(9);
    MoveFigure(OnField);
    // Frame by frame: the barrier goes in the very frame that the spawners wake.
    int frames = 0;
    // Checks before every frame that a standing barrier means sleeping spawners. The limit of 300
    // frames ends the loop if the barrier never goes.
    while (zone.barrier->activeSelf() && frames < 300) {
        EXPECT_EQ(Awake(zone2), 0);
        Step();
        ++frames;
    }
    EXPECT_FALSE(zone.barrier->activeSelf());
    EXPECT_EQ(Awake(zone2), 2);
    EXPECT_EQ(Awake(zone3), 0);
    EXPECT_TRUE(zone.payment->isSold);
    EXPECT_FALSE(zone.field->activeSelf()) << "a sold zone field hides itself";
    EXPECT_EQ(figure.data->Gems(), 5) << "exactly the cost, over both visits";
    EXPECT_EQ(gemEvents, 6 + 4 + 2) << "one GemsChanged per gem paid, plus the two top-ups";
    EXPECT_EQ(figure.data->Coins(), 30) << "coins are never touched";

    // The woken spawners start their cooldown now, not at the start of the level.
    StepSeconds(Cooldown - 0.5f);
    EXPECT_TRUE(Scripts::Infrastructure::EnemysHolder::EnemyList().empty());
    StepSeconds(1.0f);
    EXPECT_EQ(Scripts::Infrastructure::EnemysHolder::EnemyList().size(), 2u);

    MoveFigure(Away);
    MoveFigure(OnField);
    StepSeconds(2.0f);
    EXPECT_EQ(figure.data->Gems(), 5) << "a sold field never takes again";
}

TEST_F(ZoneFieldPayment, LeavingDuringTheFillingPaysNothingAndEmptiesTheFiller) {
    GiveGems(20);
    MoveFigure(OnField);
    // Two thirds of the filling, so the filler must stand above one half.
    StepSeconds(1.0f);
    EXPECT_GT(zone.filler->fillAmount(), 0.5f);
    MoveFigure(Away);
    EXPECT_EQ(figure.data->Gems(), 20);
    EXPECT_FLOAT_EQ(zone.filler->fillAmount(), 0.0f);
    EXPECT_FALSE(zone.filler->gameObject().activeSelf());
    // The next visit fills from empty again.
    MoveFigure(OnField);
    // If the first visit's second still counted, 2 s would have passed and gems would be gone by
    // now.
    StepSeconds(1.0f);
    EXPECT_EQ(figure.data->Gems(), 20);
    // 2 s into this visit: 1.5 s of filling, then half a second in which all 10 gems are paid.
    StepSeconds(1.0f);
    EXPECT_EQ(figure.data->Gems(), 10);
    EXPECT_FALSE(zone.barrier->activeSelf());
}

TEST_F(ZoneFieldPayment, DyingOnTheFieldEndsThePaymentAndTakesNothingMore) {
    GiveGems(8);
    MoveFigure(OnField);
    StepSeconds(1.5f + 0.1f);  // the filling, then a few gems
    const int gemsAtDeath = figure.data->Gems();
    // The two assertions make sure that death comes in the middle of the payment, after the first
    // gem and before the last.
    ASSERT_LT(gemsAtDeath, 8);
    ASSERT_GT(gemsAtDeath, 0);
    // Ten times the full health, so one blow is surely enough.
    figure.health->TakeDamage(figure.health->Total * 10);
    StepSeconds(0.5f);
    EXPECT_FALSE(zone.payment->HasVisit()) << "the death reports the figure leaving";
    EXPECT_LE(gemsAtDeath - figure.data->Gems(), 1) << "at most the step under way";
    // Gems held plus gems paid in must stay 8. With 5 in the wallet, for example, the cost must be
    // 7.
    EXPECT_EQ(figure.data->Gems() + (10 - zone.payment->Cost()), 8)
        << "every gem taken is on the field, none lost or doubled";
    // Looks again much later, so a payment that resumed after the death would show. The barrier
    // stands in any case, as 8 gems cannot cover a price of 10.
    StepSeconds(5.0f);
    EXPECT_EQ(figure.data->Gems() + (10 - zone.payment->Cost()), 8);
    EXPECT_TRUE(zone.barrier->activeSelf());
}
