#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

class PlayerData;

namespace platform {
class CanvasGroup;
}

// A modal window over the scene. Open scales it in and, once it is fully shown, stops the game
// world (time scale 0); Close gives the world its time back at once and scales the window out,
// hiding it at the end. Both animations run on unscaled time, so they play while the world is
// frozen. Open and Close may be called in any phase: each kills the other's animation, so an
// interrupted opening never freezes the world and an interrupted closing never hides the window.
class WindowBase : public platform::Component {
public:
    static constexpr float AnimationDuration = 0.3f;  // seconds, unscaled

    enum class Phase : std::uint8_t { Hidden, Opening, Open, Closing };

    // Defines the operation "Close", for the window's own close control.
    WindowBase();

    // set in the scene: takes the pointer away from the window's buttons while it closes
    platform::Required<platform::CanvasGroup> _canvasGroup{"_canvasGroup"};

    WindowBase& Open();
    void Close();

    [[nodiscard]] Phase phase() const { return _phase; }
    // opening or open
    [[nodiscard]] bool IsShown() const { return _phase == Phase::Opening || _phase == Phase::Open; }

    // Raised at the very start of every Close.
    platform::Event<WindowBase, WindowBase&> CloseRequested;

protected:
    // Right away, in the call to Open.
    virtual void OnOpen() = 0;
    // When the closing animation has finished.
    virtual void OnClose() = 0;

    // The player's data the window reads and changes; Open fills it when it is empty.
    platform::Handle<PlayerData> Data;
    // Fills Data when it is empty, then calls `redraw` on every change of the coins while the
    // window exists.
    void WatchCoins(std::function<void()> redraw);

private:
    void SetInteractable(bool interactable);

    Phase _phase = Phase::Hidden;
    platform::Subscription _coinsChanged;
};

[[nodiscard]] const char* PhaseName(WindowBase::Phase phase);

// The figure's player data, from the PlayerProvider service; null when there is none.
[[nodiscard]] PlayerData* ProvidedPlayerData();
