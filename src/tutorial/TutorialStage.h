#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace Scripts::Tutorial {

class TutorialArrow;
class TutorialUI;

// One stage of the tutorial: it shows guidance when it begins, listens for its goal, and raises
// Done when the goal is met.
class TutorialStage : public platform::Component {
public:
    // set in the scene
    platform::Handle<TutorialArrow> Arrow;
    platform::Handle<Scripts::Tutorial::TutorialUI> TutorialUI;

    // Shows guidance and subscribes to the awaited events.
    virtual void OnBegin() = 0;
    // After Done: unsubscribes, and hides or leaves the guidance.
    virtual void OnFinish() = 0;

    void DoneStage() { Done.Raise(); }

    platform::Event<TutorialStage> Done;
};

}  // namespace Scripts::Tutorial
