#pragma once

#include <future>
#include <string>

#include "platform/scene/Component.h"

namespace Scripts::Analytics {

// Checks, off the main thread, that the analytics sinks' destinations can take events (the
// event log's folder is writable, the collector's address is usable). Sending never waits for
// it. When the check has finished, the next frame stores the outcome: ready, or an error in the
// log naming what is wrong. The log is written on the main thread only.
class AnalyticsStartupCheck : public platform::Component {
public:
    enum class Status { Checking, Ready, Failed };

    [[nodiscard]] Status status() const { return _status; }
    // what the check found wrong; empty unless it failed
    [[nodiscard]] const std::string& problem() const { return _problem; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::future<std::string> _check;
    Status _status = Status::Checking;
    std::string _problem;
};

}  // namespace Scripts::Analytics
