#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boss/BossDeath.h"
#include "boss/BossStateMachine.h"
#include "boss/DamageInRadius.h"
#include "boss/States/Aiming.h"
#include "boss/States/Idle.h"
#include "boss/States/JumpPreparing.h"
#include "boss/States/JumpToTarget.h"
#include "boss/States/MoveToIdlePoint.h"
#include "characters/Health.h"
#include "level/Boss.h"
#include "platform/core/TypeName.h"
#include "player/Player.h"
#include "support/FigureScene.h"
#include "weapons/ShootSystem.h"

namespace testing_support {

// The boss of the level's values at (0, 0, 20) on open ground, an end-of-level screen for its
// death to show, and the figure (which does not shoot here) with more health than a test takes.
class BossTest : public FigureTest {
protected:
    static constexpr platform::Vec3 IdlePoint{0.0f, 0.0f, 20.0f};

    void SetUp() override {
        FigureTest::SetUp();
        platform::Scene::ConstructionScope scope(scene());
        level::BuildSoundManager(scene());
        endScreen = &scene().CreateObject("End Screen");
        endScreen->SetActive(false);
        data.idlePoint = {IdlePoint.x, IdlePoint.z};
        data.escapePoint = {0.0f, 34.0f};
        boss = level::BuildBoss(scene(), data, *endScreen);
        figure.health->Total = 100000;
        figure.health->Current = 100000;
        figure.shootSystem->SetEnabled(false);
        PutFigure({0.0f, 0.0f, 0.0f});
        // Out in the field, where the figure does not regenerate.
        Scripts::Infrastructure::GameState::State().SetIsSafe(false);
    }

    void PutFigure(const platform::Vec3& at) { figure.root->transform().SetPosition(at); }
    void PutFigureFromBoss(float distance) {
        PutFigure(boss.root->transform().position() + platform::Vec3{0.0f, 0.0f, -distance});
    }
    [[nodiscard]] std::string Current() const {
        const auto* state = boss.machine->Current.get();
        return state == nullptr ? "none" : platform::ShortTypeName(typeid(*state));
    }
    // Steps until the boss is in `state`, at most `seconds`; false when it never got there.
    bool StepUntil(const std::string& state, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) + 1; ++frame) {
            if (Current() == state) {
                return true;
            }
            Step();
        }
        return Current() == state;
    }
    [[nodiscard]] float BossFromIdle() const {
        platform::Vec3 offset = boss.root->transform().position() - IdlePoint;
        return glm::length(offset);
    }

    level::BossData data{};
    level::BuiltBoss boss{};
    platform::GameObject* endScreen = nullptr;
};

}  // namespace testing_support
