#pragma once

#include "fields/ActionField.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Required.h"

class PlayerData;
class WindowBase;

namespace platform {
class GameObject;
class Image;
}  // namespace platform

// A chest on the ground: standing on it for the open time opens the chest reward window, and
// the chest is released through the loot factory as that window starts to close. Stepping off
// early loses the progress. Once its window has opened the chest no longer answers the figure.
class ActionFieldChest : public ActionField {
public:
    // set in the scene
    float _openTime = 2.0f;                                   // seconds, > 0
    platform::Required<platform::Image> _image{"_image"};     // the ring, filled 0..1
    platform::Required<platform::GameObject> _root{"_root"};  // the clone the spawner made

    void PlayerInTrigger(PlayerData& player) override;
    void PlayerOutTrigger() override;

    [[nodiscard]] float RemainingTime() const { return _remainingTime; }
    [[nodiscard]] bool IsOpening() const { return static_cast<bool>(_releaseRoutine); }
    [[nodiscard]] bool IsWindowOpened() const { return _windowOpened; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    platform::Routine ReleaseRoutine();
    void OpenWindow();
    void OnCloseWindow();

    float _remainingTime = 2.0f;
    bool _windowOpened = false;
    platform::RoutineHandle _releaseRoutine;
    platform::Subscription _closeRequested;
};
