#pragma once

#include <gtest/gtest.h>

#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "level/CompositionRoot.h"
#include "level/Figure.h"
#include "level/Layers.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/ShootAreaTrigger.h"
#include "support/EngineFixture.h"

namespace testing_support {

// A figure on open ground with the main camera behind it, as the level builds them, and no
// opening flight. The run's zone state starts unsafe, so the figure's creation reports the
// change.
class FigureTest : public EngineTest {
protected:
    void SetUp() override {
        level::ConfigureLayers(engine().physics());
        platform::Scene::ConstructionScope scope(scene());
        auto& root = scene()
                         .CreateObject("CompositionRoot")
                         .AddComponent<Scripts::Infrastructure::CompositionRoot>();
        Ground();
        figure = level::BuildFigure(scene(), settings);
        root._player = figure.root;
        level::BuildCamera(scene(), figure, {0.0f, 14.0f, -9.0f}, nullptr, nullptr);
    }

    void Ground() {
        platform::GameObject& ground = scene().CreateObject("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<platform::BoxCollider>(platform::Vec3{200.0f, 1.0f, 200.0f});
    }

    // A shoot-area volume the figure can walk into.
    platform::GameObject& ShootArea(bool safe, const platform::Vec3& center,
                                    const platform::Vec3& size) {
        platform::GameObject& area = scene().CreateObject(safe ? "Safe Area" : "Unsafe Area");
        area.SetLayer(level::Layers::Zone);
        area.transform().SetPosition(center);
        area.AddComponent<platform::BoxCollider>(size).SetTrigger(true);
        area.AddComponent<Scripts::Infrastructure::ShootAreaTrigger>()._isSafe = safe;
        return area;
    }

    // A registered enemy target with health, hit by bullets.
    platform::GameObject& Enemy(const platform::Vec3& at, int health = 100);

    void Joystick(float x, float y) { engine().input().ForceJoystick(platform::Vec2{x, y}); }

    level::FigureSettings settings{};
    level::Figure figure{};
};

}  // namespace testing_support
