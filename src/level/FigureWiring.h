#pragma once

namespace level {

struct Figure;

// Throws platform::MissingReference naming the first reference between the figure's parts that
// is not set ("PlayerData._inventory is not set"). BuildFigure ends with it, so a part added
// without its wiring fails the build of the scene rather than a frame much later.
void CheckFigureWiring(const Figure& figure);

}  // namespace level
