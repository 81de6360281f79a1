#include <gtest/gtest.h>

#include <vector>

#include "LootScene.h"
#include "loot/AbsorbMoney.h"
#include "monsters/AgentInput.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/input/Input.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"
#include "player/Player.h"

using namespace Scripts::Loot;
using Scripts::Infrastructure::GameState;

class AbsorbMoneyTest : public testing_support::LootTest {
protected:
    void SetUp() override {
        LootTest::SetUp();
        coinsChanged = figure.data->CoinsChanged.Subscribe([this] {
            // Stores the difference, not the total: coins going 0, 5, 7, 8 are logged as 5, 2, 1.
            // A test that clears the lists leaves lastCoins alone, because the coins carry over
            // too.
            credits.push_back(figure.data->Coins() - lastCoins);
            creditTimes.push_back(engine().time().Now() - entered);
            lastCoins = figure.data->Coins();
        });
    }
    // Stamps the entry time first, so creditTimes count from here. Banking is started directly,
    // without a volume in the scene.
    void EnterBase() {
        entered = engine().time().Now();
        GameState::State().SetIsSafe(true);
        figure.absorbMoney->Absorb();
    }

    platform::Subscription coinsChanged;
    std::vector<int> credits;
    std::vector<double> creditTimes;
    int lastCoins = 0;
    double entered = 0.0;
};

TEST_F(AbsorbMoneyTest, AFullStackLeavesInAboutASecondWhateverItsCapacity) {
    struct Case {
        int capacity;
        int carried;
        float step;  // seconds between banknotes
    };
    // A note leaves every 1 / capacity seconds: 0.05 for 20 and 0.1 for 10, so the 3 notes of the
    // second case leave at 0.1, 0.2 and 0.3 seconds.
    for (const Case c : {Case{20, 20, 0.05f}, Case{10, 3, 0.1f}}) {
        SCOPED_TRACE(c.capacity);
        GameState::State().SetIsSafe(false);
        credits.clear();
        creditTimes.clear();
        Stack().MaxCount = c.capacity;
        Carry(c.carried);
        StepSeconds(0.7f);
        EnterBase();
        StepSeconds(2.0f);
        ASSERT_EQ(creditTimes.size(), static_cast<std::size_t>(c.carried));
        for (int k = 1; k <= c.carried; ++k) {
            // leaves k steps after entering, arrives one flight later
            EXPECT_NEAR(creditTimes[k - 1], c.step * k + figure.absorbMoney->AbsorbDuration,
                        2.5 * FrameTime)
                << "banknote " << k;
        }
        EXPECT_EQ(Stack().Count(), 0);
    }
    EXPECT_EQ(figure.data->Coins(), 23);
    EXPECT_EQ(figure.absorbMoney->CoinsBanked(), 23);
}

TEST_F(AbsorbMoneyTest, EachBanknoteCreditsItsOwnValueOnceOnArrivalTopFirst) {
    for (const int value : {1, 2, 5}) {
        LootItem& note = Banknote(figure.root->transform().position());
        note.Value = value;
        Stack().Pickup(note);
    }
    EnterBase();
    // A second entry at once starts a second banking: they take turns, each note once.
    figure.absorbMoney->Absorb();
    StepSeconds(1.5f);
    EXPECT_EQ(credits, (std::vector<int>{5, 2, 1}));
    EXPECT_TRUE(LooseBanknotes().empty());
    // Each arrival bursts where the note arrived, under the counter.
    ASSERT_TRUE(figure.absorbMoney->BankBurst);
    EXPECT_EQ(figure.absorbMoney->BankBurst->EmittedTotal(),
              3 * figure.absorbMoney->BankBurstCount);
    EXPECT_LT(glm::distance(figure.absorbMoney->BankBurst->transform().position(),
                            figure.absorbMoney->AbsorbPoint()->transform().position()),
              0.5f);
}

