/*
 * Heals in fixed ticks while the game state is safe. The state's change event and the start call
 * both refresh one cached flag; the frame update checks that flag, gathers frame time and spends
 * one tick's worth per heal.
 */
#include "player/BaseRegen.h"

#include "characters/Health.h"
#include "core/GameState.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/engine/Engine.h"

namespace Scripts::Characters {

using Scripts::Infrastructure::GameState;

void BaseRegen::OnActivate() {
    _stateChanged = GameState::State().Changed.Subscribe([this] { OnGameStateChanged(); });
}

void BaseRegen::OnDeactivate() {
    _stateChanged.Unsubscribe();
}

void BaseRegen::OnStart() {
    OnGameStateChanged();
}

void BaseRegen::OnGameStateChanged() {
    _isWorking = GameState::State().IsSafe();
}

void BaseRegen::OnUpdate() {
    if (!_isWorking || !PlayerHealth) {
        return;
    }
    // A dead figure waits for its rebirth; a full one has nothing to gain.
    if (PlayerHealth->Current == 0 || PlayerHealth->Current == PlayerHealth->Total) {
        // Leaves the gathered time as it is, so a partial tick carries over to the next time
        // healing is possible.
        return;
    }
    _elapsed += scene().time().DeltaTime();
    if (_elapsed >= TickInSeconds) {
        PlayerHealth->Heal(HealthPerTick);
        ParticleSystem->Play();
        // Subtracting keeps the overshoot: with a tick of 1.0, an elapsed 1.02 leaves 0.02 towards
        // the next step.
        _elapsed -= TickInSeconds;
    }
}

}  // namespace Scripts::Characters
