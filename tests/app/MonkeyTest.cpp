/*
 * Drives the game with a Monkey that makes up its input, and also checks the autopilot. One test
 * works inside this process: each frame the monkey feeds the engine's input and the test steps the
 * scene itself, leaving the step out while the monkey has taken the focus away. The others start
 * the game's binary and judge it from outside, by its exit code, its printed counts and the files
 * it writes. There a dump or a recording left by one run is what the next run is compared with or
 * replayed from.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/autopilot/Monkey.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Ui.h"
#include "support/LevelScene.h"
#include "support/RunBinary.h"

namespace {

using app::Monkey;
using testing_support::Redoubt;
using testing_support::RunResult;

class MonkeyPlay : public testing_support::LevelSceneTest {};

TEST_F(MonkeyPlay, PlaysThroughThePlayersInputsAndHoldsTheGameWhileOutOfFocus) {
    Monkey monkey(scene(), engine().input(), engine().ui(), 3);
    const platform::Vec3 start = player->transform().position();
    bool dragged = false;  // the on-screen joystick steered by a drag of the pointer
    bool heldStill = true;
    double now = 0.0;
    for (int frame = 0; frame < 60 * 90; ++frame, now += FrameTime) {
        monkey.Apply(now);
        // The input's frame is ended here because no Step runs, so this frame's presses do not
        // reach into the next one. `continue` still moves `now` on, which lets the monkey's own
        // time pass while the game's clock stands.
        if (monkey.FocusLost()) {
            const double before = engine().time().UnscaledNow();
            engine().input().EndFrame();
            heldStill = heldStill && engine().time().UnscaledNow() == before;
            continue;
        }
        Step();
        // The three must hold in the same frame: a joystick alone could come from keys, and a held
        // pointer alone could be a press elsewhere.
        dragged = dragged || (engine().input().PointerHeld() &&
                              engine().input().Joystick() != platform::Vec2{0.0f} &&
                              std::string(monkey.Doing()) == "drag");
    }
    EXPECT_TRUE(dragged);
    EXPECT_TRUE(heldStill);
    for (const Monkey::Act act :
         {Monkey::Act::Drag, Monkey::Act::Tap, Monkey::Act::TapButton, Monkey::Act::Key,
          Monkey::Act::HoldKeys, Monkey::Act::FocusLoss, Monkey::Act::Calm}) {
        EXPECT_GT(monkey.Count(act), 0) << static_cast<int>(act);
    }
    EXPECT_GT(glm::length(player->transform().position() - start), 1.0f);
}

// The short checked runs of the normal test run; the soak (scripts/soak) plays hours of them.
TEST(MonkeyRuns, ShortCheckedRunsOfTheMonkeyAndTheAutopilotFindNothing) {
    // 60 seconds make 3600 frames at 60 a second, so a run that ends early fails on the count even
    // with no break reported.
    const RunResult autopilot =
        Redoubt("--headless --autoplay --check --strict --quiet --seconds 60 --seed 2");
    EXPECT_EQ(autopilot.code, 0) << autopilot.output;
    EXPECT_NE(autopilot.output.find("  invariants: 3600 frames checked, 0 breaks reported\n"),
              std::string::npos)
        << autopilot.output;

    const auto play = [](const std::string& dump) {
        const RunResult run = Redoubt(
            "--headless --monkey --check --strict --quiet --seconds 40 --seed 4 --dump " + dump);
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find("  the monkey: "), std::string::npos) << run.output;
        // The leading space matters: "10 breaks reported" contains "0 breaks reported" but not " 0
        // breaks reported".
        EXPECT_NE(run.output.find(" 0 breaks reported\n"), std::string::npos) << run.output;
        nlohmann::json state = nlohmann::json::parse(std::ifstream(dump));
        state.erase("run");  // its real time differs
        return state;
    };
    // The same seed plays the same game.
    EXPECT_EQ(play(::testing::TempDir() + "monkey1.json"),
              play(::testing::TempDir() + "monkey2.json"));
}

TEST(MonkeyRuns, ARecordedMonkeyRunReplaysCheckedFrameForFrame) {
    // What the monkey finds is one file: its recording replays the same game, checked again.
    const std::string recording = ::testing::TempDir() + "monkey-run.json";
    const RunResult played = Redoubt(
        "--headless --monkey --check --strict --quiet --seconds 30 --seed 3 --record " + recording);
    // Stops here on failure, as the replay needs the file this run writes.
    ASSERT_EQ(played.code, 0) << played.output;
    const RunResult replayed =
        Redoubt("--headless --replay " + recording + " --check --strict --quiet");
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_NE(replayed.output.find(" hashes agree with the recording\n"), std::string::npos)
        << replayed.output;
    EXPECT_NE(replayed.output.find(" 0 breaks reported\n"), std::string::npos) << replayed.output;
}

}  // namespace
