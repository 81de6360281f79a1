#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace Scripts::Tutorial {

// The tutorial's caption panel. On a tall screen the panel takes the room beside the HUD's
// counters, as a wide one gives it the middle of the top edge; it follows the screen turning.
class TutorialUI : public platform::Component {
public:
    // Where the panel lies, as anchors in the safe area (fractions, y down from the top).
    struct Anchors {
        platform::Vec2 min{0.0f};
        platform::Vec2 max{1.0f};
    };

    // set in the scene
    platform::Handle<platform::GameObject> _canvas;
    platform::Handle<platform::Text> _label;
    platform::Handle<platform::RectTransform> _panel;  // may be empty: left where it is
    Anchors Wide;
    Anchors Tall;

    void Show(const std::string& description);
    void Hide();

protected:
    void OnLateUpdate() override;

private:
    void Fit();

    bool _fitted = false;
    bool _tall = false;
};

}  // namespace Scripts::Tutorial
