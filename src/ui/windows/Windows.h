#pragma once

#include <map>

#include "core/IService.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "ui/windows/WindowId.h"

class WindowBase;
class GunsManager;
class AbilitiesUpgradesBehavior;

// The scene's windows by id, a service. One window is shown at a time: opening one closes any
// other that is shown. Escape (a gamepad's B arrives as Escape) closes the window on top, as its
// own close control does, unless an advertisement covers the screen.
class Windows : public platform::Component, public Scripts::Infrastructure::IService {
public:
    // set in the scene; a window not set is simply not registered
    platform::Required<GunsManager> _gunShop{"_gunShop"};
    platform::Required<AbilitiesUpgradesBehavior> _abilitiesShop{"_abilitiesShop"};
    platform::Handle<WindowBase> _containerRewardWindow;

    // Both raise std::out_of_range naming the id for an id without a window.
    WindowBase& Open(WindowId id);
    // Closes the window, then offers an interstitial advertisement.
    void Close(WindowId id);

    // The window registered for `id`, or null.
    [[nodiscard]] WindowBase* Find(WindowId id) const;
    [[nodiscard]] const std::map<WindowId, platform::Handle<WindowBase>>& All() const {
        return _windows;
    }
    // The window last opened through the service, while it is shown; else null.
    [[nodiscard]] WindowBase* Top() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    WindowBase& At(WindowId id) const;

    std::map<WindowId, platform::Handle<WindowBase>> _windows;
    WindowId _top = WindowId::Unknown;
};
