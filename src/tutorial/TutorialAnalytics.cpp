/*
 * Tutorial events pass through one gate: the static Send looks up the instance held among the
 * process context's survivors, and that instance forwards the event only while its flag is set.
 * Creation enters the first component there, so a cleared flag still holds after a restart.
 */
#include "tutorial/TutorialAnalytics.h"

#include "analytics/GameAnalyticsEvents.h"
#include "analytics/IGameAnalytics.h"
#include "core/ProcessContext.h"

namespace Scripts::Tutorial {

using Scripts::Infrastructure::ProcessContext;

TutorialAnalytics* TutorialAnalytics::Instance() {
    return ProcessContext::Current().survivors().tutorialAnalytics.get();
}

void TutorialAnalytics::Send(Scripts::Analytics::GameAnalyticsEvents eventTutor) {
    // A level without the component simply drops its tutorial events.
    if (TutorialAnalytics* live = Instance()) {
        live->SendTutorEvent(eventTutor);
    }
}

void TutorialAnalytics::SendTutorEvent(Scripts::Analytics::GameAnalyticsEvents eventTutor) {
    if (_isTutorial) {
        Scripts::Analytics::Send(eventTutor);
    }
}

void TutorialAnalytics::OnCreate() {
    Scripts::Infrastructure::KeepFirst(ProcessContext::Current().survivors().tutorialAnalytics,
                                       *this);
}

void StartTutorialAnalytics::OnStart() {
    TutorialAnalytics::Send(Scripts::Analytics::GameAnalyticsEvents::StartTutorial);
}

}  // namespace Scripts::Tutorial
