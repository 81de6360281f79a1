/*
 * Stepping on the field starts one routine that counts the stand through StandProgress and ends in
 * Release. Stepping off stops it and refills the time, so only an unbroken stand frees the
 * hostage.
 */
#include "fields/ActionFieldHostage.h"

#include "fields/StandProgress.h"

#include "core/Coroutines.h"
#include "core/PlayerData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

using Scripts::Infrastructure::Coroutines;

void ActionFieldHostage::OnStart() {
    _remainingTime = _releaseDuration;
}

void ActionFieldHostage::OnDestroy() {
    // Coroutines outlives a scene reload and the routine's callback captures this, so the routine
    // must not outlast the field.
    Coroutines::StopRoutine(_releaseRoutine);
    _releaseRoutine = {};
}

void ActionFieldHostage::PlayerInTrigger(PlayerData& player) {
    // Freed once only: the root may outlive the release until the end of the frame.
    if (_releaseRoutine || _released) {
        return;
    }
    _playerData = &player;
    _releaseRoutine = Coroutines::StartRoutine(ReleaseRoutine());
}

platform::Routine ActionFieldHostage::ReleaseRoutine() {
    return StandProgress(this, _remainingTime, _releaseDuration, *_image, [this] { Release(); });
}

void ActionFieldHostage::PlayerOutTrigger() {
    Coroutines::StopRoutine(_releaseRoutine);
    _releaseRoutine = {};
    ResetProgress();
}

void ActionFieldHostage::ResetProgress() {
    _remainingTime = _releaseDuration;
    _image->SetFillAmount(0.0f);
}

void ActionFieldHostage::Release() {
    // Set before the handle is cleared: from then on this flag alone keeps PlayerInTrigger from
    // starting a second release.
    _released = true;
    _releaseRoutine = {};
    // Made here, not by the loot factory: they count against nobody's maximum.
    const platform::Vec3 at = transform().position();
    for (int i = 0; i < _lootCount; ++i) {
        scene().Clone(_loot, at, platform::QuatIdentity);
    }
    // The handle is empty if the player data is gone by now; the hostage is still freed, just not
    // counted.
    if (_playerData) {
        _playerData->ChangeSavedHostages(1);
    }
    scene().Destroy(*_root);
}
