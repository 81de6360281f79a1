/*
 * Turns events into JSON lines and posts them to a collector from a worker thread, through a
 * libcurl loaded at run time. Deliver puts a line on the queue, Work takes batches from its front,
 * and Post makes one HTTP request and tells success, refusal and retryable failure apart. One
 * mutex guards the queue and counters and is released while a post runs. Close sets the deadline,
 * wakes and joins the worker, then counts what is left as lost. The browser build starts no
 * worker.
 */
#include "analytics/CollectorAnalytics.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <dlfcn.h>
#endif

#include "analytics/EventLogAnalytics.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace Scripts::Analytics {

namespace {

#ifndef __EMSCRIPTEN__
// libcurl, loaded the first time a collector is given: a run without one never maps it or the
// many libraries it brings, which would take longer than the rest of start-up.
struct CurlApi {
    // These stay null when the library or a symbol is missing, so read `problem` before calling
    // through them.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    std::string problem;  // why it cannot be used; empty when it can
};

constexpr const char* CurlLibrary = "libcurl.so.4";

CurlApi LoadCurl() {
    CurlApi api;
    void* library = dlopen(CurlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // The text belongs to the loader and lasts only until its next call, so it is copied into
        // `problem` at once.
        const char* why = dlerror();
        api.problem = std::string("the collector needs ") + CurlLibrary + ": " +
                      (why != nullptr ? why : "it cannot be loaded");
        return api;
    }
    // Only the first missing symbol is named; later ones leave the message as it is.
    const auto bind = [&](auto& function, const char* name) {
        void* symbol = dlsym(library, name);
        if (symbol == nullptr && api.problem.empty()) {
            api.problem = std::string("the collector needs ") + name + " from " + CurlLibrary +
                          ", which it lacks";
        }
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
    bind(api.globalInit, "curl_global_init");
    bind(api.easyInit, "curl_easy_init");
    bind(api.easySetopt, "curl_easy_setopt");
    bind(api.easyPerform, "curl_easy_perform");
    bind(api.easyGetinfo, "curl_easy_getinfo");
    bind(api.easyCleanup, "curl_easy_cleanup");
    bind(api.slistAppend, "curl_slist_append");
    bind(api.slistFreeAll, "curl_slist_free_all");
    // Reached with an empty `problem` only when every pointer is bound, so the call cannot go
    // through null.
    if (api.problem.empty() && api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        api.problem = std::string("the collector could not start ") + CurlLibrary;
    }
    return api;  // the library stays loaded for the rest of the process
}

// The static makes loading and global initialisation happen once, even if the constructor and a
// check on another thread arrive together. A failed load is remembered too, not tried again.
const CurlApi& Curl() {
    static const CurlApi api = LoadCurl();
    return api;
}

// Without a write callback libcurl prints the response to stdout. Returning less than the full
// size would make it fail the transfer.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}
#endif

double GameTime() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine != nullptr ? engine->time().Now() : 0.0;
}

// Points at the sink's own atomics, so a post can notice closing without taking the mutex.
struct PostProgress {
    const std::atomic<bool>* stopping;
    const std::atomic<std::int64_t>* deadline;  // steady-clock ticks
};

#ifndef __EMSCRIPTEN__
// Cuts a post short once closing has run out of its time.
int Progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* progress = static_cast<const PostProgress*>(data);
    if (!progress->stopping->load()) {
        return 0;
    }
    // A non-zero result makes libcurl abort the transfer, which Post then reports as a failure.
    return std::chrono::steady_clock::now().time_since_epoch().count() >= progress->deadline->load()
               ? 1
               : 0;
}
#endif

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::string CollectorUrlProblem(const std::string& url) {
    std::string rest;
    if (StartsWith(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWith(url, "https://")) {
        rest = url.substr(8);
    } else {
        return "the collector address '" + url + "' is not http:// or https://";
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == ':') {
        return "the collector address '" + url + "' names no host";
    }
    for (const char c : url) {
        // The cast keeps bytes above 0x7f from turning negative where char is signed and being
        // taken for control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            return "the collector address has a space or a control character in it";
        }
    }
    return {};
}

