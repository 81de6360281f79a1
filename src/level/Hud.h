#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform
namespace Scripts::Characters {
class Health;
}
namespace Scripts::UI {
class HealthBar;
class PlayerHUD;
}  // namespace Scripts::UI

namespace level {

// The screen-space HUD: a canvas fitted to the safe area with the coin, gem and hostage
// counters down its top-left corner.
Scripts::UI::PlayerHUD& BuildHud(platform::Scene& scene);

// World-space canvases drawn over the world, in this order: the figure's health bar over every
// monster's, the numbers popping out of a hit body over both.
inline constexpr int FigureBarOrder = 1;
inline constexpr int PopupOrder = 2;

// A health bar whose lower edge floats `height` above its owner, turned to the camera, hidden
// until the health changes.
Scripts::UI::HealthBar& BuildHealthBar(platform::Scene& scene, platform::GameObject& owner,
                                       Scripts::Characters::Health& health, float height);

// A small world-space label under `parent`, turned to the camera; returns the label's object.
platform::GameObject& BuildWorldLabel(platform::Scene& scene, platform::GameObject& parent,
                                      const std::string& name, const std::string& text,
                                      const platform::Vec4& colour);

}  // namespace level
