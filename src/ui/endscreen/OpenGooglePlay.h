#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Button;
}

namespace Scripts::UI {

// The end-of-level screen's rate-the-game button: opens the game's store page. On the desktop
// the link goes to the desktop's URL opener; a headless run writes it to the log.
class OpenGooglePlay : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Button> _openLink{"_openLink"};

    // The link this button opens; empty when the compiled-in package id is not one.
    [[nodiscard]] static std::string Link();
    void Open();

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    platform::Subscription _clicked;
};

}  // namespace Scripts::UI
