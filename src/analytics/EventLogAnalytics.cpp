/*
 * Formats events as JSON lines and appends them to a file that is opened at the first event and
 * rotated by size. Deliver opens, rotates if the size limit is reached, writes and flushes; a
 * failure is thrown and leaves the stream closed, so the next event tries to open it again.
 */
#include "analytics/EventLogAnalytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"

namespace Scripts::Analytics {

namespace {

// UTC, to the millisecond: 2026-12-31T05:34:15.123Z
std::string WallClock() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder within the second, padded to three digits below: 7 ms becomes ".007Z".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char full[40];
    std::snprintf(full, sizeof full, "%.*s.%03dZ", static_cast<int>(n), text,
                  static_cast<int>(millis));
    return full;
}

double GameTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine != nullptr ? engine->time().Now() : 0.0;
}

}  // namespace

// dump() without an indent stays on one line and escapes line breaks inside strings, so each event
// takes exactly one line.
std::string EventJson(GameAnalyticsEvents analytics, double gameTime, const std::string& runId) {
    nlohmann::json line{{"event", EventName(analytics)},
                        {"id", static_cast<int>(analytics)},
                        {"gameTime", gameTime},
                        {"wallTime", WallClock()},
                        {"run", runId}};
    return line.dump();
}

EventLogAnalytics::EventLogAnalytics(std::filesystem::path folder, std::string runId,
                                     std::uintmax_t maxBytes)
    : AnalyticsSink("eventLog"),
      _folder(std::move(folder)),
      _runId(std::move(runId)),
      _maxBytes(maxBytes) {}

std::string EventLogAnalytics::CheckDestination() const {
    if (_folder.empty()) {
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // Append mode creates a missing file but leaves existing events alone. The probe is a stream
    // of its own and does not touch `_out`.
    std::ofstream probe(File(), std::ios::app | std::ios::binary);
    return probe ? std::string() : "the event log " + File().string() + " cannot be written";
}

void EventLogAnalytics::Open() {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    _out.open(File(), std::ios::app | std::ios::binary);
    if (!_out) {
        throw std::runtime_error("cannot write " + File().string());
    }
    // Counting starts from the existing size, so a file kept from an earlier run still rotates on
    // time.
    const auto size = std::filesystem::file_size(File(), error);
    _written = error ? 0 : size;
}

SinkOutcome EventLogAnalytics::Deliver(GameAnalyticsEvents analytics) {
    if (_folder.empty()) {
        return SinkOutcome::Off;
    }
    if (!_out.is_open()) {
        Open();
    }
    // Checked before writing, so a file can pass the limit by part of one line. With a limit of
    // 1000 and 990 written, a 150-byte line still goes in, and the next event rotates.
    if (_written >= _maxBytes) {
        _out.close();
        std::error_code error;
        // If renaming fails, Open carries on with the same file and the next event tries the
        // rotation again.
        std::filesystem::rename(File(), _folder / RotatedName, error);
        Open();
    }
    const std::string line = EventJson(analytics, GameTime(), _runId) + "\n";
    _out << line;
    // Flushing now makes a write error show up on the event that caused it.
    _out.flush();
    if (!_out) {
        _out.close();
        throw std::runtime_error("cannot write " + File().string());
    }
    _written += line.size();
    return SinkOutcome::Sent;
}

}  // namespace Scripts::Analytics
