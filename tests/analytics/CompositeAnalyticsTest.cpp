/*
 * Checks how CompositeAnalytics hands an event to its sinks, and how EventLogAnalytics writes
 * events to a file. The composite calls the sinks in the order given, then writes its own log
 * line, and keeps one outcome per sink in its history. JournalSink makes that order visible by
 * noting each call in a journal shared between sinks. The file tests work in a folder of their
 * own, which the fixture clears before and after each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/CompositeAnalytics.h"
#include "analytics/EventLogAnalytics.h"
#include "analytics/GameAnalyticsEvents.h"
#include "support/EngineFixture.h"

using Scripts::Analytics::AnalyticsSink;
using Scripts::Analytics::CompositeAnalytics;
using Scripts::Analytics::EventLogAnalytics;
using Scripts::Analytics::GameAnalyticsEvents;
using Scripts::Analytics::SinkOutcome;
using ::testing::ElementsAre;

namespace {

// Notes each event it gets in a shared journal, with whether the log line was written yet.
class JournalSink : public AnalyticsSink {
public:
    // Keeps a reference to the journal, so the tests declare the journal before the composite that
    // owns the sink.
    JournalSink(std::string name, std::vector<std::string>& journal, bool throws = false)
        : AnalyticsSink(std::move(name)), _journal(journal), _throws(throws) {}
    SinkOutcome Deliver(GameAnalyticsEvents analytics) override {
        const std::string event(Scripts::Analytics::EventName(analytics));
        // Looks at the log at the moment of delivery. Had the composite written its line first,
        // the journal entry would end in " after the log line" and the exact comparisons in the
        // tests would fail.
        const bool logged = platform::Log::Current()->Contains("ANALYTICS: " + event);
        // Noted before the throw, so a failing sink still shows that it was called.
        _journal.push_back(Name() + ":" + event + (logged ? " after the log line" : ""));
        if (_throws) {
            throw std::runtime_error("the service is down");
        }
        return SinkOutcome::Sent;
    }

private:
    std::vector<std::string>& _journal;
    bool _throws;
};

// A file that cannot be opened gives no lines rather than an error.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class Analytics : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The test's name keeps tests that run at the same time out of each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("redoubt-analytics-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The event log appends, so lines left by a run that was cut short would spoil the counts.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }
    std::filesystem::path folder;
};

}  // namespace

TEST_F(Analytics, EveryEventReachesTheSinksInOrderAndThenTheLog) {
    std::vector<std::string> journal;
    CompositeAnalytics composite({std::make_shared<JournalSink>("app", journal),
                                  std::make_shared<JournalSink>("game", journal)});
    composite.Notify(GameAnalyticsEvents::BuyShotgun);
    EXPECT_THAT(journal, ElementsAre("app:BuyShotgun", "game:BuyShotgun"));
    EXPECT_EQ(engine().log().Count("ANALYTICS: BuyShotgun"), 1u);
    ASSERT_EQ(composite.History().size(), 1u);
    // The outcomes stand in the order of the sinks: the first belongs to "app", the second to
    // "game".
    EXPECT_THAT(composite.History().back().outcomes,
                ElementsAre(SinkOutcome::Sent, SinkOutcome::Sent));
}

TEST_F(Analytics, AFailingSinkIsContainedAndLoggedOnce) {
    ExpectErrors();
    std::vector<std::string> journal;
    CompositeAnalytics composite({std::make_shared<JournalSink>("app", journal, true),
                                  std::make_shared<JournalSink>("game", journal)});
    composite.Notify(GameAnalyticsEvents::UpgradeSpeed);  // would abort the purchase if it threw
    composite.Notify(GameAnalyticsEvents::RewardedUpgradeSpeed);
    // The second sink gets both events although the first throws each time, and the first is tried
    // again after its failure.
    EXPECT_THAT(journal, ElementsAre("app:UpgradeSpeed", "game:UpgradeSpeed",
                                     "app:RewardedUpgradeSpeed", "game:RewardedUpgradeSpeed"));
    EXPECT_EQ(engine().log().Count("ANALYTICS: UpgradeSpeed"), 1u);
    EXPECT_EQ(engine().log().Count("ANALYTICS: RewardedUpgradeSpeed"), 1u);
    // Two failures make a single error line, the one for the first event; the repeat is seen only
    // in the history's outcomes.
    EXPECT_EQ(engine().log().Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(
        engine().log().Contains("Analytics sink app failed on UpgradeSpeed: the service is down"));
    EXPECT_THAT(composite.History().back().outcomes,
                ElementsAre(SinkOutcome::Failed, SinkOutcome::Sent));
}

TEST_F(Analytics, TheFortyEventsHaveDistinctNamesThatReadBack) {
    std::set<std::string> names;
    for (int i = 0; i < Scripts::Analytics::GameAnalyticsEventCount; ++i) {
        const auto event = static_cast<GameAnalyticsEvents>(i);
        const std::string name(Scripts::Analytics::EventName(event));
        // Going from value to name and back catches a name that two events share, or one missing
        // from the reverse lookup.
        EXPECT_EQ(Scripts::Analytics::EventNamed(name), event) << name;
        names.insert(name);
    }
    // The set drops repeats, so 40 entries mean 40 different names.
    EXPECT_EQ(names.size(), 40u);
    EXPECT_EQ(Scripts::Analytics::EventName(GameAnalyticsEvents::Level1Complete), "Level1Complete");
    // The values run from 0 to 39, so 40 is the first one past the end.
    EXPECT_EQ(Scripts::Analytics::EventName(static_cast<GameAnalyticsEvents>(40)), "Unknown");
}

TEST_F(Analytics, TheEventLogAppendsOneJsonLinePerEventAcrossRestarts) {
    EventLogAnalytics first(folder, "run-7");
    EXPECT_EQ(first.Deliver(GameAnalyticsEvents::StartGame), SinkOutcome::Sent);
    // A restart builds a new sink over the same file: it appends.
    EventLogAnalytics second(folder, "run-7");
    EXPECT_EQ(second.Deliver(GameAnalyticsEvents::OpenZone2), SinkOutcome::Sent);
    // Both sinks are still alive here, so this also shows that a delivered line can be read from
    // the file without closing the sink.
    const std::vector<std::string> lines = ReadLines(folder / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const auto zone = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(zone["event"], "OpenZone2");
    EXPECT_EQ(zone["id"], 21);
    EXPECT_EQ(zone["run"], "run-7");
    EXPECT_TRUE(zone["gameTime"].is_number());
    // Ten characters of date, a T, eight of time, four for the milliseconds with their point, and
    // a Z make 24.
    EXPECT_EQ(zone["wallTime"].get<std::string>().size(), 24u);  // 2026-12-31T05:34:15.123Z
}

TEST_F(Analytics, TheEventLogRotatesAtItsSizeAndKeepsOneOlderFile) {
    EventLogAnalytics log(folder, "r", 300);
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(log.Deliver(GameAnalyticsEvents::TutorFight), SinkOutcome::Sent);
    }
    const auto size = std::filesystem::file_size(folder / "events.jsonl");
    // A file may pass its limit of 300 bytes by the line that crosses it; 200 bytes is the
    // allowance for that line.
    EXPECT_LT(size, 300u + 200u);
    ASSERT_TRUE(std::filesystem::exists(folder / "events.1.jsonl"));
    EXPECT_LT(std::filesystem::file_size(folder / "events.1.jsonl"), 300u + 200u);
    // Each file stays under 500 bytes, so the two together hold less than 1000. Fewer than 12
    // lines in them shows that a later rotation replaced the older file instead of adding a third.
    const std::size_t kept =
        ReadLines(folder / "events.jsonl").size() + ReadLines(folder / "events.1.jsonl").size();
    EXPECT_GT(kept, 2u);
    EXPECT_LT(kept, 12u) << "older lines went with the rotation";
}

TEST_F(Analytics, AnUnwritableEventLogFailsThroughTheCompositeAndTheCollectorStillGetsIt) {
    ExpectErrors();
    // The fixture only clears the folder and does not create it, so the blocker needs it made
    // first.
    std::filesystem::create_directories(folder);
    // A regular file cannot hold other files, so neither a folder nor an events.jsonl can be made
    // under this path. This fails whatever the user's rights, unlike a folder marked read-only.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    std::vector<std::string> journal;
    CompositeAnalytics composite({std::make_shared<EventLogAnalytics>(folder / "blocker", "r"),
                                  std::make_shared<JournalSink>("collector", journal)});
    composite.Notify(GameAnalyticsEvents::CreateMine);
    EXPECT_THAT(journal, ElementsAre("collector:CreateMine"));
    EXPECT_THAT(composite.History().back().outcomes,
                ElementsAre(SinkOutcome::Failed, SinkOutcome::Sent));
    EXPECT_EQ(engine().log().Count(platform::LogLevel::Error), 1u);
    // Building a sink over an unusable path does not throw; the problem comes back as text that
    // names the whole file path.
    EXPECT_EQ(
        EventLogAnalytics(folder / "blocker", "r").CheckDestination(),
        "the event log " + (folder / "blocker" / "events.jsonl").string() + " cannot be written");
}

TEST_F(Analytics, AnEventLogWithoutAFolderIsOff) {
    EventLogAnalytics off("", "r");
    EXPECT_EQ(off.Deliver(GameAnalyticsEvents::StartGame), SinkOutcome::Off);
    EXPECT_EQ(off.CheckDestination(), "");
}
