#pragma once

namespace level {

struct BuiltBase;
struct BuiltWorld;

// The ground with trees along its edges, the outer walls and the rock, and the base: its walls,
// the gate's doors and posts, and the shoot areas drawn on the ground; each part drawn from its
// collider's box.
void DressScenery(const BuiltWorld& world, const BuiltBase& base);

}  // namespace level
