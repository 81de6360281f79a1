#pragma once

#include "platform/core/Event.h"

namespace Scripts::Infrastructure {

// Whether the figure is in the safe zone (the base). Process-wide: a level restart keeps it.
class GameState {
public:
    [[nodiscard]] static GameState& State();

    [[nodiscard]] bool IsSafe() const { return _isSafe; }
    // Raises Changed only when the value changes.
    void SetIsSafe(bool isSafe);

    platform::Event<GameState> Changed;

private:
    GameState() = default;
    bool _isSafe = false;
};

}  // namespace Scripts::Infrastructure
