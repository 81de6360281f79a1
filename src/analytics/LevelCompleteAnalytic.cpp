/*
 * Sends the level-complete event through the analytics service when its component starts.
 */
#include "analytics/LevelCompleteAnalytic.h"

#include "analytics/IGameAnalytics.h"

namespace Scripts::Analytics {

void LevelCompleteAnalytic::OnStart() {
    Send(GameAnalyticsEvents::Level1Complete);
}

}  // namespace Scripts::Analytics