TEST_F(AbsorbMoneyTest, LeavingTheBaseHalfwayKeepsTheRestOnTheStack) {
    Carry(10);
    EnterBase();
    StepSeconds(0.45f);
    GameState::State().SetIsSafe(false);
    // Gives any note still in flight time to land, so that coins and stack add up to the 10
    // carried.
    StepSeconds(2.0f);
    EXPECT_EQ(figure.data->Coins(), 5);
    EXPECT_EQ(Stack().Count(), 5);
    EXPECT_EQ(Stack().CurrentItemType, LootType::Money);
}

TEST_F(AbsorbMoneyTest, BankingEndsAtAnItemThatIsNotMoney) {
    Carry(3);
    EnterBase();
    StepSeconds(0.05f);
    Stack().Pickup(Ammo(figure.root->transform().position()));
    StepSeconds(2.0f);
    EXPECT_EQ(figure.data->Coins(), 1);
    // Three again, but mixed: one of the three notes is banked, and two remain with the
    // ammunition.
    EXPECT_EQ(Stack().Count(), 3);
    // A stack of ammunition is not banked at all.
    figure.absorbMoney->Absorb();
    StepSeconds(1.0f);
    // The state is still safe here, so it is the ammunition that keeps the second Absorb from
    // taking anything.
    EXPECT_EQ(Stack().Count(), 3);
}

TEST_F(AbsorbMoneyTest, TheSafeVolumeStartsBankingEachTimeTheFigureEntersIt) {
    Carry(4);
    StepSeconds(0.7f);
    // EnterBase is not called: the volume placed around the figure must itself turn the state safe
    // and start the banking.
    ShootArea(true, figure.root->transform().position() + platform::Vec3{0.0f, 1.0f, 0.0f},
              {4.0f, 2.0f, 4.0f});
    StepSeconds(1.5f);
    EXPECT_TRUE(GameState::State().IsSafe());
    EXPECT_EQ(figure.data->Coins(), 4);
    EXPECT_EQ(credits.size(), 4u) << "one credit per banknote, even with two colliders inside";
}

TEST_F(AbsorbMoneyTest, OnlyTheFiguresBodyEntersTheSafeVolumeNotItsPickUpSphere) {
    Carry(2);
    // Even on a layer that meets the volumes, the sphere reaching in alone is no visit.
    figure.pickUpZone->gameObject().SetLayer(level::Layers::Player);
    // Standing 1.5 to the side, the volume is reached by the sphere but not by the body.
    ShootArea(true, figure.root->transform().position() + platform::Vec3{1.5f, 1.0f, 0.0f},
              {1.0f, 2.0f, 1.0f});
    StepSeconds(1.0f);
    EXPECT_FALSE(GameState::State().IsSafe());
    EXPECT_EQ(Stack().Count(), 2);
}

TEST_F(AbsorbMoneyTest, TheAbsorbPointLiesUnderTheBanknoteIconForAnyWindowAndCamera) {
    platform::Camera* camera = platform::Camera::Main(scene());
    ASSERT_NE(camera, nullptr);
    for (const auto& size : {platform::Vec2{1280.0f, 720.0f}, platform::Vec2{800.0f, 600.0f}}) {
        SCOPED_TRACE(size.x);
        engine().ui().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
        Carry(1);
        EnterBase();
        platform::GameObject* point = figure.absorbMoney->AbsorbPoint();
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->name(), "Absorb Item Point");
        const platform::Vec2 icon = hud->BanknoteImage->rectTransform().ScreenPosition();
        // The icon's place is read before the camera moves and no step runs afterwards, so the
        // point must move along with the camera at once to stay under the icon.
        camera->transform().SetPosition(camera->transform().position() +
                                        platform::Vec3{3.0f, 0.0f, 1.0f});
        const platform::Vec3 seen = camera->WorldToScreenPoint(point->transform().position());
        EXPECT_NEAR(seen.x, icon.x, 0.5f);
        EXPECT_NEAR(seen.y, icon.y, 0.5f);
        EXPECT_NEAR(seen.z, AbsorbMoney::AbsorbPointDistance * 0.9f, 1.5f);
        StepSeconds(1.0f);
        GameState::State().SetIsSafe(false);
    }
    // Two visits leave one point, so it is reused and not made anew.
    EXPECT_EQ(scene().FindAll("Absorb Item Point").size(), 1u);
}

