#pragma once

#include <cstdint>
#include <string>

#include "analytics/IGameAnalytics.h"

namespace Scripts::Analytics {

// What became of one event at one sink.
enum class SinkOutcome : std::uint8_t {
    Sent,     // written, or queued for sending
    Off,      // the sink has nowhere to send to in this run
    Dropped,  // the sink's queue was full
    Failed,   // the sink raised an error
};

[[nodiscard]] const char* SinkOutcomeName(SinkOutcome outcome);

// One of the composite's sinks: an analytics service that also says what it did with an event.
class AnalyticsSink : public IGameAnalytics {
public:
    explicit AnalyticsSink(std::string name) : _name(std::move(name)) {}

    void Notify(GameAnalyticsEvents analytics) final { Deliver(analytics); }
    // May throw; the composite contains it.
    virtual SinkOutcome Deliver(GameAnalyticsEvents analytics) = 0;

    [[nodiscard]] const std::string& Name() const { return _name; }
    // Whether the destination can take events, as a line naming what is wrong; empty when it
    // can (or the sink is off). Safe to call from another thread: it reads only settings.
    [[nodiscard]] virtual std::string CheckDestination() const { return {}; }

private:
    std::string _name;
};

}  // namespace Scripts::Analytics
