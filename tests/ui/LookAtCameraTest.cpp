/*
 * Checks that a billboard under an actor ends each frame with the camera's rotation, whatever was
 * turned or moved before it. One table of changes runs against a single scene, with a frame
 * stepped after each change and the remaining angle measured in degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "support/EngineFixture.h"
#include "ui/hud/LookAtCamera.h"

using platform::Euler;
using platform::Quat;

namespace {

// The same turn, whichever sign the quaternion carries.
float AngleBetween(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle: 0.5 gives 60 degrees, doubled to 120.
    // Rounding can push it just above 1, where acos returns NaN, hence the clamp.
    return 2.0f * std::acos(std::fmin(1.0f, std::fabs(glm::dot(a, b)))) * platform::Rad2Deg;
}

class LookAtCameraTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        platform::GameObject& eye = scene().CreateObject("Main Camera");
        eye.transform().SetRotation(Euler(50.0f, 0.0f, 0.0f));
        camera = &eye.AddComponent<platform::Camera>(true);
        actor = &scene().CreateObject("Monster");
        platform::GameObject& bar = scene().CreateObject("Bar", &actor->transform());
        bar.transform().SetLocalPosition({0.0f, 2.0f, 0.0f});
        bar.AddComponent<Scripts::UI::LookAtCamera>();
        billboard = &bar.transform();
    }

public:
    // Public because the lambdas in the case table reach these through a LookAtCameraTest
    // reference, which protected access would refuse.
    platform::Camera* camera = nullptr;
    platform::GameObject* actor = nullptr;
    platform::Transform* billboard = nullptr;
};

TEST_F(LookAtCameraTest, FacesTheCameraWhicheverSideMoved) {
    struct Case {
        const char* what;
        std::function<void(LookAtCameraTest&)> change;
    };
    const Case cases[] = {
        {"nothing moved", [](LookAtCameraTest&) {}},
        {"the camera turned",
         [](LookAtCameraTest& t) {
             t.camera->transform().SetRotation(Euler(35.0f, 120.0f, 0.0f));
         }},
        {"the holder turned",
         [](LookAtCameraTest& t) { t.actor->transform().SetRotation(Euler(0.0f, 75.0f, 0.0f)); }},
        {"the bar itself was turned",
         [](LookAtCameraTest& t) { t.billboard->SetLocalRotation(Euler(10.0f, 20.0f, 30.0f)); }},
        {"the holder walked",
         [](LookAtCameraTest& t) {
             t.actor->transform().Translate({3.0f, 0.0f, 1.0f});
         }},
    };
    Step();
    // Changes pile up: the camera's new turn still holds when the holder turns.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(*this);
        Step();
        // One float step below 1 in the dot product already reads as about 0.04 degrees, so a much
        // tighter limit would fail on rounding.
        EXPECT_LT(AngleBetween(billboard->rotation(), camera->transform().rotation()), 0.05f);
    }
}

}  // namespace
