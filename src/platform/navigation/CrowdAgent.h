#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/navigation/FlowField.h"
#include "platform/navigation/NavGrid.h"

namespace platform {

class NavAgent;

// What the crowd keeps of one agent between frames: its destination, the route it follows and
// how it moves. The navigation holds these side by side in one array, an agent's record at the
// index its component carries; the component itself keeps only its settings.
struct CrowdAgent {
    NavAgent* owner = nullptr;

    // destination
    Vec3 requested{0.0f};    // the point last given
    Vec3 destination{0.0f};  // the walkable point nearest to it
    bool hasDestination = false;
    int goalCell = NavGrid::NoCell;
    std::uint32_t goalVersion = 0;  // grid version the destination was resolved on

    // route
    FlowFieldCache::Id field = FlowFieldCache::None;    // followed
    FlowFieldCache::Id pending = FlowFieldCache::None;  // wanted, still building
    bool routeKnown = false;
    Vec2 waypoint{0.0f};             // (x, z) the agent walks straight towards
    float waypointRemaining = 0.0f;  // path length from the waypoint on
    float goalOffset = 0.0f;         // from an older field's goal to the destination
    int waypointCell = NavGrid::NoCell;
    int waypointAge = 0;  // frames since the waypoint was chosen
    bool waypointIsGoal = false;

    // motion
    Vec2 velocity{0.0f};     // (x, z), units per second, as moved in the last frame
    int arrivalDepth = -1;   // 0 at the destination, n touching an agent of depth n - 1, -1 not
    int roundSide = 0;       // walking round someone: +1 anticlockwise, -1 clockwise, 0 not
    float stalled = 0.0f;    // seconds into the present check of progress
    float stallMark = 0.0f;  // remaining distance when that check began
    bool resting = false;    // gave up in a jam near the destination
    Vec2 restPoint{0.0f};

    // Forgets how it was moving, as after a jump to a new place; the destination stays.
    void ResetMotion() {
        velocity = Vec2{0.0f};
        arrivalDepth = -1;
        resting = false;
        stalled = 0.0f;
        waypointCell = NavGrid::NoCell;
    }
};

}  // namespace platform
