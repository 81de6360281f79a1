#pragma once

#include <iosfwd>

#include "app/Options.h"

namespace app {

// Plays the game in a window: the frame loop at the real (clamped) frame time, drawing after each
// frame, sound through the device. With --screenshot it renders --frames frames (default 1) at
// the fixed frame time instead, saves the PNG and returns. --script plays a timeline as it does
// headless; --seconds ends the run after that much time.
//
// Keys of the window itself: F11 full screen, F12 a screenshot, F3 the frame-time overlay, M
// mute, Escape closes the top game window or, with none shown, asks whether to quit. Losing focus
// pauses the game.
//
// Raises WindowError (no display, no OpenGL) and platform::InputError (bad files); returns the
// exit code otherwise. Progress and notes go to `out`.
int RunDesktop(const Options& options, std::ostream& out);

}  // namespace app
