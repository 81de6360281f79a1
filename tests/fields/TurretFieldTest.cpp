/*
 * Tests how a field takes payment while the figure stands on it, one coin or gem at a time. The
 * turret field covers paying over several visits, running out of money, leaving halfway and the
 * order of events when the turret appears. A second field, made here, pays in gems after a filling
 * delay and is used to measure that delay against the game clock. Balances, remaining cost,
 * labels, sounds and recorded events are compared, so a payment counted in one place but not in
 * another shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/PlayerData.h"
#include "fields/ActionFieldTrigger.h"
#include "fields/ActionFieldTurret.h"
#include "fields/PaymentField.h"
#include "level/FieldPads.h"
#include "level/Figure.h"
#include "level/Layers.h"
#include "level/SoundBank.h"
#include "level/TurretFields.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FigureScene.h"

using platform::Vec3;

namespace {

constexpr Vec3 Pad{5.0f, 0.0f, 0.0f};
constexpr Vec3 Away{0.0f, 0.0f, -4.0f};

}  // namespace

class TurretFieldPayment : public testing_support::FigureTest {
protected:
    // Builds one field with a price of 30 and subscribes to two events. The Builded handler notes
    // the turret's state at the very moment of the event, because afterwards nobody could tell
    // whether the turret was already on or its pop-up had begun.
    void SetUp() override {
        FigureTest::SetUp();
        platform::Scene::ConstructionScope scope(scene());
        field =
            level::BuildTurretField(scene(), {"T1", {{Pad.x, Pad.z}}, 30, {5.0f, 0.2f, 2.0f}}, {});
        level::BuildSoundManager(scene());
        coinsChanged = figure.data->CoinsChanged.Subscribe([this] { ++coinEvents; });
        builded = field.payment->Builded.Subscribe([this] {
            const bool active = field.turret->activeSelf();
            const bool tweening = engine().tweens().IsTweening(*field.turret);
            journal.push_back(std::string(active ? "turret on" : "turret off") +
                              (tweening ? ", popping up" : ", still"));
        });
    }

    // Sets the balance to the given number by adding the difference. This is itself a change of
    // coins, so a test that counts events resets coinEvents afterwards.
    void GiveCoins(int coins) { figure.data->ChangeCoins(coins - figure.data->Coins()); }
    void MoveFigure(const Vec3& to) {
        figure.root->transform().SetPosition(to);
        Step(2);
    }
    // Counts coin sounds over the whole test and not per visit, as the list of calls is not
    // emptied in between.
    int CoinSounds() {
        int sounds = 0;
        for (const platform::AudioCall& call : engine().audio().Silent()->Calls()) {
            sounds += call.kind == platform::AudioCallKind::OneShot &&
                      call.clip == level::SoundBank::Get().coinPaid->Name();
        }
        return sounds;
    }

    level::TurretField field;
    int coinEvents = 0;
    platform::Subscription coinsChanged;
    platform::Subscription builded;
};

// First visit: 10 coins bring the cost from 30 to 20. Second visit: 20 of the 25 coins are taken
// and 5 stay.
TEST_F(TurretFieldPayment, ThirtyWithTenCoinsThenTwentyFive) {
    GiveCoins(10);
    coinEvents = 0;
    EXPECT_EQ(field.label->text(), "30");
    MoveFigure(Pad);
    StepSeconds(1.0f);
    EXPECT_EQ(figure.data->Coins(), 0);
    EXPECT_EQ(field.payment->Cost(), 20);
    EXPECT_EQ(field.label->text(), "20");
    EXPECT_FALSE(field.turret->activeSelf());

    MoveFigure(Away);
    GiveCoins(25);
    coinEvents = 0;
    MoveFigure(Pad);
    StepSeconds(1.0f);
    EXPECT_EQ(figure.data->Coins(), 5);
    EXPECT_EQ(field.payment->Cost(), 0);
    EXPECT_EQ(coinEvents, 20) << "one CoinsChanged per coin paid";
    EXPECT_EQ(CoinSounds(), 30) << "one coin sound per coin paid, over both visits";
    EXPECT_TRUE(field.payment->isSold);
    EXPECT_TRUE(field.turret->activeSelf());
    EXPECT_FALSE(field.field->activeSelf()) << "a sold field hides itself";
    EXPECT_EQ(journal, (std::vector<std::string>{"turret on, still"}))
        << "Builded once, after the turret is on and before its pop-up";
    EXPECT_TRUE(engine().log().Contains("Turret been build!"));
}

TEST_F(TurretFieldPayment, TheTurretPopsUpAndSettlesAtWorldHeightPointTwo) {
    // Set directly, so the field is sold without a coin and the pop-up can be watched from its
    // start.
    field.payment->_cost = 0;
    MoveFigure(Pad);
    ASSERT_TRUE(field.payment->isSold) << "a cost of 0 completes on entering";
    // Follows the height over 70 frames. The peak of 1.5 is compared with a tolerance because
    // frames only come close to the top, while the resting height is compared as the final value.
    float highest = 0.0f;
    for (int i = 0; i < 70; ++i) {
        Step();
        highest = std::max(highest, field.turret->transform().position().y);
    }
    EXPECT_NEAR(highest, 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(field.turret->transform().position().y, 0.2f);
    EXPECT_EQ(journal.size(), 1u) << "Builded once";

    // Called by hand, since a sold field has switched itself off. The visit is logged, but Builded
    // is not raised a second time.
    field.payment->PlayerOutTrigger();
    field.payment->PlayerInTrigger(*figure.data);
    EXPECT_TRUE(engine().log().Contains("Turret activate"));
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TurretFieldPayment, AStalledFieldTakesNoNewMoneyUntilReentered) {
    GiveCoins(10);
    MoveFigure(Pad);
    StepSeconds(0.5f);
    ASSERT_EQ(field.payment->Cost(), 20);
    // Given while the figure is still on the pad. Payment has already stopped for want of coins,
    // and only a new visit starts it again, taking the cost from 20 to 15.
    GiveCoins(5);
    StepSeconds(0.5f);
    EXPECT_EQ(figure.data->Coins(), 5) << "standing on, the stalled field waits";
    EXPECT_EQ(field.payment->Cost(), 20);
    MoveFigure(Away);
    MoveFigure(Pad);
    StepSeconds(0.5f);
    EXPECT_EQ(figure.data->Coins(), 0);
    EXPECT_EQ(field.payment->Cost(), 15);
    EXPECT_EQ(field.label->text(), "15");
}

TEST_F(TurretFieldPayment, LeavingHalfwayKeepsThePaidPart) {
    GiveCoins(100);
    MoveFigure(Pad);
    StepSeconds(0.2f);
    MoveFigure(Away);
    // Read after the figure has left. If 24 are left, 6 were paid and the wallet must hold 94.
    const int left = field.payment->Cost();
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 30);
    EXPECT_EQ(figure.data->Coins(), 100 - (30 - left)) << "nothing taken beyond the cost paid";
    // Waits long enough for a payment step still pending after the exit to show.
    StepSeconds(0.5f);
    EXPECT_EQ(field.payment->Cost(), left) << "nothing paid off the field";
    EXPECT_EQ(field.label->text(), std::to_string(left));
    MoveFigure(Pad);
    StepSeconds(1.0f);
    EXPECT_TRUE(field.payment->isSold);
    EXPECT_EQ(figure.data->Coins(), 70);
}

// At 1/240 s a wait of 0.02 s is 4.8 frames, so a coin goes every 5th frame: 240 / 5 = 48. At 1/60
// s it is 1.2 frames, so every 2nd: 30. At 0.1 s each frame pays one: 10. The ranges allow for
// where in a step the counting starts.
TEST_F(TurretFieldPayment, PaysOneCoinPerStepAndNeverMoreThanOnePerFrame) {
    struct Case {
        float frameTime;
        int frames;  // one second's worth
        int paidMin;
        int paidMax;
    };
    // A step waits 0.02 s and ends in a later frame: 5 frames of 1/240 s, 2 of 1/60 s, and a
    // long frame still pays only one coin.
    const Case cases[] = {
        {1.0f / 240.0f, 240, 46, 49}, {1.0f / 60.0f, 60, 29, 31}, {0.1f, 10, 10, 10}};
    for (const Case& c : cases) {
        // Cost and wallet are both far above what a second can take, so neither ends the payment
        // early.
        field.payment->_cost = 1000;
        GiveCoins(1000);
        figure.root->transform().SetPosition(Pad);
        // Waits for the visit itself, so the time until physics notices the figure is not counted
        // as paying time.
        while (!field.payment->HasVisit()) {
            Step(1, c.frameTime);
        }
        const int before = figure.data->Coins();
        Step(c.frames, c.frameTime);
        const int paid = before - figure.data->Coins();
        EXPECT_GE(paid, c.paidMin) << c.frameTime;
        EXPECT_LE(paid, c.paidMax) << c.frameTime;
        MoveFigure(Away);
    }
}

// Only the controller stands on a field: another trigger of the figure, such as a pick-up sphere
// that reaches past the pad's edge, is no visit.
TEST_F(TurretFieldPayment, OnlyTheFiguresControllerVisitsAField) {
    // Lets the two layers meet, so that the layer settings cannot be what keeps the sphere from
    // counting as a visit.
    engine().physics().SetLayerCollision(level::Layers::PickUp, level::Layers::Zone, true);
    figure.root->AddComponent<platform::SphereCollider>(1.4f, Vec3{0.0f, 0.9f, 0.0f})
        .SetTrigger(true);
    GiveCoins(10);
    // The figure stands 2.3 units from the pad's centre, but its sphere of radius 1.4 reaches to
    // within 0.9 of it.
    MoveFigure(Pad + Vec3{2.3f, 0.0f, 0.0f});
    StepSeconds(0.5f);
    EXPECT_FALSE(field.payment->HasVisit());
    EXPECT_EQ(field.payment->Cost(), 30);
    // Now the controller is on the pad too, and the 10 coins are taken: the extra trigger does not
    // prevent a real visit.
    MoveFigure(Pad);
    StepSeconds(0.5f);
    EXPECT_EQ(field.payment->Cost(), 20);
}

// A field paying gems after a filling delay, as the zone field does.
class FilledGemField : public PaymentField {
public:
    platform::Handle<platform::Image> filler;
    int completed = 0;

protected:
    // Asks for 1.5 s of filling in 100 steps, which is 0.015 s a step. The filler is read at each
    // call, so it may be assigned after the component is added, as the fixture does.
    [[nodiscard]] Terms PaymentTerms() const override {
        return {Wallet::Gems, 1.5f, 100, filler, false};
    }
    // Only counts, so the field stays switched on after it is paid off.
    void Complete() override { ++completed; }
};

class FilledField : public testing_support::FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& object = scene().CreateObject("Zone Field");
        object.SetLayer(level::Layers::Zone);
        object.transform().SetPosition(Pad);
        object.AddComponent<platform::BoxCollider>(Vec3{2.0f}).SetTrigger(true);
        object.AddComponent<ActionFieldTrigger>();
        gemField = &object.AddComponent<FilledGemField>();
        gemField->_cost = 3;
        gemField->_costValue = &level::BuildFieldLabel(scene(), object, "Cost", "3", 0.7f);
        platform::GameObject& fill = scene().CreateObject("Filler", &object.transform());
        gemField->filler = &fill.AddComponent<platform::Image>();
        // Starts switched off. A visit shows the filler and the end of the filling hides it.
        fill.SetActive(false);
    }
    FilledGemField* gemField = nullptr;
};

TEST_F(FilledField, FillsInExactlyItsStepsBeforePayingGems) {
    figure.data->ChangeGems(5);
    const float dt = 0.001f;
    figure.root->transform().SetPosition(Pad);
    Step(25, dt);  // the next physics step finds the figure on the field
    ASSERT_TRUE(gemField->HasVisit());
    ASSERT_TRUE(gemField->filler->gameObject().activeSelf());
    // Read a little after the visit began, so the measured time can come out slightly under 1.5 s.
    // That is why the lower bound is 1.48.
    const double entered = engine().time().Now();
    // The time limit makes a field that never pays fail the checks below instead of looping
    // forever.
    while (figure.data->Gems() == 5 && engine().time().Now() < entered + 2.0) {
        Step(1, dt);
    }
    const double firstGem = engine().time().Now() - entered;
    // 100 steps of 0.015 s; a 101st would pay after 1.515 s.
    EXPECT_GT(firstGem, 1.48);
    EXPECT_LT(firstGem, 1.51);
    EXPECT_FALSE(gemField->filler->gameObject().activeSelf());
    // Hidden but still full: the amount goes back to 0 when the figure leaves.
    EXPECT_FLOAT_EQ(gemField->filler->fillAmount(), 1.0f);
    // 0.1 s is enough for the 3 gems of the price, so 2 of 5 remain.
    Step(100, dt);
    EXPECT_EQ(figure.data->Gems(), 2);
    EXPECT_EQ(gemField->completed, 1);
}

// The delay is the game clock's, not a count of frames: as long at 10 frames a second as at
// a thousand, give or take the frame that ends it.
TEST_F(FilledField, TheFillingLastsItsDelayAtAnyFrameRate) {
    // The price is more than the wallet holds and the wallet more than these short visits take, so
    // a first gem can be paid at every frame rate.
    gemField->_cost = 100;
    figure.data->ChangeGems(50);
    for (const float dt : {0.001f, 1.0f / 60.0f, 0.05f, 0.1f, 0.25f}) {
        figure.root->transform().SetPosition(Away);
        // Leaves the field before each measurement, so the filling starts from empty.
        Step(3, dt);
        ASSERT_FALSE(gemField->HasVisit()) << dt;
        const int before = figure.data->Gems();
        figure.root->transform().SetPosition(Pad);
        const double placed = engine().time().Now();
        while (!gemField->HasVisit() && engine().time().Now() < placed + 1.0) {
            Step(1, dt);
        }
        ASSERT_TRUE(gemField->HasVisit()) << dt;
        const double entered = engine().time().Now();
        while (figure.data->Gems() == before && engine().time().Now() < entered + 5.0) {
            Step(1, dt);
        }
        const double firstGem = engine().time().Now() - entered;
        // The payment may come late by at most the frame that ends the delay: at 0.25 s a frame
        // between 1.5 and 1.75 s, at 0.001 s between 1.5 and 1.501 s. The extra 0.001 absorbs
        // rounding.
        EXPECT_GT(firstGem, 1.5 - 1e-3) << "frame time " << dt;
        EXPECT_LT(firstGem, 1.5 + dt + 1e-3) << "frame time " << dt;
    }
}

TEST_F(FilledField, WithNoGemsTheFillerFillsAndNothingHappens) {
    figure.root->transform().SetPosition(Pad);
    StepSeconds(0.5f);
    EXPECT_TRUE(gemField->filler->gameObject().activeSelf());
    // A third of the 1.5 s has passed, so about 0.33 is expected.
    EXPECT_GT(gemField->filler->fillAmount(), 0.2f);
    // 2 s in all, past the end of the filling. An empty wallet leaves the cost at 3.
    StepSeconds(1.5f);
    EXPECT_FALSE(gemField->filler->gameObject().activeSelf());
    EXPECT_EQ(gemField->Cost(), 3);
    EXPECT_EQ(gemField->completed, 0);
    figure.root->transform().SetPosition(Away);
    StepSeconds(0.1f);
    EXPECT_FALSE(gemField->HasVisit());
    EXPECT_FLOAT_EQ(gemField->filler->fillAmount(), 0.0f) << "leaving empties the filler";
}
