#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {
class Text;
}

namespace Scripts::Tutorial {

// The tutorial's caption panel.
class TutorialUI : public platform::Component {
public:
    // set in the scene
    platform::Handle<platform::GameObject> _canvas;
    platform::Handle<platform::Text> _label;

    void Show(const std::string& description);
    void Hide();
};

}  // namespace Scripts::Tutorial
