/*
 * Plays the shipped level and checks that the invariant checker stays silent while the game is
 * sound and reports the right break once a rule is violated. The fixture builds the level scene
 * first and then a checker on its engine; tests step the game, call Check, and compare the
 * returned breaks with the error lines in the engine's log. A parameterised test violates one rule
 * at a time through a small function that reaches into the fixture. Whether a frame is stepped
 * between a change and the check matters, because the game may act on the changed state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/check/Invariants.h"
#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/PlayerData.h"
#include "fields/MineLogic.h"
#include "level/LevelLoader.h"
#include "loot/Inventory.h"
#include "loot/LootFactory.h"
#include "loot/LootItem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "support/LevelScene.h"
#include "ui/windows/WindowBase.h"
#include "ui/windows/Windows.h"
#include "weapons/TurretAmmoStorage.h"

namespace {

using platform::Vec3;

// The using declarations make inherited members public, because the functions in the table further
// down are not members of this class and could not reach them otherwise.
class Invariants : public testing_support::LevelSceneTest {
public:
    // for the cases that break an invariant
    using EngineTest::engine;
    using EngineTest::scene;
    using EngineTest::Step;
    using LevelSceneTest::data;
    using LevelSceneTest::player;
    // Gives the first banknote that nobody has picked up, or null if there is none. The table
    // entries use the result without a test, so they rely on money still lying in the level after
    // its first frame.
    Scripts::Loot::LootItem* LyingBanknote() {
        for (auto* item : scene().FindObjectsOfType<Scripts::Loot::LootItem>()) {
            if (item->Type == Scripts::Loot::LootType::Money && !item->IsPicked) {
                return item;
            }
        }
        return nullptr;
    }

protected:
    void SetUp() override {
        // The base must come first: it sets up the engine that the checker is given.
        LevelSceneTest::SetUp();
        checker.emplace(engine(), level::BuiltinLevel().world.bounds);
    }
    // The breaks found after one more frame.
    std::vector<app::InvariantBreak> Checked() {
        Step();
        return checker->Check();
    }
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const auto& line : engine_->log().Lines()) {
            if (line.level == platform::LogLevel::Error) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }

    // Optional because it can be built only once SetUp has an engine. Each test gets a fresh one,
    // so report counts start at zero.
    std::optional<app::InvariantChecker> checker;
};

TEST_F(Invariants, APlayedLevelKeepsThemAll) {
    // The start money lies in the base: carried in, banked, paid into the first turret field.
    for (int frame = 0; frame < 600; ++frame) {
        const auto breaks = Checked();
        // The message reads the first break, which is fine because it is evaluated only when the
        // list is not empty.
        ASSERT_TRUE(breaks.empty()) << breaks.front().invariant << ": " << breaks.front().values;
    }
    EXPECT_EQ(checker->Reported(), 0u);
}

// One invariant broken on purpose, and a part of what its report says.
struct BrokenOnPurpose {
    // The name must match exactly, while the values need only occur somewhere in the logged line.
    const char* invariant;
    const char* values;
    std::function<void(Invariants&)> breakIt;
};

class EachInvariant : public Invariants, public ::testing::WithParamInterface<BrokenOnPurpose> {};

TEST_P(EachInvariant, BrokenOnPurposeIsReportedByNameFrameAndValues) {
    ExpectErrors();
    const BrokenOnPurpose& c = GetParam();
    // Shows that the level is sound beforehand, so whatever is found later comes from the change.
    ASSERT_TRUE(Checked().empty());
    c.breakIt(*this);
    // Checked right after the change, before the game could mend it.
    const std::uint64_t frame = engine().time().FrameCount();
    const auto breaks = checker->Check();
    ASSERT_FALSE(breaks.empty());
    EXPECT_EQ(breaks.front().invariant, c.invariant);
    const std::vector<std::string> errors = ErrorLines();
    // Exactly one error is wanted, so a change that set off a second report would fail here.
    ASSERT_EQ(errors.size(), 1u);
    const std::string start = "Invariant \"" + std::string(c.invariant) + "\" broken at frame " +
                              std::to_string(frame) + ": ";
    EXPECT_EQ(errors.front().rfind(start, 0), 0u) << errors.front();
    EXPECT_NE(errors.front().find(c.values), std::string::npos) << errors.front();
}

// Each entry changes the state behind the game's back. Coins added straight to the wallet, for
// instance, are neither banked nor rewarded, so the ledger comes to 0 while the wallet holds 7.
INSTANTIATE_TEST_SUITE_P(
    Invariants, EachInvariant,
    ::testing::Values(
        BrokenOnPurpose{"coin ledger",
                        "start 0 + banked 0 + rewarded 0 - spent 0 = 0, the wallet holds 7",
                        [](Invariants& t) { t.data->ChangeCoins(7); }},
        BrokenOnPurpose{"banknotes", "banknotes worth 1 have left the scene, 0 coins were banked",
                        [](Invariants& t) {
                            // Removes a note without banking it, so a worth of 1 is gone against 0
                            // coins banked.
                            t.scene().Destroy(t.LyingBanknote()->gameObject());
                            t.Step();  // gone at the end of the frame
                        }},
        BrokenOnPurpose{"gem ledger",
                        "the wallet: start 0 + mined 0 (the mines delivered 0) + rewarded 0",
                        [](Invariants& t) { t.data->ChangeGems(3); }},
        BrokenOnPurpose{"loot factory", "count 1 of at most 100, factory-made loot alive 0",
                        [](Invariants&) {
                            // A factory place taken by something that is no loot.
                            static const platform::Template stone("Stone",
                                                                  [](platform::GameObject&) {});
                            Scripts::Infrastructure::AllServices::Instance()
                                .Find<Scripts::Loot::LootFactory>()
                                ->Spawn(stone, Vec3{0.0f});
                        }},
        BrokenOnPurpose{"single objects", "the player data: 2 in the scene, one expected",
                        [](Invariants& t) {
                            t.scene().CreateObject("Second Wallet").AddComponent<PlayerData>();
                        }},
        BrokenOnPurpose{"actors in the world",
                        "the figure Player: below the ground at (0.00, -3.00, 0.00)",
                        [](Invariants& t) {
                            t.player->transform().SetPosition({0.0f, -3.0f, 0.0f});
                        }},
        BrokenOnPurpose{"actors in the world", "outside the world at (900.00, 0.20, 5.00)",
                        [](Invariants& t) {
                            t.LyingBanknote()->transform().SetPosition({900.0f, 0.2f, 5.0f});
                        }},
        BrokenOnPurpose{"health", "Player: 130 of 100",
                        [](Invariants& t) {
                            t.player->GetComponent<Scripts::Characters::Health>()->Current = 130;
                        }},
        BrokenOnPurpose{"stacks", "Player: 1 items of at most 0, 0 not Money",
                        [](Invariants& t) {
                            // The note is of the right kind, which the report confirms with 0 not
                            // Money. It is the limit of 0 that makes one item too many.
                            auto* stack = t.player->GetComponent<Scripts::Loot::Inventory>();
                            stack->PortableObjects.emplace_back(t.LyingBanknote());
                            stack->MaxCount = 0;
                        }},
        BrokenOnPurpose{"time scale",
                        "0, set by a test, with no window open and no advertisement on screen",
                        [](Invariants& t) { t.engine().time().SetTimeScale(0.0f, "a test"); }},
        BrokenOnPurpose{"time scale", "4.00, set by a test, is not between 0 and 1",
                        [](Invariants& t) { t.engine().time().SetTimeScale(4.0f, "a test"); }},
        BrokenOnPurpose{"windows", "shown after its close finished",
                        [](Invariants& t) {
                            // Activates the window's object directly instead of opening the
                            // window, so it is visible while its own state says closed.
                            t.scene()
                                .FindObjectOfType<Windows>()
                                ->Find(WindowId::GunShop)
                                ->gameObject()
                                .SetActive(true);
                        }}),
    [](const ::testing::TestParamInfo<BrokenOnPurpose>& info) {
        // Test names may not contain spaces. The index keeps entries for the same invariant apart,
        // as in actors_in_the_world_5 and actors_in_the_world_6.
        std::string name = info.param.invariant;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name + "_" + std::to_string(info.index);
    });

TEST_F(Invariants, AMineThatLosesAGemBreaksTheGemLedger) {
    ExpectErrors();
    MineLogic* mine = scene().FindObjectOfType<MineLogic>();
    ASSERT_NE(mine, nullptr);
    mine->ActivateMine();
    // Waits for the first gem but gives up after 1800 frames, so a mine that makes nothing fails
    // the next check instead of hanging the test.
    for (int frame = 0; frame < 60 * 30 && mine->GemsInStock() == 0; ++frame) {
        ASSERT_TRUE(Checked().empty());
    }
    ASSERT_EQ(mine->GemsInStock(), 1);
    // The gem vanishes without being delivered. One was made, but delivered, stock and air now add
    // up to 0.
    scene().Destroy(*mine->StockGems().front());
    const auto breaks = Checked();
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks.front().invariant, "gem ledger");
    EXPECT_EQ(breaks.front().values, "made 1, delivered 0 + in the stock 0 + in the air 0");
}

TEST_F(Invariants, ABreakIsReportedWhenItBeginsAndAgainOnlyAfterItMended) {
    ExpectErrors();
    data->ChangeCoins(5);
    // An ongoing break is returned by each call, but it is logged just once, when it begins.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(checker->Check().size(), 1u);
    }
    EXPECT_EQ(ErrorLines().size(), 1u);
    data->ChangeCoins(-5);
    EXPECT_TRUE(checker->Check().empty());
    data->ChangeCoins(5);
    EXPECT_EQ(checker->Check().size(), 1u);
    EXPECT_EQ(ErrorLines().size(), 2u);

    // A game that keeps breaking it says so a limited number of times.
    for (int i = 0; i < 2 * app::InvariantChecker::MaxReportsPerInvariant; ++i) {
        data->ChangeCoins(i % 2 == 0 ? -5 : 5);
        checker->Check();
    }
    EXPECT_EQ(ErrorLines().size(),
              static_cast<std::size_t>(app::InvariantChecker::MaxReportsPerInvariant));
    // The last permitted report says so, which tells a reader of the log that later silence does
    // not mean the break is gone.
    EXPECT_NE(ErrorLines().back().find("(its last report in this run)"), std::string::npos);
}

// A turret takes all the ammunition the figure unloads, more than its storage's capacity too;
// what lies on it must still be of one kind.
TEST_F(Invariants, ATurretsStorageMayHoldMoreThanItsCapacityButOfOneKind) {
    ExpectErrors();
    auto* magazine = scene().FindObjectOfType<Scripts::Weapons::TurretAmmoStorage>(true);
    ASSERT_NE(magazine, nullptr);
    // Activates the storage's object and each parent up to the root, so that the storage counts as
    // part of the running scene.
    for (platform::Transform* at = &magazine->transform(); at != nullptr; at = at->parent()) {
        at->gameObject().SetActive(true);
    }
    Scripts::Loot::Inventory& storage = *magazine->Storage;
    // A capacity of 1 lets two items exceed it.
    storage.MaxCount = 1;
    storage.CurrentItemType = Scripts::Loot::LootType::Ammo;
    std::vector<Scripts::Loot::LootItem*> banknotes;
    for (auto* item : scene().FindObjectsOfType<Scripts::Loot::LootItem>()) {
        if (item->Type == Scripts::Loot::LootType::Money && !item->IsPicked) {
            banknotes.push_back(item);
        }
    }
    ASSERT_GE(banknotes.size(), 2u);
    // Keeps the stack breaks alone, as banknotes turned into ammunition may upset other invariants
    // too. No frame is stepped, so the game cannot move the items in between.
    const auto stacks = [&] {
        std::vector<std::string> found;
        for (const auto& broken : checker->Check()) {
            if (broken.invariant == "stacks") {
                found.push_back(broken.subject + ": " + broken.values);
            }
        }
        return found;
    };
    for (auto* banknote : {banknotes[0], banknotes[1]}) {
        banknote->Type = Scripts::Loot::LootType::Ammo;
        storage.PortableObjects.emplace_back(banknote);
    }
    EXPECT_TRUE(stacks().empty());
    // Two items on a capacity of 1 were accepted a moment ago, so the report that follows is
    // caused by the one item of another kind.
    banknotes[1]->Type = Scripts::Loot::LootType::Money;
    EXPECT_EQ(stacks(), std::vector<std::string>{"Storage: 2 items of at most 1, 1 not Ammo"});
}

}  // namespace
