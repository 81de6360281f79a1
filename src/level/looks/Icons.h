#pragma once

namespace platform {
class Sprites;
}

namespace level {

// The HUD's icons, drawn from flat pieces in their image's colour: "banknote" (a note with its
// seal), "crystal" (a cut gem, lit from above) and "hostage" (a head over shoulders).
void RegisterIcons(platform::Sprites& sprites);

}  // namespace level
