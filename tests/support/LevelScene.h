#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/AdFill.h"
#include "app/dump/Dump.h"
#include "core/PlayerData.h"
#include "level/BuiltinScene.h"
#include "level/LevelData.h"
#include "level/LevelLoader.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "support/EngineFixture.h"

namespace testing_support {

// How a test meets the level's tutorial. As shipped, each stage holds back the feature it
// teaches (the turret, shop and open-mine fields, the ammunition point) and the monsters wait for
// the start money. A test of something else (a turret, a shop, the monsters) meets the level as
// a player who finished the tutorial before would have it: everything there from the start, the
// stages still running and leading. The tutorial's own tests, and those of the level as shipped,
// hold back.
enum class Tutorial { Known, HoldsBack };

// The built-in level, with its tutorial as `tutorial` says.
[[nodiscard]] inline level::LevelData BuiltinLevelWith(Tutorial tutorial) {
    level::LevelData level = level::BuiltinLevel();
    level.tutorial.holdsBack = tutorial == Tutorial::HoldsBack;
    return level;
}

// The built-in level, loaded and stepped once, with its figure at hand; read back through the
// dump. Its tutorial is known unless the test asks for it to hold back.
class LevelSceneTest : public EngineTest {
protected:
    explicit LevelSceneTest(Tutorial tutorial = Tutorial::Known) : tutorial_(tutorial) {}

    void SetUp() override {
        // No advertisement stops the level under a test of something else; the advertisement
        // tests ask for their own answer.
        context_.outside().adFill = AdFill::FailToLoad;
        scene().Register(level::LevelSceneName,
                         level::LevelSceneBuilder(BuiltinLevelWith(tutorial_)));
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

private:
    Tutorial tutorial_;
};

}  // namespace testing_support
