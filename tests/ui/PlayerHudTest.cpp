/*
 * Checks the counters of the player's HUD and the fitting of its safe area. The HUD tests change
 * PlayerData and read the labels straight away, then ask the tween engine which icons are shaking.
 * The safe-area tests build a small canvas tree and compare its anchors with the device rectangle
 * divided by the screen size.
 */
#include <gtest/gtest.h>

#include "core/AllServices.h"
#include "level/Hud.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/FigureScene.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/hud/SafeArea.h"

using Scripts::UI::PlayerHUD;

class PlayerHudTest : public testing_support::FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        // Coins and gems change before the HUD exists, so its first labels must come from the
        // stored values and not from a change it heard.
        figure.data->ChangeCoins(7);
        figure.data->ChangeGems(2);
        hud = &level::BuildHud(scene());
        Step();
    }
    PlayerHUD* hud = nullptr;
};

TEST_F(PlayerHudTest, ShowsTheStartingValuesAndFollowsEachCounter) {
    EXPECT_EQ(hud->_coinsLabel->text(), "7");
    EXPECT_EQ(hud->_gemsLabel->text(), "2");
    EXPECT_EQ(hud->_hostageLabel->text(), "0");
    // Gives any icon tween from the start time to end, so a tween found later belongs to the
    // change below.
    StepSeconds(0.2f);
    figure.data->ChangeSavedHostages(1);
    EXPECT_EQ(hud->_hostageLabel->text(), "1");
    EXPECT_TRUE(engine().tweens().IsTweening(hud->HostageImage->transform()));
    EXPECT_FALSE(engine().tweens().IsTweening(hud->BanknoteImage->transform()));
}

TEST_F(PlayerHudTest, TwoChangesInOneFrameShowTheLastAndShakeOnceFromRest) {
    StepSeconds(0.2f);
    platform::Transform& icon = hud->BanknoteImage->transform();
    figure.data->ChangeCoins(3);
    Step(2);
    EXPECT_NE(icon.localScale(), platform::Vec3{1.0f}) << "shaking";
    figure.data->ChangeCoins(5);
    figure.data->ChangeCoins(1);
    // 7 + 3 + 5 + 1 = 16. No frame runs between the last change and this check, so the label
    // follows at once.
    EXPECT_EQ(hud->_coinsLabel->text(), "16");
    EXPECT_EQ(icon.localScale(), platform::Vec3{1.0f}) << "restarted from rest";
    // Kill returns how many tweens it ended on the icon. The earlier shakes must already be gone,
    // or their scales would add up.
    EXPECT_EQ(engine().tweens().Kill(icon), 1) << "one shake, not three piled up";
}

class SafeAreaTest : public testing_support::EngineTest {
protected:
    // Only the root takes the given mode; the area is a nested canvas. The anchors are checked
    // without a step, so they must be set by the time this returns.
    platform::RectTransform& Build(platform::CanvasRenderMode mode) {
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& root = scene().CreateObject("HUD");
        root.AddComponent<platform::Canvas>(mode).rectTransform().SetSizeDelta({0.0f, 0.0f});
        platform::GameObject& area = scene().CreateObject("Safe Area", &root.transform());
        area.AddComponent<platform::Canvas>();
        area.AddComponent<Scripts::UI::SafeArea>();
        return *area.GetComponent<platform::RectTransform>();
    }
};

TEST_F(SafeAreaTest, AnchorsTheAreaToTheDevicesSafeRectangleOnce) {
    // Screen size and safe rectangle must be set before Build, because the area reads them once.
    engine().ui().SetScreenSize(2000, 1000);
    engine().ui().SetSafeArea({100.0f, 50.0f, 1700.0f, 900.0f});
    platform::RectTransform& area = Build(platform::CanvasRenderMode::ScreenSpaceOverlay);
    // The rectangle starts at 100, 50 and measures 1700 by 900. The minimum is 100 / 2000 and 50 /
    // 1000, the maximum (100 + 1700) / 2000 = 0.9 and (50 + 900) / 1000 = 0.95.
    EXPECT_NEAR(area.anchorMin().x, 0.05f, 1e-6f);
    EXPECT_NEAR(area.anchorMin().y, 0.05f, 1e-6f);
    EXPECT_NEAR(area.anchorMax().x, 0.9f, 1e-6f);
    EXPECT_NEAR(area.anchorMax().y, 0.95f, 1e-6f);
    // Later changes are not followed.
    engine().ui().ClearSafeArea();
    Step();
    EXPECT_NEAR(area.anchorMax().x, 0.9f, 1e-6f);
}

TEST_F(SafeAreaTest, ACanvasOfNoSizeLeavesTheAnchorsAlone) {
    // A world-space canvas keeps its own size, here zero, which cannot be divided by. The anchors
    // stay at the centre.
    platform::RectTransform& area = Build(platform::CanvasRenderMode::WorldSpace);
    EXPECT_EQ(area.anchorMin(), platform::Vec2{0.5f});
    EXPECT_EQ(area.anchorMax(), platform::Vec2{0.5f});
}
