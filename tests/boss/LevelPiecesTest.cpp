/*
 * Checks two small helpers of the boss's level: the random width of a light streak, and the tweens
 * that move and turn one transform relative to another. The streak's values are read straight
 * after creation, while the tweens are stepped and compared halfway and at the end. Both helpers
 * work without a boss, so the plain engine fixture is enough.
 */
#include <gtest/gtest.h>

#include <string>

#include "boss/RandomizeLightStreak.h"
#include "boss/TransformExtensions.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/SpotLight.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

using platform::Vec3;
using Scripts::Boss::RandomizeLightStreak;
using Scripts::Boss::TransformExtensions;

namespace {

class LevelPieces : public testing_support::EngineTest {
protected:
    // A streak with a line and a spot light, its width drawn from `range` on creation.
    platform::GameObject& Streak(const platform::Vec2& range) {
        // Stays open until the function returns, so the range set after the component is added is
        // in place before the width is drawn. The caller can then read the width without a step.
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& object = scene().CreateObject("Streak");
        object.AddComponent<platform::LineRenderer>();
        object.AddComponent<platform::SpotLight>();
        object.AddComponent<RandomizeLightStreak>().streakWidthRange = range;
        return object;
    }
};

}  // namespace

TEST_F(LevelPieces, ALightStreakTakesOneWidthFromItsRangeForItsLineAndItsSpot) {
    struct Case {
        platform::Vec2 range;
        float low;
        float high;
    };
    const Case cases[] = {
        {{2.0f, 2.0f}, 2.0f, 2.0f},
        {{1.0f, 3.0f}, 1.0f, 3.0f},
        {{3.0f, 1.0f}, 1.0f, 3.0f},  // given the wrong way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.range.x) + ".." + std::to_string(c.range.y));
        // The width is random, so a single streak could fall within the limits by chance.
        for (int streak = 0; streak < 20; ++streak) {
            platform::GameObject& object = Streak(c.range);
            const auto& line = *object.GetComponent<platform::LineRenderer>();
            const float width = line.StartWidth();
            EXPECT_GE(width, c.low);
            EXPECT_LE(width, c.high);
            // Compared exactly, since both ends must come from one draw; two draws from 1 to 3
            // would hardly ever agree.
            EXPECT_EQ(line.EndWidth(), width);
            // The angle follows from the same draw: a width of 2 gives a spot of 6.
            EXPECT_FLOAT_EQ(object.GetComponent<platform::SpotLight>()->SpotAngle(), width * 3.0f);
        }
    }
}

TEST_F(LevelPieces, TheRelativeTweensFollowAMovingTarget) {
    platform::GameObject& target = scene().CreateObject("Target");
    platform::GameObject& rider = scene().CreateObject("Rider");
    rider.transform().SetPosition({1.0f, 0.0f, 0.0f});
    // The offset from the target goes from (1, 0, 0) to (0, 2, 0). Linear easing makes the halfway
    // point plain arithmetic.
    TransformExtensions::MoveRelative(rider.transform(), target.transform(), {0.0f, 2.0f, 0.0f},
                                      1.0f)
        .SetEase(platform::Ease::Linear);
    TransformExtensions::RotateRelative(rider.transform(), target.transform(), {0.0f, 90.0f, 0.0f},
                                        1.0f)
        .SetEase(platform::Ease::Linear);
    // The target walks off and turns meanwhile; the rider keeps to it.
    for (int frame = 0; frame < 30; ++frame) {
        // Moved before the step, so the tweens of that frame already see the new place.
        target.transform().SetPosition(target.transform().position() + Vec3{0.0f, 0.0f, 0.1f});
        Step();
    }
    const Vec3 halfway = rider.transform().position() - target.transform().position();
    // After 30 frames, half of the second, the offset should be (0.5, 1). One frame more or less
    // shifts it by about 0.017 and 0.033, which the tolerances allow.
    EXPECT_NEAR(halfway.x, 0.5f, 0.03f);
    EXPECT_NEAR(halfway.y, 1.0f, 0.05f);
    // The turn comes in the middle of the tween, so the rider has to end at 120 degrees in the
    // world to be 90 from the target.
    target.transform().SetRotation(platform::Euler(0.0f, 30.0f, 0.0f));
    StepSeconds(1.0f);
    const Vec3 offset = rider.transform().position() - target.transform().position();
    EXPECT_NEAR(glm::distance(offset, Vec3{0.0f, 2.0f, 0.0f}), 0.0f, 1e-4f);
    const Vec3 relative = platform::ToEuler(rider.transform().rotation() *
                                            glm::inverse(target.transform().rotation()));
    EXPECT_NEAR(relative.y, 90.0f, 0.05f);
    // Finished tweens must leave the engine's list, or they would go on holding the rider to the
    // target.
    EXPECT_EQ(engine().tweens().Count(), 0u);
}
