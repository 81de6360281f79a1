/*
 * Sends one StartGame event each time OnStart runs, keeping no state.
 */
#include "analytics/StartGameAnalytics.h"

#include "analytics/IGameAnalytics.h"

namespace Scripts::Analytics {

void StartGameAnalytics::OnStart() {
    Send(GameAnalyticsEvents::StartGame);
}

}  // namespace Scripts::Analytics
