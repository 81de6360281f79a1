#pragma once

#include "fields/ActionField.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Required.h"
#include "platform/scene/Template.h"

class PlayerData;

namespace platform {
class GameObject;
class Image;
}  // namespace platform

// A hostage: standing on its field for the release duration frees it. Its reward items appear
// on the spot, the saved-hostage counter rises by one and the hostage is gone. Stepping off
// early starts the next stand from zero.
class ActionFieldHostage : public ActionField {
public:
    // set in the scene
    float _releaseDuration = 2.0f;                          // seconds, > 0
    platform::Required<platform::Template> _loot{"_loot"};  // the reward item, as a rule a banknote
    int _lootCount = 3;
    platform::Required<platform::Image> _image{"_image"};     // the ring, filled 0..1
    platform::Required<platform::GameObject> _root{"_root"};  // the whole hostage, field included

    void PlayerInTrigger(PlayerData& player) override;
    void PlayerOutTrigger() override;

    [[nodiscard]] float RemainingTime() const { return _remainingTime; }
    [[nodiscard]] bool IsReleased() const { return _released; }
    [[nodiscard]] bool IsReleasing() const { return static_cast<bool>(_releaseRoutine); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    platform::Routine ReleaseRoutine();
    void Release();
    void ResetProgress();

    float _remainingTime = 2.0f;
    bool _released = false;
    platform::RoutineHandle _releaseRoutine;
    platform::Handle<PlayerData> _playerData;
};