CollectorAnalytics::CollectorAnalytics(std::string url, std::string runId, Timing timing)
    : AnalyticsSink("collector"), _url(std::move(url)), _runId(std::move(runId)), _timing(timing) {
#ifndef __EMSCRIPTEN__
    // A joinable worker therefore means a usable address and a loaded libcurl; Deliver relies on
    // that.
    if (!_url.empty() && CollectorUrlProblem(_url).empty() && Curl().problem.empty()) {
        _worker = std::thread([this] { Work(); });
    }
#endif
}

// Destroying a thread that is still joinable ends the process, so the worker must be joined first.
CollectorAnalytics::~CollectorAnalytics() {
    Close();
}

std::string CollectorAnalytics::CheckDestination() const {
#ifdef __EMSCRIPTEN__
    // The browser's page has neither threads nor an HTTP client for the game to post with.
    return _url.empty() ? std::string() : "the browser build posts to no collector";
#else
    if (_url.empty()) {
        return {};
    }
    const std::string problem = CollectorUrlProblem(_url);
    // A bad address is reported without loading libcurl.
    return problem.empty() ? Curl().problem : problem;
#endif
}

SinkOutcome CollectorAnalytics::Deliver(GameAnalyticsEvents analytics) {
    if (_url.empty()) {
        return SinkOutcome::Off;
    }
    // The worker is also missing when libcurl could not be loaded, and after Close has joined it.
    if (!_worker.joinable()) {
        // The address was refused at construction (the start-up check names why).
        return SinkOutcome::Failed;
    }
    // Built before locking, to keep the lock short, and it carries the time of the event, not of
    // the post.
    std::string line = EventJson(analytics, GameTime(), _runId);
    {
        const std::lock_guard lock(_mutex);
        // The batch being posted stays in the queue until its result is known, so it counts
        // towards the capacity.
        if (_stopping || _queue.size() >= QueueCapacity) {
            ++_dropped;
            return SinkOutcome::Dropped;
        }
        _queue.push_back(std::move(line));
    }
    _wake.notify_one();
    return SinkOutcome::Sent;
}

void CollectorAnalytics::Close() {
    std::size_t lost = 0;
    {
        const std::lock_guard lock(_mutex);
        if (_closed) {
            return;
        }
        _closed = true;
        _stopping = true;
        _deadline = std::chrono::steady_clock::now() + _timing.flushBound;
        // Stored before `_abort` is raised, so a post that sees the flag also sees the right
        // deadline.
        _abortAt = _deadline.time_since_epoch().count();
        _abort = true;
    }
    _wake.notify_all();
    // Joined without the lock, because the worker needs the mutex to finish.
    if (_worker.joinable()) {
        _worker.join();
    }
    {
        const std::lock_guard lock(_mutex);
        // With the worker gone nothing else removes events, so the remainder is final. The total
        // also holds events turned away and batches refused.
        _dropped += _queue.size();
        _queue.clear();
        lost = _dropped;
    }
    if (lost == 0) {
        return;
    }
    const std::string line =
        "Analytics collector: " + std::to_string(lost) + " events not delivered to " + _url;
    if (platform::Log* log = platform::Log::Current()) {
        log->Warning(line);
    } else {
        std::cerr << line << '\n';
    }
}

