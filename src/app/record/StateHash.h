#pragma once

#include <string>
#include <vector>

#include "app/record/Recording.h"

namespace platform {
class Engine;
}

namespace app {

// The parts of the game's state a recording hashes, in the order a replay names them: the clock,
// the figure, the wallet, the monsters, the fields, the loot, the windows, the boss, the
// tutorial, ... and every scene object. What a frontend adds of its own (the log's lines about
// the sound device, where the analytics went, the wall-clock time) is left out, so a run in the
// window and its replay headless hash alike.
[[nodiscard]] const std::vector<std::string>& StatePartNames();

// The hashes of every part of the state as it stands, from the same values a dump writes.
[[nodiscard]] StateHashes HashState(platform::Engine& engine);

}  // namespace app
