#pragma once

#include "platform/scene/Template.h"

namespace platform {
class GameObject;
}
namespace Scripts::Characters {
class Health;
}
namespace Scripts::UI {
class PopupDamageFactory;
}

namespace level {

// The seconds a popup lives: its rise and fade take 1.5 × its duration of 1 s.
inline constexpr float PopupLifetime = 1.6f;

// A popup: a world-space number turned to the camera, raised `startHeight` at once and rising to
// the world height `height`.
[[nodiscard]] platform::Template PopupTemplate(float startHeight, float height);

// Shows the changes of `health` as popups over `actor`: from its feet, raised `startHeight` and
// rising to `height` (world units).
Scripts::UI::PopupDamageFactory& AddPopups(platform::GameObject& actor,
                                           Scripts::Characters::Health& health,
                                           float startHeight = 1.0f, float height = 2.0f);

}  // namespace level
