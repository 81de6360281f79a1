/*
 * Listens for the restart button while active, and on a click clears the level's leftovers before
 * reloading the scene.
 */
#include "ui/endscreen/RestartLevel.h"

#include "audio/SoundManager.h"
#include "core/EnemysHolder.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

namespace Scripts::UI {

void RestartLevel::OnActivate() {
    _clicked = _restart->onClick.Subscribe([this] { Restart(); });
}

void RestartLevel::OnDeactivate() {
    _clicked.Unsubscribe();
}

void RestartLevel::Restart() {
    // The tweens go before the enemies, so that none is still animating an enemy when it goes.
    System<platform::Tweens>().KillAll();
    Scripts::Infrastructure::EnemysHolder::Enemys().Clear();
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->OffMute();
    }
    scene().Reload();
}

}  // namespace Scripts::UI
