#include "RenderFixture.h"
#include "fields/ActionFieldTurret.h"
#include "level/TurretFields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"

namespace {

using platform::Vec3;
using testing_support::Frame;

bool Amber(const glm::ivec3& c) {
    return c.x > 180 && c.y > 140 && c.z < 110 && c.x > c.z + 100;
}

class FieldLookRender : public testing_support::RenderTest {};

// The lamps round a turret field's pad light clockwise from the far side as its price is paid:
// seen from behind and above, as the game camera sees it, half paid lights the right half.
TEST_F(FieldLookRender, HalfPaidLightsTheRightHalfOfTheRing) {
    level::TurretField field;
    {
        platform::Scene::ConstructionScope scope(scene());
        field =
            level::BuildTurretField(scene(), {"T1", {{0.0f, 0.0f}}, 40, {0.0f, 0.2f, 6.0f}}, {});
        platform::GameObject& eye = scene().CreateObject("Camera");
        eye.transform().SetPosition({0.0f, 4.0f, -2.5f});
        eye.transform().SetRotation(
            platform::LookRotation(Vec3{0.0f, 0.0f, 0.0f} - Vec3{0.0f, 4.0f, -2.5f}));
        eye.AddComponent<platform::Camera>(true);
    }
    // The price label floats above the pad, at the top of the view; only the pad is counted.
    const int w = size_.x;
    const int h = size_.y;
    const int top = h / 4;
    const Frame unpaid = Draw();
    EXPECT_EQ(unpaid.Count(Amber, 0, top, w, h), 0) << "no lamp lit before anything is paid";

    field.payment->_cost = 20;
    const Frame half = Draw();
    // The first lamp sits on the middle line, at the far side.
    const int right = half.Count(Amber, w / 2 + 10, top, w, h);
    const int left = half.Count(Amber, 0, top, w / 2 - 10, h);
    EXPECT_GT(right, 150);
    EXPECT_LT(left, right / 10);

    field.payment->_cost = 0;
    const Frame full = Draw();
    EXPECT_GT(full.Count(Amber, 0, top, w / 2 - 10, h), right / 2) << "all round when paid";
}

}  // namespace
