#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "analytics/AnalyticsSink.h"

namespace Scripts::Analytics {

// The first sink: every event as one JSON line (name, number, game time, wall-clock time, run
// id), appended and flushed at once to events.jsonl in its folder. Past MaxBytes the file is
// renamed events.1.jsonl (replacing the older one) and a new one begun, so the folder never holds
// more than about twice that. With no folder the sink is off.
class EventLogAnalytics : public AnalyticsSink {
public:
    static constexpr std::uintmax_t MaxBytes = 1024 * 1024;
    static constexpr const char* FileName = "events.jsonl";
    static constexpr const char* RotatedName = "events.1.jsonl";

    EventLogAnalytics(std::filesystem::path folder, std::string runId,
                      std::uintmax_t maxBytes = MaxBytes);

    // Raises std::runtime_error naming the file when it cannot be written.
    SinkOutcome Deliver(GameAnalyticsEvents analytics) override;

    [[nodiscard]] std::string CheckDestination() const override;

    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }
    [[nodiscard]] std::filesystem::path File() const { return _folder / FileName; }

private:
    void Open();

    std::filesystem::path _folder;
    std::string _runId;
    std::uintmax_t _maxBytes;
    std::ofstream _out;
    std::uintmax_t _written = 0;
};

// One event as the sinks write it: {"event":..,"id":..,"gameTime":..,"wallTime":..,"run":..}.
[[nodiscard]] std::string EventJson(GameAnalyticsEvents analytics, double gameTime,
                                    const std::string& runId);

}  // namespace Scripts::Analytics
