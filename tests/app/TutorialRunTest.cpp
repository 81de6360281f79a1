#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "player/CameraMover.h"
#include "support/RunBinary.h"

using testing_support::Redoubt;
using testing_support::RunResult;

namespace {

// A newcomer's first minute, from the captions alone: once the camera is back it walks north
// through the gate to the mark of "Take Money!" and over the notes lying there, stops, sees
// "Build Turret!" marked back in the base, walks in through the gate and onto that mark (west,
// then south), and waits on it.
constexpr const char* NewcomerScript = R"({"events": [
  {"at": 9.0, "axis": {"Horizontal": 0.0, "Vertical": 1.0}},
  {"at": 13.0, "releaseAxis": true},
  {"at": 14.5, "axis": {"Horizontal": 0.0, "Vertical": -1.0}},
  {"at": 16.3, "axis": {"Horizontal": -1.0, "Vertical": 0.0}},
  {"at": 17.3, "axis": {"Horizontal": 0.0, "Vertical": -1.0}},
  {"at": 17.8, "releaseAxis": true}
]}
)";

// The dump of a headless run of the newcomer's script for `seconds`.
nlohmann::json NewcomerRun(int seconds) {
    const std::string process = std::to_string(::getpid());
    const std::string script = ::testing::TempDir() + "redoubt-newcomer-" + process + ".json";
    std::ofstream(script) << NewcomerScript;
    const std::string dump = ::testing::TempDir() + "redoubt-newcomer-" + process + "-" +
                             std::to_string(seconds) + ".json";
    const RunResult result =
        Redoubt("--headless --quiet --strict --seconds " + std::to_string(seconds) + " --script " +
                script + " --dump " + dump);
    if (result.code != 0) {
        ADD_FAILURE() << result.output;
        return nullptr;
    }
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
}

}  // namespace

// The game as shipped, from the binary: the captions alone lead a newcomer to its first turret
// well within a minute and a half of the camera's opening flight.
TEST(TutorialRun, FollowingTheCaptionsBuildsTheFirstTurretSoonAfterTheFlight) {
    using Scripts::Characters::CameraMover;
    constexpr double FlightEnd =
        CameraMover::FlightDelay + CameraMover::FlightDuration + CameraMover::FlightHold;

    // Where the script turns back, the caption has changed and marks the first turret's field.
    const nlohmann::json turning = NewcomerRun(13);
    ASSERT_FALSE(turning.is_null());
    EXPECT_EQ(turning["tutorial"]["caption"]["text"], "Build Turret!");
    EXPECT_EQ(turning["tutorial"]["locationMark"]["shown"], true);
    EXPECT_FLOAT_EQ(turning["tutorial"]["locationMark"]["position"][0].get<float>(), -5.0f);
    EXPECT_FLOAT_EQ(turning["tutorial"]["locationMark"]["position"][2].get<float>(), 6.5f);

    const nlohmann::json dump = NewcomerRun(40);
    ASSERT_FALSE(dump.is_null());
    ASSERT_EQ(dump["turrets"][0]["name"], "Turret T1");
    EXPECT_TRUE(dump["turrets"][0]["built"].get<bool>());
    double built = -1.0;
    for (const auto& line : dump["log"]) {
        if (line["text"] == "Turret been build!") {
            built = line["time"];
        }
    }
    ASSERT_GE(built, FlightEnd) << "built, and only after the flight";
    EXPECT_LE(built - FlightEnd, 90.0);
    EXPECT_EQ(dump["tutorial"]["caption"]["text"], "Take Ammo!");
}
