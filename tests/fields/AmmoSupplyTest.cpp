/*
 * Moves a figure with a stack of loot between an ammunition point and a turret's pad and checks
 * what changes hands and when. The point adds items one at a time until the stack is full,
 * announcing start and end; the pad passes ammunition from the stack to the turret's storage, from
 * which the turret loads its shots. Neither deals with banknotes: the point waits until they are
 * gone and the pad leaves them. The fixture notes events with their times in one list, from which
 * tests read order and spacing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/AmmoPoint.h"
#include "level/TurretFields.h"
#include "loot/ActionAmmoTrigger.h"
#include "loot/AmmoUnloading.h"
#include "loot/Inventory.h"
#include "loot/LootItem.h"
#include "support/FigureScene.h"
#include "weapons/ShootSystem.h"

using platform::Vec3;
using Scripts::Loot::LootItem;
using Scripts::Loot::LootType;

namespace {

constexpr Vec3 PointPad{0.0f, 0.0f, 6.0f};
constexpr Vec3 TurretPad{6.0f, 0.0f, 0.0f};
// On neither pad, and 10 units from the ammunition point, so moving here ends a visit.
constexpr Vec3 Away{0.0f, 0.0f, -4.0f};

}  // namespace

class AmmoSupply : public testing_support::FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        platform::Scene::ConstructionScope scope(scene());
        level::AmmoPointData point;
        point.pad = {{PointPad.x, PointPad.z}, {2.5f, 2.5f}};
        point.takingPoint = PointPad + Vec3{0.0f, 1.5f, -1.5f};
        ammoPoint = &level::BuildAmmoPoint(scene(), point);
        turret = level::BuildTurretField(
            scene(), {"T1", {{TurretPad.x, TurretPad.z}}, 10, {6.0f, 0.2f, 2.0f}}, {});
        turret.turret->SetActive(true);
        // The subscriptions are kept in members, since locals would end with SetUp and the tests
        // could note nothing.
        started = ammoPoint->StartTaking.Subscribe([this] { Note("StartTaking"); });
        done = ammoPoint->DoneTaking.Subscribe([this] { Note("DoneTaking"); });
        added = figure.inventory->Added.Subscribe([this] { Note("Added"); });
    }

    void Note(const char* what) { events.push_back({what, engine().time().Now()}); }
    // Jumps straight to the place without walking, then runs two frames so that the pads can
    // notice the arrival or departure.
    void MoveFigure(const Vec3& to) {
        figure.root->transform().SetPosition(to);
        Step(2);
    }
    // Ammunition or banknotes put straight on the figure's stack.
    void Carry(LootType type, int count) {
        for (int i = 0; i < count; ++i) {
            platform::GameObject& object = type == LootType::Ammo
                                               ? scene().Clone(level::AmmoTemplate())
                                               : scene().CreateObject("Banknote");
            auto* item = object.GetComponent<LootItem>();
            // The bare banknote object has no LootItem and gets one here; a clone that brings its
            // own keeps it.
            if (item == nullptr) {
                item = &object.AddComponent<LootItem>();
            }
            figure.inventory->Pickup(*item);
        }
        StepSeconds(0.7f);  // their flights end
        // Forgets the Added events of this preparation, so a test's counts start from zero.
        events.clear();
    }
    std::vector<double> TimesOf(const std::string& what) const {
        std::vector<double> times;
        for (const auto& [name, at] : events) {
            if (name == what) {
                times.push_back(at);
            }
        }
        return times;
    }

    struct Noted {
        std::string name;
        double at;
    };
    Scripts::Loot::ActionAmmoTrigger* ammoPoint = nullptr;
    level::TurretField turret;
    std::vector<Noted> events;
    // Declared after events, so they are destroyed before the list their callbacks append to.
    platform::Subscription started, done, added;
};

TEST_F(AmmoSupply, FillsAnEmptyStackOfTenInTwoSecondsOneItemEachFifthOfASecond) {
    MoveFigure(PointPad);
    ASSERT_EQ(TimesOf("StartTaking").size(), 1u) << "at entry";
    StepSeconds(2.2f);
    const std::vector<double> items = TimesOf("Added");
    ASSERT_EQ(items.size(), 10u);
    const double start = TimesOf("StartTaking")[0];
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The allowance grows with the index because each wait ends on a frame and the lateness
        // adds up: the third item is due at 0.6 s give or take 0.06, the tenth at 2.0 s give or
        // take 0.2.
        EXPECT_NEAR(items[i] - start, 0.2 * static_cast<double>(i + 1), 0.02 * (i + 1)) << i;
    }
    ASSERT_EQ(TimesOf("DoneTaking").size(), 1u);
    EXPECT_EQ(events.back().name, "DoneTaking") << "right after the tenth";
    // Equal time stamps mean the end is announced in the same frame as the last item.
    EXPECT_DOUBLE_EQ(TimesOf("DoneTaking")[0], items.back());
    EXPECT_EQ(figure.inventory->Count(), 10);
    EXPECT_EQ(figure.inventory->CurrentItemType, LootType::Ammo);
}

TEST_F(AmmoSupply, LeavingEarlyKeepsTheItemsAndComingBackAddsTheRest) {
    Carry(LootType::Ammo, 4);
    MoveFigure(PointPad);
    StepSeconds(0.7f);  // items at about 0.22, 0.43 and 0.65 s
    MoveFigure(Away);
    EXPECT_EQ(figure.inventory->Count(), 7) << "3 of the 6 free places";
    StepSeconds(1.0f);
    // A second away from the point adds nothing: 4 carried and 3 taken remain 7, and no end is
    // announced.
    EXPECT_EQ(figure.inventory->Count(), 7);
    EXPECT_TRUE(TimesOf("DoneTaking").empty());
    MoveFigure(PointPad);
    StepSeconds(1.0f);
    EXPECT_EQ(figure.inventory->Count(), 10);
    // Each entry announces a start, but the end comes just once, when the stack is full.
    EXPECT_EQ(TimesOf("StartTaking").size(), 2u);
    EXPECT_EQ(TimesOf("DoneTaking").size(), 1u);

    // A full stack: both events at once, nothing made.
    events.clear();
    MoveFigure(Away);
    MoveFigure(PointPad);
    EXPECT_EQ(TimesOf("StartTaking").size(), 1u);
    EXPECT_EQ(TimesOf("DoneTaking").size(), 1u);
    StepSeconds(0.5f);
    EXPECT_EQ(figure.inventory->Count(), 10);
    // Counts the items in the whole scene: 4 carried and 6 made, so no spare one was created for
    // the full stack.
    EXPECT_EQ(scene().FindObjectsOfType<LootItem>().size(), 10u);
}

// Ammunition on top of banknotes would be banked as coins: the point waits for the banknotes to
// leave.
TEST_F(AmmoSupply, APointWaitsUntilTheBanknotesAreOffTheStack) {
    Carry(LootType::Money, 3);
    MoveFigure(PointPad);
    StepSeconds(1.0f);
    EXPECT_EQ(figure.inventory->Count(), 3);
    EXPECT_EQ(figure.inventory->CurrentItemType, LootType::Money);
    EXPECT_TRUE(TimesOf("StartTaking").empty());
    // The figure stays on the pad while its stack is emptied, so the point has to start without a
    // fresh entry.
    while (figure.inventory->HasItems()) {
        scene().Destroy(figure.inventory->Take().gameObject());  // banked
    }
    StepSeconds(2.2f);
    EXPECT_EQ(TimesOf("StartTaking").size(), 1u);
    EXPECT_EQ(figure.inventory->Count(), 10);
    EXPECT_EQ(figure.inventory->CurrentItemType, LootType::Ammo);
}

TEST_F(AmmoSupply, UnloadingTenTakesASecondAndPassesTheStoragesCapacity) {
    // Set below the ten items carried, to show that unloading does not stop at the storage's
    // limit.
    turret.storage->MaxCount = 5;
    Carry(LootType::Ammo, 10);
    int arrived = 0;
    auto subscription = turret.storage->Added.Subscribe([&] { ++arrived; });
    // Set directly and not through MoveFigure, whose two frames would run past the moment of entry
    // that is timed below.
    figure.root->transform().SetPosition(TurretPad);
    double entered = -1.0;
    double emptied = -1.0;
    // The cap of 120 frames ends the loop if the stack never empties; emptied then stays at -1 and
    // the assertion after it fails.
    for (int i = 0; i < 120 && emptied < 0.0; ++i) {
        Step();
        // Marks the first frame after the jump, provided that all ten items are still on the
        // stack.
        if (entered < 0.0 && arrived == 0 && figure.inventory->Count() == 10) {
            entered = engine().time().Now();
        }
        if (!figure.inventory->HasItems()) {
            emptied = engine().time().Now();
        }
    }
    ASSERT_GE(emptied, 0.0);
    // Ten items in about a second is one each tenth of a second, twice the pace of loading.
    EXPECT_NEAR(emptied - entered, 1.0, 0.15);
    EXPECT_EQ(arrived, 10);
    // The first item became the turret's shot at once; the other nine wait in its storage.
    EXPECT_EQ(turret.shootSystem->AmmoAmount(), 1);
    EXPECT_EQ(turret.storage->Count(), 9);
}

// Items still flying onto the figure's back when they are unloaded end on the turret's storage.
TEST_F(AmmoSupply, FreshAmmunitionUnloadedAtOnceEndsInTheTurret) {
    MoveFigure(PointPad);
    // Ends soon after the tenth item joins the stack, without the 0.7 s that Carry allows for
    // flights.
    StepSeconds(2.05f);
    ASSERT_EQ(figure.inventory->Count(), 10);
    MoveFigure(TurretPad);
    StepSeconds(2.0f);
    EXPECT_EQ(figure.inventory->Count(), 0);
    EXPECT_EQ(turret.shootSystem->AmmoAmount() + turret.storage->Count(), 10) << "none lost";
    const std::vector<LootItem*> items = scene().FindObjectsOfType<LootItem>();
    // The item loaded as a shot no longer exists as an object, which leaves nine of ten.
    EXPECT_EQ(items.size(), 9u);
    for (const LootItem* item : items) {
        // The parent shows where a flight ended: an item still bound for the figure's back would
        // hang there and not on the storage.
        EXPECT_EQ(item->transform().parent(), turret.storage->Container.get())
            << "each rests on the turret's storage";
    }
}

TEST_F(AmmoSupply, UnloadingIgnoresBanknotes) {
    Carry(LootType::Money, 3);
    MoveFigure(TurretPad);
    StepSeconds(0.5f);
    EXPECT_EQ(figure.inventory->Count(), 3);
    EXPECT_EQ(turret.storage->Count(), 0);
    // Both places are checked, because a first item accepted by mistake would go on into the
    // turret and leave the storage empty.
    EXPECT_EQ(turret.shootSystem->AmmoAmount(), 0);
}
