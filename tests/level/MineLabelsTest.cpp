#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fields/ActionFieldUpgradeMine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/LevelScene.h"

using platform::Vec2;
using platform::Vec3;

namespace {

struct ScreenBox {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
};

// Where a label's text falls on the screen: its widest text centred in its rectangle, as tall as
// its font.
ScreenBox TextOnScreen(const platform::Camera& camera, const platform::Text& label) {
    const std::array<Vec3, 4> world = label.rectTransform().WorldCorners();
    std::array<Vec2, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = Vec2(camera.WorldToScreenPoint(world[i]));
    }
    const Vec2 centre = (corners[0] + corners[2]) * 0.5f;
    const float pixelsPerUnit =
        glm::distance(corners[0], corners[1]) / label.rectTransform().CanvasRect().width;
    const Vec2 half = Vec2{label.PreferredSize().x, label.fontSize()} * pixelsPerUnit * 0.5f;
    return {centre - half, centre + half};
}

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class MineLabels : public testing_support::LevelSceneTest {};

}  // namespace

// The upgrade field's three labels (the mining speed, the level, the price) never cover one
// another: on a landscape and an upright screen, with the figure on the field or walking by.
TEST_F(MineLabels, NoneCoversAnotherWhereverTheCameraLooksFrom) {
    StepSeconds(7.5f);  // past the opening flight
    auto* upgrade = scene().FindObjectOfType<ActionFieldUpgradeMine>();
    ASSERT_NE(upgrade, nullptr);
    const std::vector<platform::Text*> labels = {
        upgrade->_miningSpeedTxt.get(), upgrade->_levelTxt.get(), upgrade->_costValue.get()};
    for (const platform::Text* label : labels) {
        ASSERT_NE(label, nullptr);
    }
    labels[2]->SetText("1000");  // the longest price and speed the level's tables give
    labels[0]->SetText("+30 /min");
    const Vec3 field = upgrade->transform().position();
    const std::vector<Vec3> stands = {{0.0f, 0.0f, 0.0f},  {0.0f, 0.0f, -5.0f},
                                      {6.0f, 0.0f, -3.0f}, {-3.0f, 0.0f, 4.0f},
                                      {12.0f, 0.0f, 6.0f}, {3.0f, 0.0f, -12.0f}};
    for (const Vec2 screen : {Vec2{1280.0f, 720.0f}, Vec2{720.0f, 1280.0f}}) {
        engine().ui().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        for (const Vec3& by : stands) {
            WalkTo({field.x + by.x, 0.1f, field.z + by.z}, 0.5f);
            const platform::Camera& camera = *platform::Camera::Main(scene());
            std::vector<ScreenBox> boxes;
            for (const platform::Text* label : labels) {
                boxes.push_back(TextOnScreen(camera, *label));
            }
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_GT(boxes[i].max.y - boxes[i].min.y, 14.0f) << "too small to read";
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
                        << labels[i]->text() << " and " << labels[j]->text() << " at " << screen.x
                        << " x " << screen.y << ", figure " << by.x << ", " << by.z;
                }
            }
        }
    }
}
