/*
 * Stores the safe-zone flag in one shared instance, writing it before listeners are told.
 */
#include "core/GameState.h"

namespace Scripts::Infrastructure {

GameState& GameState::State() {
    static GameState state;
    return state;
}

void GameState::SetIsSafe(bool isSafe) {
    if (_isSafe == isSafe) {
        return;
    }
    _isSafe = isSafe;
    Changed.Raise();
}

}  // namespace Scripts::Infrastructure
