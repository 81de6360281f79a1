#pragma once

#include <cstdint>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace Scripts::Analytics {
enum class GameAnalyticsEvents : std::int32_t;
}

namespace Scripts::Tutorial {

// Forwards the tutorial's progress to the analytics service until the first tutorial of the run
// is completed; a restarted level then runs the tutorial again without reporting it. The first
// one made lives for the whole run (the copy a reloaded level brings removes itself).
class TutorialAnalytics : public platform::Component {
public:
    // The live one of the run, or null when none was made.
    [[nodiscard]] static TutorialAnalytics* Instance();
    // Reports `eventTutor` through the live one while the tutorial is still reported; nothing
    // without one.
    static void Send(Scripts::Analytics::GameAnalyticsEvents eventTutor);

    void SendTutorEvent(Scripts::Analytics::GameAnalyticsEvents eventTutor);
    // No tutorial event is reported any more in this run.
    void EndTutor() { _isTutorial = false; }
    [[nodiscard]] bool IsTutorial() const { return _isTutorial; }

protected:
    void OnCreate() override;

private:
    bool _isTutorial = true;  // kept by the one instance that outlives restarts
};

// Asks the filter to report StartTutorial before its first frame: made with every start of the
// level, after the start-of-game reporter, so that StartTutorial follows StartGame.
class StartTutorialAnalytics : public platform::Component {
protected:
    void OnStart() override;
};

}  // namespace Scripts::Tutorial
