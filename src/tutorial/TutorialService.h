#pragma once

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace Scripts::Characters {
class CameraMover;
}

namespace Scripts::Tutorial {

class TutorialArrow;
class TutorialStage;
class TutorialUI;

// Runs the tutorial's stages one after another. The opening camera flight starts it; a level
// without that flight starts it at once.
class TutorialService : public platform::Component {
public:
    // set in the scene
    platform::Handle<TutorialArrow> _arrow;
    platform::Handle<TutorialUI> _tutorialUI;
    std::vector<platform::Handle<TutorialStage>> _stages;  // in the order they run

    // Starts the next stage, or, after the last, hides the guidance for good.
    void ExecuteNextStep();
    void StartTutorial() { ExecuteNextStep(); }
    // Starts the tutorial when the camera's opening flight ends, or before the first frame when
    // the camera will not fly.
    void StartAfterFlight(Scripts::Characters::CameraMover& camera);
    [[nodiscard]] bool HasNextStage() const {
        return _index < static_cast<int>(_stages.size()) - 1;
    }

    [[nodiscard]] int Index() const { return _index; }
    [[nodiscard]] TutorialStage* Current() const { return _current.get(); }

protected:
    // Starts the tutorial when no flight will.
    void OnStart() override;

private:
    void NextStage();
    void Execute(TutorialStage& stage);
    void OnStageDone();
    void HideTutorialElements();

    struct StageSubscription {
        platform::Handle<TutorialStage> stage;
        platform::Subscription done;
    };

    platform::Subscription _flightEnded;
    bool _startsItself = false;  // the camera it was handed will not fly
    int _index = -1;
    platform::Handle<TutorialStage> _current;
    // One per started stage until it is finished as the current one; a stage pushed aside by a
    // busy start keeps its own.
    std::vector<StageSubscription> _doneSubscriptions;
};

}  // namespace Scripts::Tutorial