TEST_F(AbsorbMoneyTest, NoBanknoteIsLostThroughDeathPickUpAndBanking) {
    // Five monsters of two banknotes each die away from the figure.
    for (int i = 0; i < 5; ++i) {
        Monster monster = MakeMonster({15.0f + 3.0f * static_cast<float>(i), 0.0f, 15.0f}, 2);
        monster.health->TakeDamage(monster.health->Current);
    }
    StepSeconds(2.0f);
    // Spawned counts the notes in use, not all ever made: it is 10 here and 0 once they are
    // banked.
    const int dropped = Factory().Spawned();
    ASSERT_EQ(dropped, 10);
    // The figure steps up beside each note, so that its own stack stays clear of the pile.
    // The figure steps up beside each note, so that its own stack stays clear of the pile; a
    // note in flight may shove a neighbour, which then settles and is fetched on the next round.
    const auto gather = [this] {
        for (int pass = 0; pass < 5 && !LooseBanknotes().empty(); ++pass) {
            for (LootItem* note : LooseBanknotes()) {
                // Dropping the height keeps the figure on the ground however high the note lies in
                // a pile.
                MoveFigure(note->transform().position() * platform::Vec3{1.0f, 0.0f, 1.0f} +
                           platform::Vec3{0.9f, 0.0f, 0.0f});
            }
            StepSeconds(1.0f);
        }
    };
    gather();
    ASSERT_EQ(Stack().Count(), dropped);
    StepSeconds(0.7f);

    // Killed outside: the stack falls where the figure stands, and it comes back for it.
    figure.health->TakeDamage(figure.health->Current);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_EQ(LooseBanknotes().size(), static_cast<std::size_t>(dropped));
    // Bounded, so a figure that never comes back fails the check below and does not hang the test.
    for (int i = 0; i < 600 && figure.player->IsDead; ++i) {
        Step();
    }
    ASSERT_FALSE(figure.player->IsDead);
    GameState::State().SetIsSafe(false);
    gather();
    ASSERT_EQ(Stack().Count(), dropped);

    EnterBase();
    StepSeconds(2.0f);
    EXPECT_EQ(figure.data->Coins(), dropped);
    EXPECT_EQ(Factory().Spawned(), 0);
    EXPECT_TRUE(scene().FindObjectsOfType<LootItem>().empty());
}

// The debug key A starts banking, but only in a game run with its debug keys on.
class BankingKey : public testing_support::LootTest, public ::testing::WithParamInterface<bool> {
protected:
    // The constructor runs before SetUp, so the engine with the chosen setting is already in place
    // by then.
    BankingKey() {
        platform::EngineSettings settings;
        settings.debugKeys = GetParam();
        engine_ = std::make_unique<platform::Engine>(settings);
    }
};

TEST_P(BankingKey, AStartsBankingOnlyWithDebugKeys) {
    auto& keys = scene().CreateObject("Debug Keys").AddComponent<Scripts::Monster::AgentInput>();
    keys.absorbMoney = figure.absorbMoney;
    Carry(3);
    // Turns the state safe without calling Absorb, so that it is left to the key to start banking.
    GameState::State().SetIsSafe(true);
    Step();
    engine().input().SetKey(platform::Key::A, true);
    Step();
    engine().input().SetKey(platform::Key::A, false);
    for (int frame = 0; frame < 120; ++frame) {
        Step();
    }
    EXPECT_EQ(figure.data->Coins(), GetParam() ? 3 : 0);
    EXPECT_EQ(Stack().Count(), GetParam() ? 0 : 3);
}

// Bool runs the test twice, with debug keys off and on.
INSTANTIATE_TEST_SUITE_P(Loot, BankingKey, ::testing::Bool());
