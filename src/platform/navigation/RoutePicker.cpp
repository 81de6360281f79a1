/*
 * Turns a flow field into a point the agent can walk straight at, and picks the side for passing a
 * neighbour. PickWaypoint keeps its choice in the agent record and reuses it while the agent stays
 * in one cell, which spares repeated sight tests. Setting waypointCell to NoCell, as the crowd
 * step does when it switches fields, forces a new choice. SideStep keeps only the sign roundSide,
 * which the crowd step zeroes once no blocking contact is left.
 */
#include "platform/navigation/RoutePicker.h"

#include <array>

#include "platform/navigation/CrowdAgent.h"
#include "platform/navigation/FlowField.h"
#include "platform/navigation/NavGrid.h"

namespace platform {

namespace {
// cells of the field's path looked along for the farthest one in sight
constexpr int Lookahead = 16;
// frames after which a waypoint is chosen again even if the agent stayed in its cell
constexpr int WaypointRefreshFrames = 20;
}  // namespace

bool RoutePicker::IsWalkable(const Vec2& point) const {
    return grid_.empty() || grid_.IsWalkable(point);
}

bool RoutePicker::PickWaypoint(CrowdAgent& agent, const Vec2& position) const {
    if (!agent.hasDestination) {
        agent.routeKnown = false;
        return false;
    }
    const Vec2 destination{agent.destination.x, agent.destination.z};
    if (grid_.empty()) {
        agent.waypoint = destination;
        agent.waypointRemaining = 0.0f;
        agent.goalOffset = 0.0f;
        agent.waypointIsGoal = true;
        agent.routeKnown = true;
        return true;
    }
    const int cell = grid_.CellAt(position);
    if (agent.field == FlowFieldCache::None || !fields_.Field(agent.field).Reaches(cell)) {
        agent.routeKnown = false;
        return false;
    }
    const FlowField& field = fields_.Field(agent.field);
    const int goalCell = field.goalCell();
    // While the destination's own field builds, the older one leads to its goal cell's centre.
    const bool own = goalCell == agent.goalCell;
    const Vec2 goal = own ? destination : grid_.CellCentre(goalCell);
    // The stretch from the interim goal to the true destination. Steer adds it to the braking
    // distance and accepts the agent's own arrival only when it is zero.
    agent.goalOffset = own ? 0.0f : glm::length(destination - goal);
    agent.routeKnown = true;
    if (cell == goalCell) {
        agent.waypoint = goal;
        agent.waypointRemaining = 0.0f;
        agent.waypointIsGoal = true;
        agent.waypointCell = cell;
        return true;
    }
    // One choice serves at most 20 further calls in the same cell, and its remaining distance
    // stays as first computed.
    if (cell == agent.waypointCell && agent.waypointAge < WaypointRefreshFrames) {
        ++agent.waypointAge;
        // The goal is worked out afresh on each call, so this follows a destination moved within
        // its cell.
        if (agent.waypointIsGoal) {
            agent.waypoint = goal;
        }
        return true;
    }
    agent.waypointCell = cell;
    agent.waypointAge = 0;
    if (grid_.LineWalkable(position, goal)) {
        agent.waypoint = goal;
        agent.waypointRemaining = 0.0f;
        agent.waypointIsGoal = true;
        return true;
    }
    // Down the field a few cells, then back to the farthest one in a straight line of sight.
    std::array<int, Lookahead> chain{};
    int length = 0;
    for (int at = cell; length < Lookahead && at != goalCell;) {
        const std::uint8_t step = field.Step(at);
        if (step == FlowField::NoStep) {
            break;
        }
        at = grid_.CellAt(grid_.CellX(at) + NavGrid::DirX[step],
                          grid_.CellZ(at) + NavGrid::DirZ[step]);
        chain[length++] = at;
    }
    if (length == 0) {
        agent.routeKnown = false;
        return false;
    }
    int pick = 0;
    // Tested from the far end back, so the first hit is the farthest. With five cells and sight as
    // far as the fourth, k = 4 fails and k = 3 is picked. Cell 0 is the fallback and gets no sight
    // test.
    for (int k = length - 1; k > 0; --k) {
        if (grid_.LineWalkable(position, grid_.CellCentre(chain[k]))) {
            pick = k;
            break;
        }
    }
    agent.waypoint = grid_.CellCentre(chain[pick]);
    agent.waypointRemaining = field.Distance(chain[pick]);
    agent.waypointIsGoal = false;
    return true;
}

Vec2 RoutePicker::SideStep(CrowdAgent& agent, const Vec2& position, float radius,
                           const Vec2& normal, const Vec2& desired) const {
    const Vec2 round{-normal.y, normal.x};
    if (agent.roundSide == 0) {
        agent.roundSide = glm::dot(round, desired) >= 0.0f ? 1 : -1;
    }
    const float probe = radius + 0.5f * grid_.cellSize();
    // The turned side is stored, so later calls start from it and not from desired.
    if (!IsWalkable(position + round * (probe * static_cast<float>(agent.roundSide)))) {
        agent.roundSide = -agent.roundSide;
    }
    const Vec2 side = round * static_cast<float>(agent.roundSide);
    return IsWalkable(position + side * probe) ? side : Vec2{0.0f};
}

}  // namespace platform
