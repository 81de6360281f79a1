#pragma once

namespace Scripts::UI {
class HealthBar;
}

namespace level {

struct Figure;

// The figure's model: a low-poly soldier whose limbs the animator's pose moves, and its three
// gun models.
void DressFigure(const Figure& figure);

// A health bar drawn larger than its default, to read from the game camera.
void DressHealthBar(const Scripts::UI::HealthBar& bar);

}  // namespace level
