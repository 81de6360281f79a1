/*
 * Runs a standing timer as a routine, opens the reward window when it completes and gives up the
 * chest when that window asks to close. The routine handle marks a timer under way and
 * _windowOpened marks a chest already used; together they decide whether the figure's steps still
 * count.
 */
#include "chests/ActionFieldChest.h"

#include "core/AllServices.h"
#include "core/Coroutines.h"
#include "fields/StandProgress.h"
#include "loot/LootFactory.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "ui/windows/WindowBase.h"
#include "ui/windows/Windows.h"

using Scripts::Infrastructure::AllServices;
using Scripts::Infrastructure::Coroutines;

void ActionFieldChest::OnStart() {
    _remainingTime = _openTime;
}

void ActionFieldChest::OnDestroy() {
    Coroutines::StopRoutine(_releaseRoutine);
    _releaseRoutine = {};
    _closeRequested.Unsubscribe();
}

void ActionFieldChest::PlayerInTrigger(PlayerData& /*player*/) {
    // Repeated calls while the ring fills must not start a second timer.
    if (_releaseRoutine || _windowOpened) {
        return;
    }
    _releaseRoutine = Coroutines::StartRoutine(ReleaseRoutine());
}

platform::Routine ActionFieldChest::ReleaseRoutine() {
    return StandProgress(this, _remainingTime, _openTime, *_image, [this] {
        // Cleared before the window opens, so the finished routine no longer counts as opening and
        // cannot block a later start if no window was available.
        _releaseRoutine = {};
        OpenWindow();
    });
}

void ActionFieldChest::PlayerOutTrigger() {
    // The window is up: the chest waits for it to close, whatever the figure does.
    if (_windowOpened) {
        return;
    }
    Coroutines::StopRoutine(_releaseRoutine);
    _releaseRoutine = {};
    // Progress is not banked: leaving after 1.5 of 2 seconds means the full 2 again.
    _remainingTime = _openTime;
    _image->SetFillAmount(0.0f);
}

void ActionFieldChest::OpenWindow() {
    auto* windows = AllServices::Instance().Single<Windows>();
    if (windows == nullptr || windows->Find(WindowId::ContainerReward) == nullptr) {
        scene().log().Warning("A chest opened with no chest window to show");
        return;
    }
    // Set only once a window is known to exist, since from here on the chest ignores the figure.
    _windowOpened = true;
    WindowBase& window = windows->Open(WindowId::ContainerReward);
    _closeRequested = window.CloseRequested.Subscribe([this](WindowBase&) { OnCloseWindow(); });
}

void ActionFieldChest::OnCloseWindow() {
    // Only the first close request may give up the chest, so the subscription ends before the
    // release.
    _closeRequested.Unsubscribe();
    if (auto* factory = AllServices::Instance().Single<Scripts::Loot::LootFactory>()) {
        factory->Release(*_root);
    } else {
        scene().Destroy(*_root);
    }
}
