#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Time;

enum class LogLevel { Debug, Info, Warning, Error };

[[nodiscard]] const char* ToString(LogLevel level);

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    double time = 0.0;  // scaled seconds
    std::uint64_t frame = 0;
};

// The engine's log. Every line is kept (up to a cap) for the dump and the tests; lines at or above
// the echo level are also written to a stream.
class Log {
public:
    static constexpr std::size_t MaxLines = 200000;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    // The log made most recently that is still alive (the running engine's), or null.
    [[nodiscard]] static Log* Current();

    void Write(LogLevel level, std::string text);
    void Debug(std::string text) { Write(LogLevel::Debug, std::move(text)); }
    void Info(std::string text) { Write(LogLevel::Info, std::move(text)); }
    void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }

    [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
    // Lines written beyond MaxLines, counted but not kept.
    [[nodiscard]] std::size_t Dropped() const { return dropped_; }
    // Kept lines with exactly this text.
    [[nodiscard]] std::size_t Count(std::string_view text) const;
    // Every line written at this level, kept or dropped, so a run that logged an error past
    // the cap still reads as one that did.
    [[nodiscard]] std::size_t Count(LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view text) const { return Count(text) > 0; }
    void Clear();

    void SetEcho(std::ostream* out, LogLevel minimum = LogLevel::Info);
    // Stamps lines with the engine's clock.
    void SetClock(const Time* time) { time_ = time; }

private:
    std::vector<LogLine> lines_;
    std::size_t dropped_ = 0;
    std::array<std::size_t, 4> written_{};  // per level, kept or not
    std::ostream* echo_ = nullptr;
    LogLevel echoLevel_ = LogLevel::Info;
    const Time* time_ = nullptr;
};

// The shortest form of a number for messages: 720, not 720.000000.
[[nodiscard]] std::string FormatNumber(double value);

// Writes to the current log, or to standard error when there is none.
void LogWrite(LogLevel level, std::string text);
inline void LogInfo(std::string text) {
    LogWrite(LogLevel::Info, std::move(text));
}
inline void LogWarning(std::string text) {
    LogWrite(LogLevel::Warning, std::move(text));
}
inline void LogError(std::string text) {
    LogWrite(LogLevel::Error, std::move(text));
}

}  // namespace platform
