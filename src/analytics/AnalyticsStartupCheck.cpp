#include "analytics/AnalyticsStartupCheck.h"

#include <chrono>
#include <memory>
#include <vector>

#include "analytics/CompositeAnalytics.h"
#include "core/AllServices.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace Scripts::Analytics {

void AnalyticsStartupCheck::OnStart() {
    // The sinks are shared with the check, so a restart that replaces them cannot pull them away.
    std::vector<std::shared_ptr<AnalyticsSink>> sinks;
    auto* service = Scripts::Infrastructure::AllServices::Instance().Find<IGameAnalytics>();
    if (auto* composite = dynamic_cast<CompositeAnalytics*>(service)) {
        sinks = composite->Sinks();
    }
#ifdef __EMSCRIPTEN__
    // The browser's page has no threads: the check runs at the first update instead.
    constexpr auto policy = std::launch::deferred;
#else
    constexpr auto policy = std::launch::async;
#endif
    _check = std::async(policy, [sinks] {
        std::string problems;
        for (const auto& sink : sinks) {
            const std::string problem = sink->CheckDestination();
            if (!problem.empty()) {
                problems += (problems.empty() ? "" : "; ") + problem;
            }
        }
        return problems;
    });
}

void AnalyticsStartupCheck::OnUpdate() {
    if (_status != Status::Checking || !_check.valid() ||
        _check.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) {
        return;
    }
    _problem = _check.get();
    if (_problem.empty()) {
        _status = Status::Ready;
        return;
    }
    _status = Status::Failed;
    scene().log().Error("Analytics start-up check failed: " + _problem);
}

}  // namespace Scripts::Analytics
