#pragma once

namespace platform {
class GameObject;
}

namespace level {

// The boss's model: twice a monster's size, armoured, horned, in its own dark red; `height` is
// its body's height in units.
void DressBoss(platform::GameObject& root, float height);
// The landing marker: a red ring of `radius` on the ground with a faint disc inside.
void DressLandingMarker(platform::GameObject& marker, float radius);
// The damage area round the boss's feet: a faint glowing disc of `radius`.
void DressDamageArea(platform::GameObject& area, float radius);

}  // namespace level
