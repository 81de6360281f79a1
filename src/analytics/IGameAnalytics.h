#pragma once

#include "analytics/GameAnalyticsEvents.h"
#include "core/IService.h"

namespace Scripts::Analytics {

// The analytics service: every sender reports through the one registered under this type,
// looked up each time it sends (Send below does that).
class IGameAnalytics : public Scripts::Infrastructure::IService {
public:
    // Reports one event. Never throws: a sink that fails is contained behind it.
    virtual void Notify(GameAnalyticsEvents analytics) = 0;
};

// Reports `analytics` through the registered service; a scene without one (a test's) reports
// nothing.
void Send(GameAnalyticsEvents analytics);

}  // namespace Scripts::Analytics
