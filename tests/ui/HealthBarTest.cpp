/*
 * Checks the health bar that floats over an actor: when it appears, what it reads, when it hides
 * and which way it faces. SetUp builds a camera, an actor with 50 of 50 health and the bar; a test
 * then changes the health or a rotation, steps the engine and reads the bar. Health calls reach
 * the label and fill without a frame in between, while fades and the hide count need stepped time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/Health.h"
#include "level/Hud.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/hud/HealthBar.h"
#include "ui/hud/LookAtCamera.h"

using Scripts::UI::HealthBar;

class HealthBarTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& camera = scene().CreateObject("Main Camera");
        camera.transform().SetPosition({0.0f, 14.0f, -9.0f});
        // The direction is the camera's position negated, so the view passes through the origin.
        camera.transform().SetRotation(platform::LookRotation({0.0f, -14.0f, 9.0f}));
        camera.AddComponent<platform::Camera>(true);
        actor = &scene().CreateObject("Monster");
        health = &actor->AddComponent<Scripts::Characters::Health>();
        health->Current = 50;
        health->Total = 50;
        bar = &level::BuildHealthBar(scene(), *actor, *health, 2.0f);
    }
    float Alpha() const { return bar->Canvas->alpha(); }
    float Scale() const { return bar->transform().localScale().x; }

    platform::GameObject* actor = nullptr;
    Scripts::Characters::Health* health = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, StartsHiddenShowsAHitAndStaysWhileTheActorIsHurt) {
    Step();
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "hidden from the first frame, not fading out";
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    StepSeconds(1.0f);
    health->TakeDamage(15);
    EXPECT_EQ(bar->Label->text(), "35 / 50");
    // 35 / 50 = 0.7, read before any further frame.
    EXPECT_FLOAT_EQ(bar->Current->fillAmount(), 0.7f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    StepSeconds(10.0f);
    EXPECT_TRUE(bar->IsShown()) << "hurt: the count waits";
}

TEST_F(HealthBarTest, HidesFiveSecondsAfterFullHealthUnlessAnotherChangeComes) {
    health->TakeDamage(10);
    Step();
    health->Heal(10);
    StepSeconds(4.0f);
    EXPECT_TRUE(bar->IsShown());
    // Health stays at 50 of 50, yet 4 s + 4 s without hiding shows that zero damage counts as a
    // change.
    health->TakeDamage(0);  // a change restarts the count
    StepSeconds(4.0f);
    EXPECT_TRUE(bar->IsShown());
    StepSeconds(1.1f);
    EXPECT_FALSE(bar->IsShown());
    // IsShown turns false before the fade is over, so alpha gets another second to reach 0.
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(HealthBarTest, ATotalOfZeroReadsEmptyInsteadOfNotANumber) {
    Step();
    health->Total = 0;
    health->Current = 0;
    health->Heal(1);
    // The fill is current over total, and 0 / 0 would give NaN, so a zero total needs its own
    // answer.
    EXPECT_FLOAT_EQ(bar->Current->fillAmount(), 0.0f);
    EXPECT_FALSE(std::isnan(bar->Current->fillAmount()));
}

TEST_F(HealthBarTest, TheBarTakesTheCameraOrientationAfterEveryFrame) {
    actor->transform().SetRotation(platform::Euler(0.0f, 120.0f, 0.0f));
    Step();
    platform::Camera* camera = platform::Camera::Main(scene());
    const platform::Transform& holder = *bar->transform().parent();
    // A quaternion and its negative are the same rotation, so a dot product of -1 matches as well
    // as 1.
    EXPECT_NEAR(std::abs(glm::dot(holder.rotation(), camera->transform().rotation())), 1.0f, 1e-4f);
}
