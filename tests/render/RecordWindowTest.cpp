// A game recorded in the window, at the frame times it had there, replays headless and in the
// window frame for frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

namespace {

using testing_support::Redoubt;
using testing_support::RunResult;

TEST(RecordWindow, AWindowedRunReplaysHeadlessAndInTheWindowWithEveryHashEqual) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
    const std::string stem = ::testing::TempDir() + "record-window-" + std::to_string(getpid());
    const std::string script = stem + "-script.json";
    const std::string recording = stem + ".json";
    // A drag of the stick, a key held and a tap, as a person gives them.
    std::ofstream(script) << R"({"events": [
        {"at": 0.2, "pointerDown": {"x": 900, "y": 500}},
        {"at": 0.4, "pointerMove": {"x": 900, "y": 420}},
        {"at": 1.2, "pointerMove": {"x": 980, "y": 440}},
        {"at": 1.6, "pointerUp": {"x": 980, "y": 440}},
        {"at": 1.8, "keyDown": "W"},
        {"at": 2.3, "keyUp": "W"},
        {"at": 2.5, "click": {"x": 200, "y": 300}}]})";
    const RunResult run =
        Redoubt("--script " + script + " --seconds 3 --hash-every 20 --record " + recording,
                "ALSOFT_DRIVERS=null");
    ASSERT_EQ(run.code, 0) << run.output;

    std::ifstream in(recording);
    const nlohmann::json file = nlohmann::json::parse(in);
    EXPECT_EQ(file["keyboard"], true);
    std::size_t timed = 0;  // steps with a frame time of their own: the window's real clock
    std::size_t pointer = 0;
    for (const nlohmann::json& step : file["steps"]) {
        timed += step.contains("dt") ? 1 : 0;
        pointer += step.contains("pointer") ? 1 : 0;
    }
    EXPECT_GT(timed, 10u);
    EXPECT_GE(pointer, 4u);

    // Headless as fast as it goes, and in the window again at the recorded frame times.
    for (const std::string where : {"--headless --quiet", ""}) {
        SCOPED_TRACE(where.empty() ? "in the window" : "headless");
        const RunResult replay = Redoubt(where + " --replay " + recording, "ALSOFT_DRIVERS=null");
        EXPECT_EQ(replay.code, 0) << replay.output;
        EXPECT_NE(replay.output.find("hashes agree with the recording"), std::string::npos)
            << replay.output;
    }
    std::remove(script.c_str());
    std::remove(recording.c_str());
}

}  // namespace
