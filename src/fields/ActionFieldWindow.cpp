#include "fields/ActionFieldWindow.h"

#include <stdexcept>

#include "core/AllServices.h"
#include "ui/windows/Windows.h"

void ActionFieldWindow::OnStart() {
    Service();
}

Windows& ActionFieldWindow::Service() {
    // The figure may step on in the frame the field appears, before its first frame.
    if (!_windows) {
        _windows = Scripts::Infrastructure::AllServices::Instance().Single<Windows>();
    }
    if (!_windows) {
        throw std::logic_error("the scene has no window service");
    }
    return *_windows;
}

void ActionFieldWindow::PlayerInTrigger(PlayerData& /*player*/) {
    Service().Open(_windowId);
}

void ActionFieldWindow::PlayerOutTrigger() {
    Service().Close(_windowId);
}
