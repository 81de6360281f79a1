/*
 * Holds the safe-zone flag for the current process context and tells listeners when it flips.
 */
#include "core/GameState.h"

#include "core/ProcessContext.h"

namespace Scripts::Infrastructure {

GameState& GameState::State() {
    return ProcessContext::Current().state();
}

void GameState::SetIsSafe(bool isSafe) {
    if (_isSafe == isSafe) {
        return;
    }
    // Stored before the event, so listeners read the new value.
    _isSafe = isSafe;
    Changed.Raise();
}

}  // namespace Scripts::Infrastructure
