/*
 * Follows a payment from the figure's coins to the lamps round a turret field's pad. The figure is
 * given coins and put on the pad, the steps that follow move the coins into the price, and the
 * ring shows the share paid as lit lamps that glow more strongly while the figure stands there.
 */
#include <gtest/gtest.h>

#include "core/PlayerData.h"
#include "fields/ActionFieldTurret.h"
#include "level/looks/FillRing.h"
#include "level/SoundBank.h"
#include "level/TurretFields.h"
#include "platform/graphics/MeshRenderer.h"
#include "support/FigureScene.h"

using platform::Vec3;

namespace {

constexpr Vec3 Pad{5.0f, 0.0f, 0.0f};

}  // namespace

class FillRingLook : public testing_support::FigureTest {
protected:
    void SetUp() override {
        // The base comes first, as the tests pay with the figure it supplies.
        FigureTest::SetUp();
        platform::Scene::ConstructionScope scope(scene());
        field =
            level::BuildTurretField(scene(), {"T1", {{Pad.x, Pad.z}}, 30, {5.0f, 0.2f, 2.0f}}, {});
        level::BuildSoundManager(scene());
        ring = field.field->GetComponent<level::FillRing>();
    }

    int Lit() const {
        int lit = 0;
        for (const auto& lamp : ring->lamps) {
            // A lamp counts as lit only when its colour equals the ring's lit colour exactly; its
            // glow plays no part.
            lit += lamp->colour == ring->lit ? 1 : 0;
        }
        return lit;
    }

    level::TurretField field;
    level::FillRing* ring = nullptr;
};

TEST_F(FillRingLook, LightsTheShareOfThePricePaidAndGlowsWhileStoodOn) {
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->lamps.size(), 20u);
    Step(1);
    EXPECT_EQ(Lit(), 0);

    // A third of 30 paid: 6 of the 20 lamps, glowing while the figure stands on the pad.
    figure.data->ChangeCoins(10);
    figure.root->transform().SetPosition(Pad);
    StepSeconds(1.0f);
    EXPECT_EQ(field.payment->Cost(), 20);
    EXPECT_NEAR(ring->Paid(), 1.0f / 3.0f, 1e-4f);
    // A third of 20 is 6.67, and the lamp paid for in part stays dark.
    EXPECT_EQ(Lit(), 6);
    const float glowing = ring->lamps.front()->emission.x;
    EXPECT_GT(glowing, 0.0f);

    // Stepping off keeps what was paid, dimmer.
    figure.root->transform().SetPosition({0.0f, 0.0f, -4.0f});
    StepSeconds(0.5f);
    EXPECT_EQ(Lit(), 6);
    EXPECT_LT(ring->lamps.front()->emission.x, glowing);
    // Index 6 is the seventh lamp, the first one not yet paid for.
    EXPECT_EQ(ring->lamps[6]->emission, Vec3{0.0f});
}
