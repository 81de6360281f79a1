#include <gtest/gtest.h>

#include "platform/core/Log.h"

using platform::Log;
using platform::LogLevel;

// The kept lines stop at the cap; the counts by level do not, so an error written after a
// flood of lines still fails a strict run.
TEST(Log, CountsEveryLevelPastTheCapAndClearsToNothing) {
    Log log;
    for (std::size_t i = 0; i < Log::MaxLines; ++i) {
        log.Info("busy");
    }
    log.Warning("late warning");
    log.Error("late error");
    EXPECT_EQ(log.Lines().size(), Log::MaxLines);
    EXPECT_EQ(log.Dropped(), 2u);
    EXPECT_EQ(log.Count(LogLevel::Info), Log::MaxLines);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Count("late error"), 0u) << "text is looked up in the kept lines only";
    EXPECT_EQ(log.Count("busy"), Log::MaxLines);

    log.Clear();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(log.Dropped(), 0u);
    for (const LogLevel level :
         {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        EXPECT_EQ(log.Count(level), 0u);
    }
    log.Error("again");
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(log.Lines().size(), 1u);
}
