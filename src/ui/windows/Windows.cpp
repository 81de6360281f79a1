/*
 * Opens and closes the registered windows by id, closing any other shown window when one is opened
 * through here. The windows run their own animations; this class remembers the last id opened and
 * sends Escape to that window.
 */
#include "ui/windows/Windows.h"

#include <stdexcept>
#include <string>

#include "ads/AdsController.h"
#include "ads/AdsMediation.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "ui/windows/AbilitiesUpgradesBehavior.h"
#include "ui/windows/GunsManager.h"
#include "ui/windows/WindowBase.h"

void Windows::OnCreate() {
    const auto add = [this](WindowId id, WindowBase* window) {
        if (window != nullptr) {
            _windows[id] = window;
        }
    };
    add(WindowId::GunShop, _gunShop.get());
    add(WindowId::AbilityShop, _abilitiesShop.get());
    add(WindowId::ContainerReward, _containerRewardWindow.get());
}

WindowBase& Windows::Open(WindowId id) {
    // Looked up first, so an unknown id throws before the present window is closed.
    WindowBase& window = At(id);
    for (const auto& [otherId, other] : _windows) {
        // A window already closing does not count as shown and is left to finish.
        if (other && other.get() != &window && other->IsShown()) {
            other->Close();
        }
    }
    _top = id;
    return window.Open();
}

void Windows::Close(WindowId id) {
    At(id).Close();
    if (AdsController* ads = AdsController::Instance()) {
        ads->ShowInterstitial();
    }
    scene().log().Info("Show ads");
}

WindowBase* Windows::Find(WindowId id) const {
    const auto found = _windows.find(id);
    return found != _windows.end() ? found->second.get() : nullptr;
}

WindowBase* Windows::Top() const {
    // `_top` is not reset on closing, so IsShown decides whether it still counts.
    WindowBase* top = Find(_top);
    return top != nullptr && top->IsShown() ? top : nullptr;
}

void Windows::OnUpdate() {
    // An advertisement on screen takes every input, Escape too.
    if (const AdsMediation* ads = AdsMediation::Instance(); ads != nullptr && ads->IsBusy()) {
        return;
    }
    if (scene().input().GetKeyDown(platform::Key::Escape)) {
        if (WindowBase* top = Top()) {
            // Goes straight to the window, so no interstitial is offered as in Windows::Close.
            top->Close();
        }
    }
}

WindowBase& Windows::At(WindowId id) const {
    WindowBase* window = Find(id);
    if (window == nullptr) {
        throw std::out_of_range(std::string("no window is registered for ") + WindowIdName(id));
    }
    return *window;
}
