#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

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

// Every answer of the provider, from the command line: the game goes on, and only a watched
// rewarded advertisement pays. Seed 2 watches its first rewarded one after about 12 minutes;
// frames of 0.05 s keep the runs short.
TEST(AdsEndToEnd, EveryProviderAnswerPlaysThroughFromTheBinary) {
    struct Case {
        const char* fill;
        const char* seconds;
        bool shows;
        bool fails;
        bool rewards;
        const char* logged;  // a line the run must have written
    };
    const Case cases[] = {
        {"fill", "800", true, false, true, "User reward earned"},
        {"fail", "300", false, true, false,
         "Interstitial failed to load: no advertisement to show"},
        {"close-early", "300", true, false, false, "Show Ads in base"},
        {"never-close", "300", true, false, false,
         "Advertisement still on screen after 30 s: ended without a reward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        const nlohmann::json dump = AutoplayRun(
            std::string("--seed 2 --frame-time 0.05 --seconds ") + c.seconds + " --ads " + c.fill,
            c.fill);
        ASSERT_FALSE(dump.is_null());
        const auto& counts = dump["ads"]["counts"];
        EXPECT_EQ(dump["ads"]["fill"], c.fill);
        EXPECT_EQ(counts["interstitialsShown"].get<int>() > 0, c.shows);
        EXPECT_EQ(counts["failed"].get<int>() > 0, c.fails);
        EXPECT_EQ(counts["delivered"].get<int>() > 0, c.rewards);
        EXPECT_TRUE(Logged(dump, c.logged));
        EXPECT_GT(dump["run"]["gameSeconds"].get<double>(),
                  0.5 * dump["run"]["unscaledSeconds"].get<double>())
            << "nothing kept the game paused";
        EXPECT_GT(dump["counters"]["coinsBanked"].get<int>(), 50) << "the game went on";
    }
}

// The event log beside the dump: the same events in the same order, each written.
TEST(AdsEndToEnd, TheEventLogOptionWritesEveryReportedEvent) {
    const std::filesystem::path folder = ::testing::TempDir() + "redoubt-event-log";
    std::filesystem::remove_all(folder);
    const nlohmann::json dump =
        AutoplayRun("--seed 2 --seconds 450 --event-log " + folder.string(), "event-log");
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
