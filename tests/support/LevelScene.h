#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/AdFill.h"
#include "app/dump/Dump.h"
#include "core/PlayerData.h"
#include "level/BuiltinScene.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "support/EngineFixture.h"

namespace testing_support {

// The built-in level, loaded and stepped once, with its figure at hand; read back through the
// dump.
class LevelSceneTest : public EngineTest {
protected:
    void SetUp() override {
        // No advertisement stops the level under a test of something else; the advertisement
        // tests ask for their own answer.
        context_.outside().adFill = AdFill::FailToLoad;
        scene().Register(level::LevelSceneName, level::BuildBuiltinScene);
        scene().Load(level::LevelSceneName);
        Step();
        player = scene().FindObjectOfType<Scripts::Characters::Player>();
        data = player->GetComponent<PlayerData>();
    }
    // Puts the figure at `at` and lets the level run for `seconds`.
    void WalkTo(const platform::Vec3& at, float seconds) {
        player->transform().SetPosition(at);
        StepSeconds(seconds);
    }
    nlohmann::ordered_json Dump() { return app::BuildDump(engine(), {}); }

    Scripts::Characters::Player* player = nullptr;
    PlayerData* data = nullptr;
};

}  // namespace testing_support
