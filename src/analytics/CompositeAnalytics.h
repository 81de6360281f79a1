#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsSink.h"
#include "analytics/IGameAnalytics.h"

namespace Scripts::Analytics {

// The registered analytics service: forwards every event to its sinks in their order, then
// writes "ANALYTICS: <name>" to the log. A sink that fails is contained: its error is logged the
// first time, and the other sinks and the log line still run, so a failing sink never aborts a
// purchase or stalls a tutorial stage.
class CompositeAnalytics : public IGameAnalytics {
public:
    static constexpr std::size_t HistoryCap = 4096;  // events kept for the dump, the newest

    struct Delivery {
        GameAnalyticsEvents event = GameAnalyticsEvents::StartGame;
        double time = 0.0;                  // game seconds
        std::vector<SinkOutcome> outcomes;  // one per sink, in the sinks' order
    };

    explicit CompositeAnalytics(std::vector<std::shared_ptr<AnalyticsSink>> analytics);

    void Notify(GameAnalyticsEvents analytics) override;

    [[nodiscard]] const std::vector<std::shared_ptr<AnalyticsSink>>& Sinks() const {
        return _analytics;
    }
    // Every event reported, oldest first (at most HistoryCap).
    [[nodiscard]] const std::deque<Delivery>& History() const { return _history; }
    [[nodiscard]] std::size_t Reported() const { return _reported; }

private:
    const std::vector<std::shared_ptr<AnalyticsSink>> _analytics;
    std::vector<bool> _failureLogged;
    std::deque<Delivery> _history;
    std::size_t _reported = 0;
};

}  // namespace Scripts::Analytics
