/*
 * Runs the tutorial's stages in order, one at a time: Execute listens for a stage's Done and
 * begins it, and OnStageDone finishes it and asks for the next, until none is left and the arrow
 * and the tutorial UI are hidden. The start comes either from the end of the camera's flight or
 * from OnStart.
 */
#include "tutorial/TutorialService.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "player/CameraMover.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialStage.h"
#include "tutorial/TutorialUI.h"

namespace Scripts::Tutorial {

// Must be called before OnStart, which reads `_startsItself` just once.
void TutorialService::StartAfterFlight(Scripts::Characters::CameraMover& camera) {
    if (camera._isActivatedCutscene && camera._finalPoint) {
        _flightEnded = camera.FlightEnded.Subscribe([this] { StartTutorial(); });
    } else {
        _startsItself = true;
    }
}

void TutorialService::OnStart() {
    // Without the opening flight nothing else would ever start it, and every feature the
    // stages hold back would stay hidden.
    if (_startsItself && _index < 0) {
        StartTutorial();
    }
}

void TutorialService::ExecuteNextStep() {
    if (_current) {
        scene().log().Error("Tutorial busy!");
    }
    if (HasNextStage()) {
        NextStage();
    } else {
        HideTutorialElements();
    }
}

void TutorialService::NextStage() {
    _index += 1;
    if (TutorialStage* stage = _stages[static_cast<std::size_t>(_index)].get()) {
        Execute(*stage);
    }
}

void TutorialService::Execute(TutorialStage& stage) {
    // The stage is made current and listened to before OnBegin, because a stage with nothing to
    // wait for raises Done from inside it.
    _current = &stage;
    _doneSubscriptions.push_back({&stage, stage.Done.Subscribe([this] { OnStageDone(); })});
    stage.OnBegin();
}

void TutorialService::OnStageDone() {
    TutorialStage* stage = _current.get();
    // The current stage's subscription ends, whichever stage raised Done.
    for (auto it = _doneSubscriptions.begin(); it != _doneSubscriptions.end(); ++it) {
        if (it->stage.get() == stage) {
            _doneSubscriptions.erase(it);
            break;
        }
    }
    if (stage != nullptr) {
        stage->OnFinish();
    }
    // Cleared between the two steps: earlier the stage could not be finished, later
    // ExecuteNextStep would log it as busy and the reset would wipe out the new current stage.
    _current.Reset();
    ExecuteNextStep();
}

void TutorialService::HideTutorialElements() {
    if (_arrow) {
        _arrow->Hide();
    }
    if (_tutorialUI) {
        _tutorialUI->Hide();
    }
}

}  // namespace Scripts::Tutorial