// Holds the lock throughout, except while posting and waiting. A failed batch stays at the front
// and is sent again first, so order is kept.
void CollectorAnalytics::Work() {
    std::chrono::milliseconds backOff{0};
    std::unique_lock lock(_mutex);
    while (true) {
        if (backOff.count() > 0) {
            if (!_stopping) {
                // A wake-up for a new event does not cut the back-off short; closing does.
                _wake.wait_for(lock, backOff, [this] { return _stopping; });
            } else {
                // While closing, the pause is cut to the time left: with a back-off of 1000 ms and
                // 300 ms to go it waits 300 ms.
                const auto left = _deadline - std::chrono::steady_clock::now();
                if (left <= std::chrono::steady_clock::duration::zero()) {
                    return;
                }
                _wake.wait_for(lock, std::min<std::chrono::steady_clock::duration>(backOff, left));
            }
        }
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) {
            return;  // stopping with nothing left
        }
        std::chrono::milliseconds timeout = _timing.requestTimeout;
        if (_stopping) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                _deadline - std::chrono::steady_clock::now());
            // Less than a millisecond rounds down to 0, which libcurl would take as no timeout at
            // all.
            if (left.count() <= 0) {
                return;  // what is left counts as lost
            }
            timeout = std::min(timeout, left);
        }
        // With 120 events queued, three successful posts carry 50, 50 and 20.
        const std::size_t count = std::min(BatchSize, _queue.size());
        std::string body = "[";
        for (std::size_t i = 0; i < count; ++i) {
            body += (i == 0 ? "" : ",") + _queue[i];
        }
        body += "]";
        // Deliver can go on queuing during the post. It only appends, and Close clears the queue
        // only after the join, so the first `count` entries remain this batch.
        lock.unlock();
        bool refused = false;
        const bool done = Post(body, timeout, refused);
        lock.lock();
        if (done) {
            // A refused batch leaves the queue as well, otherwise it would block everything behind
            // it.
            _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
            (refused ? _dropped : _delivered) += count;
            backOff = std::chrono::milliseconds{0};
        } else {
            ++_failures;
            // With the default timing, failures in a row wait 250, 500, 1000, 2000, then 4000 ms
            // each time.
            backOff = backOff.count() == 0 ? _timing.firstBackOff
                                           : std::min(backOff * 2, _timing.maxBackOff);
        }
    }
}

bool CollectorAnalytics::Post(const std::string& body, std::chrono::milliseconds timeout,
                              bool& refused) {
#ifdef __EMSCRIPTEN__
    (void)body;
    (void)timeout;
    // Only Work calls Post, and the browser build never starts it.
    refused = false;
    return false;
#else
    const CurlApi& api = Curl();
    CURL* curl = api.easyInit();
    if (curl == nullptr) {
        return false;
    }
    // libcurl keeps a pointer to this list and to the body, so both must outlive the transfer.
    curl_slist* headers = api.slistAppend(nullptr, "Content-Type: application/json");
    api.easySetopt(curl, CURLOPT_URL, _url.c_str());
    // Only the web's own protocols, and no redirect to anywhere else.
    api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
    api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    api.easySetopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    api.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    api.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // Connecting gets at most a second: 1000 ms of a 2000 ms timeout, but all of a 600 ms one.
    api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::min<std::int64_t>(timeout.count(), 1000)));
    api.easySetopt(curl, CURLOPT_WRITEFUNCTION, Discard);
    PostProgress progress{&_abort, &_abortAt};
    api.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    api.easySetopt(curl, CURLOPT_XFERINFODATA, &progress);
    // Progress is called only when this is switched off; it is on by default.
    api.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode result = api.easyPerform(curl);
    long status = 0;
    api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api.slistFreeAll(headers);
    api.easyCleanup(curl);
    if (result != CURLE_OK) {
        return false;
    }
    // A 204 is success and a 404 a refusal, while 302, 408, 429 and 503 return false and are
    // retried.
    if (status >= 200 && status < 300) {
        return true;
    }
    refused = status >= 400 && status < 500 && status != 408 && status != 429;
    return refused;
#endif
}

std::size_t CollectorAnalytics::Delivered() const {
    const std::lock_guard lock(_mutex);
    return _delivered;
}

std::size_t CollectorAnalytics::Dropped() const {
    const std::lock_guard lock(_mutex);
    return _dropped;
}

// Includes the batch being posted at the moment.
std::size_t CollectorAnalytics::Queued() const {
    const std::lock_guard lock(_mutex);
    return _queue.size();
}

// Counts posts, not events: a batch of 50 that fails twice adds 2.
std::size_t CollectorAnalytics::Failures() const {
    const std::lock_guard lock(_mutex);
    return _failures;
}

}  // namespace Scripts::Analytics
