#pragma once

#include "fields/ActionField.h"
#include "platform/core/Object.h"
#include "ui/windows/WindowId.h"

class Windows;

// Shows a window while the figure stands on the field: stepping on opens it, stepping off
// closes it (also when the window's own control closed it already). It charges nothing.
class ActionFieldWindow : public ActionField {
public:
    // set in the scene
    WindowId _windowId = WindowId::Unknown;

    void PlayerInTrigger(PlayerData& player) override;
    void PlayerOutTrigger() override;

protected:
    void OnStart() override;

private:
    Windows& Service();

    platform::Handle<Windows> _windows;
};
