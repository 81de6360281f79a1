#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/LevelFiles.h"
#include "support/RunBinary.h"

using testing_support::Redoubt;
using testing_support::RunResult;

namespace {

// A headless autopilot run of the real binary with `more` arguments, and its dump.
nlohmann::json AutoplayRun(const std::string& more, const std::string& name,
                           const std::string& environment = "") {
    const std::string dump = ::testing::TempDir() + "redoubt-ads-" + name + ".json";
    const RunResult run =
        Redoubt("--headless --quiet --autoplay " + more + " --dump " + dump, environment);
    if (run.code != 0) {
        ADD_FAILURE() << more << " gave " << run.code << ": " << run.output;
        return nullptr;
    }
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
}

bool Logged(const nlohmann::json& dump, const std::string& text) {
    for (const auto& line : dump["log"]) {
        if (line["text"] == text) {
            return true;
        }
    }
    return false;
}

}  // namespace

// A player walks onto the gun shop's pad, taps the pistol's Free button and, when the provider
// offers it, the advertisement's close control.
std::string RewardScript(bool closes) {
    std::string events = R"({"events": [
  {"at": 8.0, "axis": {"Horizontal": -0.67, "Vertical": -0.74}},
  {"at": 9.4, "releaseAxis": true},
  {"at": 10.5, "click": "Gun Pistol Reward"})";
    if (closes) {
        events += R"(,
  {"at": 16.0, "click": "Advertisement Close"})";
    }
    const std::string path =
        ::testing::TempDir() + (closes ? "redoubt-reward-close.json" : "redoubt-reward.json");
    std::ofstream(path) << events << "\n]}\n";
    return path;
}

// Every answer of the provider, from the command line: the game goes on, and only a watched
// rewarded advertisement pays.
TEST(AdsEndToEnd, EveryProviderAnswerPlaysThroughFromTheBinary) {
    struct Case {
        const char* fill;
        bool closes;  // the player taps the close control
        int level;    // the pistol's afterwards
        const char* logged;
    };
    const Case cases[] = {
        {"fill", true, 2, "User reward earned"},
        {"fail", false, 1, "Rewarded failed to load: no advertisement to show"},
        {"close-early", false, 1, "User are not rewarded"},
        {"never-close", false, 1,
         "Advertisement still on screen after 30 s: ended without a reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        const std::string dump = ::testing::TempDir() + "redoubt-ads-" + c.fill + ".json";
        const RunResult run =
            Redoubt(std::string("--headless --quiet --seconds 50 --ads ") + c.fill + " --script " +
                    RewardScript(c.closes) + " --level " +
                    testing_support::KnownTutorialLevelFile() + " --dump " + dump);
        ASSERT_EQ(run.code, 0) << run.output;
        std::ifstream in(dump);
        const nlohmann::json state = nlohmann::json::parse(in);
        EXPECT_EQ(state["ads"]["fill"], c.fill);
        EXPECT_EQ(state["ads"]["counts"]["rewardedAsked"], 1);
        EXPECT_EQ(state["windows"]["guns"][0]["level"], c.level);
        EXPECT_EQ(state["wallet"]["gems"], c.level == 2 ? 10 : 0);
        EXPECT_TRUE(Logged(state, c.logged));
        EXPECT_EQ(state["ads"]["onScreen"]["phase"], "idle");
        EXPECT_EQ(state["ads"]["pending"], nullptr);
        // The shop stays open; the world runs again once the advertisement is over.
        EXPECT_EQ(state["run"]["timeScale"], 1.0);
    }
}

// The event log beside the dump: the same events in the same order, each written.
TEST(AdsEndToEnd, TheEventLogOptionWritesEveryReportedEvent) {
    // A folder of this process's own: another test run on the machine writes its events too.
    const std::filesystem::path folder =
        ::testing::TempDir() + "redoubt-event-log-" + std::to_string(getpid());
    std::filesystem::remove_all(folder);
    // Short of the level's win: the dump of a restarted level holds only that level's events.
    const nlohmann::json dump = AutoplayRun(
        "--seed 2 --frame-time 0.05 --seconds 400 --event-log " + folder.string(), "event-log");
    ASSERT_FALSE(dump.is_null());
    const auto& events = dump["analytics"]["events"];
    std::ifstream in(folder / "events.jsonl");
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        ASSERT_LT(lines, events.size());
        EXPECT_EQ(nlohmann::json::parse(line)["event"], events[lines]["event"]);
        EXPECT_EQ(events[lines]["sinks"]["eventLog"], "sent");
        EXPECT_EQ(events[lines]["sinks"]["collector"], "off");
    }
    EXPECT_EQ(lines, events.size());
    EXPECT_GE(lines, 2u) << "the start and the first zone at least";
    std::filesystem::remove_all(folder);
}

TEST(AdsEndToEnd, AnUnusableCollectorAddressInTheEnvironmentIsRefusedBeforeTheRun) {
    const RunResult run = Redoubt("--headless --seconds 5", "REDOUBT_COLLECTOR_URL='gopher://x'");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.output.find("redoubt: REDOUBT_COLLECTOR_URL: the collector address "
                              "'gopher://x' is not http:// or https://"),
              std::string::npos)
        << run.output;
}
