/*
 * Sends each message to the newest live log, which echoes it, counts it by level, then stores it
 * with the clock's stamp. Logs join and leave the shared live set themselves, so free functions
 * need no reference to one. Nothing here locks.
 */
#include "platform/core/Log.h"

#include <iostream>
#include <sstream>
#include <utility>

#include "platform/core/LiveSet.h"
#include "platform/core/Time.h"

namespace platform {

Log::Log() {
    LiveSet<Log>::Join(*this);
}

Log::~Log() {
    LiveSet<Log>::Leave(*this);
}

Log* Log::Current() {
    return LiveSet<Log>::Newest();
}

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string text) {
    // Echo comes before the cap check, so lines too late to be kept still reach the stream.
    if (echo_ != nullptr && level >= echoLevel_) {
        *echo_ << '[' << ToString(level) << "] " << text << '\n';
    }
    // The level is the array index, so a fifth level needs a larger `written_`.
    ++written_[static_cast<std::size_t>(level)];
    if (lines_.size() >= MaxLines) {
        ++dropped_;
        return;
    }
    LogLine line;
    line.level = level;
    line.text = std::move(text);
    if (time_ != nullptr) {
        line.time = time_->Now();
        line.frame = time_->FrameCount();
    }
    lines_.push_back(std::move(line));
}

std::size_t Log::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines_) {
        n += line.text == text ? 1 : 0;
    }
    return n;
}

std::size_t Log::Count(LogLevel level) const {
    return written_[static_cast<std::size_t>(level)];
}

void Log::Clear() {
    lines_.clear();
    dropped_ = 0;
    written_ = {};
}

// The stream is borrowed and must outlive its use here; null turns echo off.
void Log::SetEcho(std::ostream* out, LogLevel minimum) {
    echo_ = out;
    echoLevel_ = minimum;
}

std::string FormatNumber(double value) {
    // Default stream precision keeps six significant digits: 1234567 gives 1.23457e+06.
    std::ostringstream out;
    out << value;
    return out.str();
}

void LogWrite(LogLevel level, std::string text) {
    if (Log* log = Log::Current()) {
        log->Write(level, std::move(text));
    } else {
        std::cerr << '[' << ToString(level) << "] " << text << '\n';
    }
}

}  // namespace platform
