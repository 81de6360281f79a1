#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "analytics/AnalyticsSink.h"

namespace Scripts::Analytics {

// How long the collector client waits.
struct CollectorTiming {
    std::chrono::milliseconds requestTimeout{2000};  // one post
    std::chrono::milliseconds firstBackOff{250};     // after the first failure; doubles
    std::chrono::milliseconds maxBackOff{4000};
    std::chrono::milliseconds flushBound{1500};  // closing, for everything left
};

// The second sink: posts events, batched as a JSON array of the event log's lines, to a
// collector's http(s) address. The frame only puts an event on a bounded queue; a worker thread
// sends, retrying a failed batch with growing back-off (a 4xx other than 408 and 429 is the
// collector refusing it: dropped, not retried). Closing flushes what is queued within
// its flush bound, and the events it could not deliver, with those a full queue turned away, are
// counted in the log once. Without an address the sink is off.
class CollectorAnalytics : public AnalyticsSink {
public:
    static constexpr std::size_t QueueCapacity = 1000;  // events waiting at most
    static constexpr std::size_t BatchSize = 50;        // events per post at most
    using Timing = CollectorTiming;

    CollectorAnalytics(std::string url, std::string runId, Timing timing = {});
    ~CollectorAnalytics() override;
    CollectorAnalytics(const CollectorAnalytics&) = delete;
    CollectorAnalytics& operator=(const CollectorAnalytics&) = delete;

    SinkOutcome Deliver(GameAnalyticsEvents analytics) override;
    [[nodiscard]] std::string CheckDestination() const override;

    // Stops the worker after flushing within the flush bound and logs the events lost, once. The
    // destructor does it if nobody did.
    void Close();

    [[nodiscard]] const std::string& Url() const { return _url; }
    // counters, safe to read from the main thread
    [[nodiscard]] std::size_t Delivered() const;
    [[nodiscard]] std::size_t Dropped() const;
    [[nodiscard]] std::size_t Queued() const;
    [[nodiscard]] std::size_t Failures() const;  // posts that failed and were retried

private:
    void Work();
    // Posts one batch: true when the collector took it or refused it for good.
    bool Post(const std::string& body, std::chrono::milliseconds timeout, bool& refused);

    const std::string _url;
    const std::string _runId;
    const Timing _timing;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::string> _queue;
    std::size_t _delivered = 0;
    std::size_t _dropped = 0;
    std::size_t _failures = 0;
    bool _stopping = false;
    bool _closed = false;
    std::chrono::steady_clock::time_point _deadline;
    // read by a post in flight, without the lock
    std::atomic<bool> _abort{false};
    std::atomic<std::int64_t> _abortAt{0};
    std::thread _worker;
};

// Whether `url` is one the collector client will post to: http or https, with a host. Empty
// when it is; otherwise what is wrong.
[[nodiscard]] std::string CollectorUrlProblem(const std::string& url);

}  // namespace Scripts::Analytics
