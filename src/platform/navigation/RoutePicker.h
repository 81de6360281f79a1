#pragma once

#include "platform/core/Math.h"

namespace platform {

class FlowFieldCache;
class NavGrid;
struct CrowdAgent;

// The choices of the way an agent goes: the waypoint it walks straight towards, and the side it
// keeps to when walking round someone in its way. Reads the grid and the fields; writes only the
// agent's route and side.
class RoutePicker {
public:
    RoutePicker(const NavGrid& grid, const FlowFieldCache& fields) : grid_(grid), fields_(fields) {}

    // Picks the waypoint of an agent standing at `position` (x, z): the destination itself when a
    // straight line to it crosses only walkable cells, otherwise the farthest of the next cells
    // down the field that is in sight. On open ground it is the destination. False, with the
    // route marked unknown, without a destination or while the field does not reach the agent.
    bool PickWaypoint(CrowdAgent& agent, const Vec2& position) const;

    // The way round an agent touched along `normal` (from it towards this one): across the
    // normal, on the side the agent keeps for as long as it walks round someone, first chosen
    // towards `desired` and turned over when walkable ground lies only on the other side.
    // Zero when neither side is walkable within `radius` and half a cell.
    Vec2 SideStep(CrowdAgent& agent, const Vec2& position, float radius, const Vec2& normal,
                  const Vec2& desired) const;

private:
    [[nodiscard]] bool IsWalkable(const Vec2& point) const;

    const NavGrid& grid_;
    const FlowFieldCache& fields_;
};

}  // namespace platform
