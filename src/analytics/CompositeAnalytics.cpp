/*
 * Fans each event out to the sinks, turning whatever a sink throws into a Failed outcome, then
 * logs the event and records the outcomes in a bounded history. Send is the way in for callers: it
 * looks up the registered service and passes the event on.
 */
#include "analytics/CompositeAnalytics.h"

#include <exception>
#include <iostream>
#include <string>
#include <utility>

#include "core/AllServices.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace Scripts::Analytics {

namespace {

// Falls back to stderr when there is no current log.
void WriteLog(platform::LogLevel level, std::string text) {
    if (platform::Log* log = platform::Log::Current()) {
        log->Write(level, std::move(text));
    } else {
        std::cerr << text << '\n';
    }
}

}  // namespace

const char* SinkOutcomeName(SinkOutcome outcome) {
    switch (outcome) {
        case SinkOutcome::Sent:
            return "sent";
        case SinkOutcome::Off:
            return "off";
        case SinkOutcome::Dropped:
            return "dropped";
        case SinkOutcome::Failed:
            // Leaves the switch for the last return, which also covers values outside the enum.
            break;
    }
    return "failed";
}

// The flags are sized from the member, which is declared and filled first; the parameter has been
// moved from by then.
CompositeAnalytics::CompositeAnalytics(std::vector<std::shared_ptr<AnalyticsSink>> analytics)
    : _analytics(std::move(analytics)), _failureLogged(_analytics.size(), false) {}

void CompositeAnalytics::Notify(GameAnalyticsEvents analytics) {
    Delivery delivery;
    delivery.event = analytics;
    if (const platform::Engine* engine = platform::Engine::Current()) {
        delivery.time = engine->time().Now();
    }
    for (std::size_t i = 0; i < _analytics.size(); ++i) {
        // Starts as Failed, so a sink that throws keeps that outcome.
        SinkOutcome outcome = SinkOutcome::Failed;
        std::string error;
        try {
            outcome = _analytics[i]->Deliver(analytics);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown error";
        }
        // The flag is never reset, so a sink that recovers and fails again stays silent. Off and
        // Dropped are not logged here.
        if (outcome == SinkOutcome::Failed && !_failureLogged[i]) {
            _failureLogged[i] = true;
            WriteLog(platform::LogLevel::Error,
                     "Analytics sink " + _analytics[i]->Name() + " failed on " +
                         std::string(EventName(analytics)) + (error.empty() ? "" : ": " + error));
        }
        delivery.outcomes.push_back(outcome);
    }
    WriteLog(platform::LogLevel::Info, "ANALYTICS: " + std::string(EventName(analytics)));
    ++_reported;
    _history.push_back(std::move(delivery));
    // One event is added per call, so removing one is enough; `_reported` goes on counting past
    // the cap.
    if (_history.size() > HistoryCap) {
        _history.pop_front();
    }
}

void Send(GameAnalyticsEvents analytics) {
    if (auto* service = Scripts::Infrastructure::AllServices::Instance().Find<IGameAnalytics>()) {
        service->Notify(analytics);
    }
}

}  // namespace Scripts::Analytics
