#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace Scripts::UI {

// The end-of-level screen, on its root object: the boss's death activates it. Shown is raised
// each time it comes up; what reports a completed level listens there.
class LevelCompleteScreen : public platform::Component {
public:
    static constexpr const char* Title = "Level complete!";

    [[nodiscard]] bool IsShown() const { return isActiveAndEnabled(); }

    platform::Event<LevelCompleteScreen> Shown;

protected:
    void OnActivate() override;
};

}  // namespace Scripts::UI
