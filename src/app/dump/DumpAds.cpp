/*
 * Reports the analytics deliveries and the ad state under two keys of the dump. Neither builder
 * takes a scene: both start from process-wide instances, the service registry and ProcessContext
 * for analytics, AdsController and AdsMediation for ads. Each builder returns null when its main
 * object is absent and leaves out the parts whose optional source is missing.
 */
#include "app/dump/DumpAds.h"

#include <nlohmann/json.hpp>

#include "ads/AdProvider.h"
#include "ads/AdsController.h"
#include "ads/AdsMediation.h"
#include "analytics/CollectorAnalytics.h"
#include "analytics/CompositeAnalytics.h"
#include "core/AllServices.h"
#include "core/ProcessContext.h"

namespace app {

namespace {

using Scripts::Analytics::CompositeAnalytics;

// Showing leaves the switch to share the final return, which also gives the function a result for
// a value outside the enumerators. Having no default lets a compiler warn when a new phase is not
// handled.
const char* PhaseName(AdProvider::Phase phase) {
    switch (phase) {
        case AdProvider::Phase::Idle:
            return "idle";
        case AdProvider::Phase::Loading:
            return "loading";
        case AdProvider::Phase::Showing:
            break;
    }
    return "showing";
}

nlohmann::ordered_json Analytics() {
    nlohmann::ordered_json analytics;
    const auto* service =
        Scripts::Infrastructure::AllServices::Instance().Find<Scripts::Analytics::IGameAnalytics>();
    // dynamic_cast of a null pointer is null, so one test covers both no registered service and a
    // service of another class, which has no sinks or history to read.
    const auto* composite = dynamic_cast<const CompositeAnalytics*>(service);
    if (composite == nullptr) {
        return nullptr;
    }
    nlohmann::ordered_json sinks = nlohmann::ordered_json::array();
    for (const auto& sink : composite->Sinks()) {
        sinks.push_back(sink->Name());
    }
    analytics["sinks"] = sinks;
    analytics["reported"] = composite->Reported();
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const CompositeAnalytics::Delivery& delivery : composite->History()) {
        // Stays null, not an empty object, when the delivery has no outcomes to match.
        nlohmann::ordered_json reached;
        // Outcomes are paired with sinks by index, so both lists must keep the same order. The
        // double bound stops at the shorter one: with three sinks and two outcomes, only the first
        // two sinks are named.
        for (std::size_t i = 0; i < delivery.outcomes.size() && i < composite->Sinks().size();
             ++i) {
            reached[composite->Sinks()[i]->Name()] =
                Scripts::Analytics::SinkOutcomeName(delivery.outcomes[i]);
        }
        events.push_back({{"event", Scripts::Analytics::EventName(delivery.event)},
                          {"time", delivery.time},
                          {"sinks", reached}});
    }
    analytics["events"] = events;
    // The "collector" key appears only when a collector exists and has a URL to post to; otherwise
    // it is absent, not null.
    if (const auto& collector =
            Scripts::Infrastructure::ProcessContext::Current().outside().collector;
        collector && !collector->Url().empty()) {
        analytics["collector"] = {{"delivered", collector->Delivered()},
                                  {"queued", collector->Queued()},
                                  {"dropped", collector->Dropped()},
                                  {"failedPosts", collector->Failures()}};
    }
    return analytics;
}

nlohmann::ordered_json Ads() {
    const AdsController* policy = AdsController::Instance();
    if (policy == nullptr) {
        return nullptr;
    }
    nlohmann::ordered_json ads;
    ads["timer"] = {{"currentTime", policy->_currentTime},
                    {"interval", policy->_timeAds},
                    {"ready", policy->IsReady()}};
    // An id of 0 stands for no pending request and is written as null; with id 3 the result is an
    // object holding 3 and its requester.
    ads["pending"] = policy->Pending() == 0
                         ? nlohmann::ordered_json(nullptr)
                         : nlohmann::ordered_json{{"id", policy->Pending()},
                                                  {"requester", policy->PendingRequester()}};
    // The mediation is looked up apart from the controller, so "fill" and "onScreen" can be absent
    // while the timer and counts are present.
    if (const AdsMediation* mediation = AdsMediation::Instance()) {
        const AdProvider& provider = mediation->Provider();
        ads["fill"] = AdFillName(provider.fill);
        ads["onScreen"] = {{"phase", PhaseName(provider.phase())},
                           {"kind", AdKindName(provider.kind())},
                           {"seconds", provider.Elapsed()},
                           {"closeOffered", provider.CloseOffered()}};
    }
    const AdsController::Counts& counts = policy->counts();
    ads["counts"] = {{"interstitialsAsked", counts.interstitialsAsked},
                     {"interstitialsShown", counts.interstitialsShown},
                     {"rewardedAsked", counts.rewardedAsked},
                     {"rewardedShown", counts.rewardedShown},
                     {"failed", counts.failed},
                     {"rewarded", counts.rewarded},
                     {"delivered", counts.delivered}};
    return ads;
}

}  // namespace

void AddAdsToDump(nlohmann::ordered_json& dump) {
    dump["analytics"] = Analytics();
    dump["ads"] = Ads();
}

}  // namespace app
