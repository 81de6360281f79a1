#pragma once

#include <nlohmann/json_fwd.hpp>

namespace app {

// Adds "analytics" to a dump: every event reported through the registered service, in order,
// with what each sink did with it, and the collector's counters; and "ads": the interstitial
// timer, the pending rewarded request, what is on screen and the counts of the run.
void AddAdsToDump(nlohmann::ordered_json& dump);

}  // namespace app
