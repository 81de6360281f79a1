#pragma once

#include "platform/core/Event.h"

namespace Scripts::Infrastructure {

class ProcessContext;

// Whether the figure is in the safe zone (the base). Process-wide: it lives in the run's
// ProcessContext, and a level restart keeps it.
class GameState {
public:
    // the current context's
    [[nodiscard]] static GameState& State();

    [[nodiscard]] bool IsSafe() const { return _isSafe; }
    // Raises Changed only when the value changes.
    void SetIsSafe(bool isSafe);

    platform::Event<GameState> Changed;

private:
    friend class ProcessContext;
    GameState() = default;
    bool _isSafe = false;
};

}  // namespace Scripts::Infrastructure
