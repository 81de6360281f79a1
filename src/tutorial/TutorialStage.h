#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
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
    // Whether the feature the stage teaches stays hidden until it begins (the turret, shop and
    // mine fields, the ammunition point), and the monsters wait while the start money is taken.
    bool HoldsBack = true;

    // Shows guidance and subscribes to the awaited events.
    virtual void OnBegin() = 0;
    // After Done: unsubscribes, and hides or leaves the guidance.
    virtual void OnFinish() = 0;

    void DoneStage() { Done.Raise(); }

    platform::Event<TutorialStage> Done;

protected:
    // The caption, and the marks at `target` (the direction mark alone when `onlyDirection`).
    void ShowGuidance(const std::string& caption, const platform::Vec3& target, bool onlyDirection);
    // Hides the arrow and the caption.
    void HideGuidance();
};

}  // namespace Scripts::Tutorial
