#pragma once

namespace platform {
class Joystick;
class Scene;
}  // namespace platform

namespace level {

// The on-screen joystick: a drag that starts anywhere on the screen, but on something drawn over
// it (a window, a button), steers the figure from where it began; the stick shows there while
// the drag lasts. Its canvas lies under every other, so buttons take their presses first.
platform::Joystick& BuildOnScreenJoystick(platform::Scene& scene);

}  // namespace level
