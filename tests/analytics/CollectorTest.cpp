/*
 * Runs CollectorAnalytics against a small HTTP server on the loopback address and checks order,
 * batching, retries, refusals, queue overflow and how long closing takes. The server answers on
 * its own thread, while the test thread steers it through atomics and reads the stored events
 * under a mutex. The sink delivers in the background too, so the tests poll its counters with
 * WaitUntil before they look at what the server got. A server is declared before the sink that
 * posts to it, so the sink is destroyed while the server can still answer.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/CollectorAnalytics.h"
#include "support/EngineFixture.h"

using Scripts::Analytics::CollectorAnalytics;
using Scripts::Analytics::GameAnalyticsEvents;
using Scripts::Analytics::SinkOutcome;
using Clock = std::chrono::steady_clock;

namespace {

// A collector on the loopback address: answers every post with `status` after `delay`, and
// keeps the events of the posts it answered with 2xx.
class LoopbackCollector {
public:
    // Port 0 lets the system pick a free port, and getsockname reads back which one it was, so
    // servers in parallel runs do not clash.
    LoopbackCollector() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 16);
        // Starts last, when the socket already listens and the members declared after thread_ are
        // built. A post sent right after construction waits in the backlog even if Serve has not
        // reached accept yet.
        thread_ = std::thread([this] { Serve(); });
    }
    // The flag goes up before the shutdown, which wakes an accept that is blocking Serve. The join
    // then waits for an answer still under way, including its delay, so a slow server can take
    // that long to destroy.
    ~LoopbackCollector() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }

    [[nodiscard]] std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/events";
    }
    // Read after the delay, so a change also applies to a post that is already waiting for its
    // answer.
    std::atomic<int> status{200};
    std::atomic<int> delayMs{0};
    // Counts posts that came in whole, whatever the answer, and does so before the delay; a
    // counted post may still be unanswered.
    std::atomic<int> posts{0};

    // Returns a copy, so the caller can walk it while the server thread goes on adding.
    std::vector<std::string> Events() {
        const std::lock_guard lock(mutex_);
        return events_;
    }

private:
    // Takes one connection at a time: while Answer sleeps through its delay, later ones wait in
    // the backlog.
    void Serve() {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            Answer(client);
            ::close(client);
        }
    }

    void Answer(int client) {
        std::string request;
        char buffer[4096];
        // Stays npos until the blank line after the headers has come in; the body's length is
        // unknown up to then.
        std::size_t bodyStart = std::string::npos;
        std::size_t contentLength = 0;
        while (true) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            // TCP may cut the request anywhere, so the pieces are gathered and searched as a
            // whole. A blank line split between two reads is still found.
            request.append(buffer, static_cast<std::size_t>(n));
            if (bodyStart == std::string::npos) {
                const std::size_t end = request.find("\r\n\r\n");
                if (end == std::string::npos) {
                    continue;
                }
                bodyStart = end + 4;
                // The name with its colon and space is 16 characters long, so for "Content-Length:
                // 52" the number starts 16 past the match, and stoul stops at the line's end.
                const std::size_t header = request.find("Content-Length: ");
                contentLength =
                    header != std::string::npos ? std::stoul(request.substr(header + 16)) : 0;
            }
            if (request.size() >= bodyStart + contentLength) {
                break;
            }
        }
        ++posts;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
        const int code = status.load();
        if (code >= 200 && code < 300) {
            // The body is a JSON array with one object per event. Its events are stored before the
            // reply goes out, so a sink that has seen the 2xx can rely on Events() holding them.
            const auto batch = nlohmann::json::parse(request.substr(bodyStart, contentLength));
            const std::lock_guard lock(mutex_);
            for (const auto& event : batch) {
                events_.push_back(event["event"]);
            }
        }
        // The empty length and the close tell the client that no body follows and the connection
        // is not reused. MSG_NOSIGNAL matters when the client has already hung up: without it the
        // send could end the test process with SIGPIPE.
        const std::string reply = "HTTP/1.1 " + std::to_string(code) +
                                  " Answer\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> events_;
};

// A port on the loopback address that nothing listens on.
std::string DownUrl() {
    // Binds to get a free port number and closes without ever listening, so a connection to that
    // port is refused.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/events";
}

// Polls every 5 ms and returns as soon as `done` holds, so the limit costs time only when a test
// is about to fail. The condition is tried before the clock, hence at least once even with a zero
// limit.
template <class Done>
bool WaitUntil(Done done, std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

using Collector = testing_support::EngineTest;

// Quick back-off and a short flush, so a test of what happens does not wait like a player's run.
const CollectorAnalytics::Timing Quick{std::chrono::milliseconds(500),
                                       std::chrono::milliseconds(20), std::chrono::milliseconds(80),
                                       std::chrono::milliseconds(200)};

// Four different events, so the position in a repeated sequence shows which one is due.
const GameAnalyticsEvents Some[] = {GameAnalyticsEvents::StartGame, GameAnalyticsEvents::BuyShotgun,
                                    GameAnalyticsEvents::UpgradeShotgun,
                                    GameAnalyticsEvents::RewardedUpgradeShotgun};

}  // namespace

TEST_F(Collector, EveryEventArrivesInOrderInBatches) {
    LoopbackCollector server;
    CollectorAnalytics sink(server.Url(), "run");
    for (int round = 0; round < 30; ++round) {
        for (const GameAnalyticsEvents event : Some) {
            ASSERT_EQ(sink.Deliver(event), SinkOutcome::Sent);
        }
    }
    // 30 rounds of 4 events make 120.
    ASSERT_TRUE(WaitUntil([&] { return sink.Delivered() == 120u; }));
    const std::vector<std::string> got = server.Events();
    ASSERT_EQ(got.size(), 120u);
    // Place 5, for example, must hold Some[1], BuyShotgun; a lost, doubled or swapped event would
    // shift the pattern.
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i], Scripts::Analytics::EventName(Some[i % 4])) << i;
    }
    EXPECT_LT(server.posts.load(), 120) << "batched, not one post per event";
    // Losses are written to the log on closing, so the log is looked at only after this.
    sink.Close();
    EXPECT_FALSE(engine().log().Contains("Analytics collector:")) << "nothing was lost";
}

TEST_F(Collector, AServerThatAnswers500IsRetriedWithBackOffUntilItTakesTheEvents) {
    LoopbackCollector server;
    server.status = 500;
    CollectorAnalytics sink(server.Url(), "run", Quick);
    for (const GameAnalyticsEvents event : Some) {
        sink.Deliver(event);
    }
    // Three failures take the back-off past its first steps, so the pause below watches it near
    // its longest wait. The bound of 10 posts also includes the tries made before the pause.
    ASSERT_TRUE(WaitUntil([&] { return sink.Failures() >= 3u; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // 20 + 40 + 80 + 80 ... ms apart: about 5 tries in 0.3 s, not hundreds.
    EXPECT_LE(server.posts.load(), 10) << "backing off, not hammering";
    server.status = 200;
    ASSERT_TRUE(WaitUntil([&] { return sink.Delivered() == 4u; }));
    // The server keeps nothing from posts it answered with 500, so exactly 4 means the retries
    // neither lost nor doubled an event.
    EXPECT_EQ(server.Events().size(), 4u);
    EXPECT_EQ(sink.Dropped(), 0u);
}

TEST_F(Collector, ARefusalOtherThanBusyIsDroppedNotRetried) {
    LoopbackCollector server;
    server.status = 400;
    CollectorAnalytics sink(server.Url(), "run", Quick);
    sink.Deliver(GameAnalyticsEvents::OpenZone2);
    ASSERT_TRUE(WaitUntil([&] { return sink.Dropped() == 1u; }));
    // Longer than the first back-off step of 20 ms, so a retry would show up as a second post.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.posts.load(), 1);
}

// Down or slow, the frame only queues: the delivery returns at once, and closing waits for a
// short bound, then counts the lost events in the log, once.
TEST_F(Collector, ADownOrSlowServerNeverHoldsUpAFrameAndClosingIsBounded) {
    struct Case {
        const char* name;
        bool down;
        int delayMs;
    };
    const Case cases[] = {{"down", true, 0}, {"slow", false, 2100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last check of each round counts all the lines in the log, so the round before must
        // leave none.
        engine().log().Clear();
        LoopbackCollector server;
        server.delayMs = c.delayMs;
        // Uses the default timing, not Quick, because the closing time is measured against the
        // default flushBound. The pointer lets the sink be destroyed inside the round, with the
        // log still to be checked.
        auto sink = std::make_unique<CollectorAnalytics>(c.down ? DownUrl() : server.Url(), "run");
        auto slowest = Clock::duration::zero();
        for (int i = 0; i < 200; ++i) {
            const auto start = Clock::now();
            EXPECT_EQ(sink->Deliver(GameAnalyticsEvents::TutorFight), SinkOutcome::Sent);
            slowest = std::max(slowest, Clock::now() - start);
        }
        EXPECT_LT(slowest, std::chrono::milliseconds(50)) << "a frame is never held up";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The log must name all 200 events, so a batch the worker is still trying to send when the
        // bound runs out counts as lost too.
        const auto start = Clock::now();
        sink->Close();
        EXPECT_LT(Clock::now() - start,
                  CollectorAnalytics::Timing{}.flushBound + std::chrono::milliseconds(500));
        EXPECT_EQ(
            engine().log().Count("Analytics collector: 200 events not delivered to " + sink->Url()),
            1u);
        sink.reset();  // closing again writes nothing more
        EXPECT_EQ(engine().log().Lines().size(), 1u);
    }
}

TEST_F(Collector, AFullQueueTurnsEventsAwayAndCountsThem) {
    CollectorAnalytics sink(DownUrl(), "run", Quick);
    // With nothing taken off the queue, exactly 60 offers find it full; a batch the worker took
    // makes room for up to BatchSize more. The 60 must not fall below BatchSize, as the lower
    // bound is an unsigned subtraction.
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < CollectorAnalytics::QueueCapacity + 60; ++i) {
        dropped += sink.Deliver(GameAnalyticsEvents::TutorSlain1) == SinkOutcome::Dropped ? 1 : 0;
    }
    // The worker may have taken a batch off the queue already.
    EXPECT_GE(dropped, 60u - CollectorAnalytics::BatchSize);
    EXPECT_LE(dropped, 60u);
    EXPECT_EQ(sink.Dropped(), dropped);
}

TEST_F(Collector, OnlyHttpAddressesWithAHostAreTaken) {
    struct Case {
        const char* url;
        bool taken;
    };
    // A space or a line break is refused because the path goes into the request line, where either
    // would break the request apart.
    const Case cases[] = {
        {"http://127.0.0.1:8080/e", true},
        {"https://collector.example/e", true},
        {"file:///etc/passwd", false},
        {"ftp://host/x", false},
        {"http://", false},
        {"http:///path", false},
        {"http://host/a b", false},
        {"http://host/\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scripts::Analytics::CollectorUrlProblem(c.url).empty(), c.taken) << c.url;
    }
    // A refused address does not make the constructor throw; it shows in the outcome of a delivery
    // and in the text from CheckDestination.
    CollectorAnalytics refused("file:///etc/passwd", "run");
    EXPECT_EQ(refused.Deliver(GameAnalyticsEvents::StartGame), SinkOutcome::Failed);
    EXPECT_FALSE(refused.CheckDestination().empty());
    CollectorAnalytics off("", "run");
    EXPECT_EQ(off.Deliver(GameAnalyticsEvents::StartGame), SinkOutcome::Off);
}
