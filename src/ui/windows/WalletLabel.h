#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Text;
}

// The player's coins on a label inside a window, which covers the HUD's counter; kept up to
// date while the label is shown.
class WalletLabel : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Text> _label{"_label"};

protected:
    void OnActivate() override;
    void OnDeactivate() override { _coinsChanged.Unsubscribe(); }

private:
    void Show();

    platform::Subscription _coinsChanged;
};
