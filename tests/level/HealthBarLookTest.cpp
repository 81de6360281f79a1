#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "characters/Health.h"
#include "level/LevelLoader.h"
#include "level/MonsterTemplates.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/LevelScene.h"
#include "ui/hud/HealthBar.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// Where an actor's health bar and model fall on the screen.
struct OnScreen {
    float fontPixels = 0.0f;  // height of the numbers' font
    float barBottom = 0.0f;   // lowest pixel row of the bar (y down)
    float modelTop = 1e9f;    // highest pixel row of the model
    float textWidth = 0.0f;   // the widest label it shows, canvas units
    float barWidth = 0.0f;    // canvas units
};

OnScreen Measure(const platform::Camera& camera, platform::GameObject& actor) {
    OnScreen seen;
    auto* bar = actor.GetComponentInChildren<Scripts::UI::HealthBar>();
    platform::Text& label = *bar->Label;
    const platform::RectTransform& holder =
        bar->transform().parent()->gameObject().GetComponent<platform::Canvas>()->rectTransform();
    std::array<Vec2, 4> corners{};
    const std::array<Vec3, 4> world = holder.WorldCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        corners[i] = Vec2(camera.WorldToScreenPoint(world[i]));
        seen.barBottom = std::max(seen.barBottom, corners[i].y);
    }
    const float pixelsPerUnit = glm::distance(corners[0], corners[1]) / holder.CanvasRect().width;
    seen.fontPixels = label.fontSize() * pixelsPerUnit;
    seen.barWidth = label.rectTransform().CanvasRect().width;
    // the longest it reads: the figure's health with every upgrade, or the boss's
    const std::string shown = label.text();
    label.SetText("600 / 600");
    seen.textWidth = label.PreferredSize().x;
    label.SetText(shown);
    for (const platform::MeshRenderer* mesh :
         actor.GetComponentsInChildren<platform::MeshRenderer>()) {
        if (!mesh->Visible()) {
            continue;
        }
        const platform::Mat4 model = mesh->transform().localToWorldMatrix() * mesh->LocalMatrix();
        if (mesh->shape == platform::Shape::Sphere) {
            // A round head shows its outline, not the corners of its box.
            const Vec3 centre = Vec3(model[3]);
            const float radius =
                0.5f * std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                 glm::length(Vec3(model[2]))});
            seen.modelTop =
                std::min(seen.modelTop,
                         camera.WorldToScreenPoint(centre + camera.transform().up() * radius).y);
            continue;
        }
        for (int c = 0; c < 8; ++c) {
            const platform::Vec4 corner{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f,
                                        c & 4 ? 0.5f : -0.5f, 1.0f};
            seen.modelTop =
                std::min(seen.modelTop, camera.WorldToScreenPoint(Vec3(model * corner)).y);
        }
    }
    return seen;
}

class HealthBarLook : public testing_support::LevelSceneTest {};

}  // namespace

// At the game camera's usual angle, on a landscape and on a portrait screen, the numbers on the
// figure's and a monster's bar are large enough to read, fit the bar, and sit above the head.
TEST_F(HealthBarLook, NumbersReadAtPhoneSizesAndTheBarClearsTheHead) {
    StepSeconds(7.5f);  // past the opening flight
    const level::LevelData shipped = level::BuiltinLevel();
    const Vec3 at = player->transform().position();
    platform::GameObject& monster =
        scene().Clone(level::MonsterTemplate(*shipped.Monster("Brute"), shipped.monsterParts),
                      at + Vec3{3.0f, 0.0f, 1.0f}, platform::QuatIdentity);
    Step();
    for (platform::GameObject* actor : {&player->gameObject(), &monster}) {
        actor->GetComponent<Scripts::Characters::Health>()->TakeDamage(1);
    }
    for (const Vec2 screen : {Vec2{1280.0f, 720.0f}, Vec2{720.0f, 1280.0f}}) {
        engine().ui().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        StepSeconds(1.0f);
        const platform::Camera& camera = *platform::Camera::Main(scene());
        for (platform::GameObject* actor : {&player->gameObject(), &monster}) {
            SCOPED_TRACE(actor->name() + " at " + std::to_string(screen.x) + " x " +
                         std::to_string(screen.y));
            const OnScreen seen = Measure(camera, *actor);
            EXPECT_GE(seen.fontPixels, 18.0f);
            EXPECT_LE(seen.textWidth, seen.barWidth);
            EXPECT_LT(seen.barBottom, seen.modelTop) << "the bar covers the head";
        }
    }
}

// In a crowd the figure's bar is drawn last of all the bars, over the world and over every
// monster's, however many monsters came after it.
TEST_F(HealthBarLook, TheFiguresBarIsDrawnOverEveryMonstersBar) {
    const level::LevelData shipped = level::BuiltinLevel();
    const Vec3 at = player->transform().position();
    std::vector<platform::GameObject*> monsters;
    for (const char* kind : {"Zombie", "Brute", "Runner"}) {
        monsters.push_back(
            &scene().Clone(level::MonsterTemplate(*shipped.Monster(kind), shipped.monsterParts),
                           at + Vec3{1.0f, 0.0f, 1.0f}, platform::QuatIdentity));
    }
    Step();
    const auto canvasOf = [](platform::GameObject& actor) {
        return actor.GetComponentInChildren<Scripts::UI::HealthBar>()
            ->transform()
            .parent()
            ->gameObject()
            .GetComponent<platform::Canvas>();
    };
    const std::vector<platform::Canvas*> order = engine().ui().Canvases();
    const auto place = [&](const platform::Canvas* canvas) {
        return std::find(order.begin(), order.end(), canvas) - order.begin();
    };
    const platform::Canvas* figureBar = canvasOf(player->gameObject());
    EXPECT_GT(figureBar->sortOrder(), 0) << "hidden behind what stands in front of it";
    for (platform::GameObject* monster : monsters) {
        EXPECT_GT(place(figureBar), place(canvasOf(*monster))) << monster->name();
    }
}
