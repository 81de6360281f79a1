/*
 * Ties three things together: the walkability grid, the cache of flow fields and the dense pool of
 * agent records. Grid edits end in GridChanged, which makes the cache and the agents' waypoints
 * start again. A destination passes through Resolve, which turns the requested point into a
 * walkable point and its cell, then through Follow, which holds a field for that cell. A record
 * can hold two fields at once, one followed and one awaited, and each hold needs its own release.
 * Pool indices shift when an agent leaves, so both sides are updated together.
 */
#include "platform/navigation/Navigation.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

Vec2 Flat(const Vec3& v) {
    return {v.x, v.z};
}

}  // namespace

// The cache keeps a reference to grid_, so grid_ must stay declared before fields_.
Navigation::Navigation(Scene& scene) : scene_(scene), fields_(grid_) {}

Navigation::~Navigation() {
    // The agents are not owned here and may live on, so their way back into this object is cut.
    for (CrowdAgent& agent : crowd_) {
        agent.owner->navigation_ = nullptr;
        agent.owner->index_ = -1;
    }
}

// setup

bool Navigation::Configure(const NavGridSettings& settings) {
    const bool built = grid_.Reset(settings);
    // Needed after a failed Reset too, since that leaves the grid empty and the old fields
    // meaningless.
    GridChanged();
    return built;
}

bool Navigation::AddObstacle(const NavShape& shape) {
    const bool added = grid_.AddObstacle(shape);
    GridChanged();
    return added;
}

bool Navigation::MarkUnwalkable(const NavShape& area) {
    const bool marked = grid_.MarkUnwalkable(area);
    GridChanged();
    return marked;
}

void Navigation::ClearGrid() {
    grid_.Clear();
    GridChanged();
}

void Navigation::GridChanged() {
    // Held fields are queued again under the same ids, so the records keep their holds; waypoints
    // were picked on the old grid and are dropped.
    fields_.Invalidate();
    for (CrowdAgent& agent : crowd_) {
        agent.waypointCell = NavGrid::NoCell;
    }
}

void Navigation::SetFieldBuildBudget(int cellsPerFrame) {
    if (cellsPerFrame < 1) {
        scene_.log().Error("Navigation: the field build budget must be >= 1 cell, got " +
                           std::to_string(cellsPerFrame));
        return;
    }
    buildBudget_ = cellsPerFrame;
}

void Navigation::SetFieldCacheCapacity(int fields) {
    if (fields < 1) {
        scene_.log().Error("Navigation: the field cache holds >= 1 field, got " +
                           std::to_string(fields));
        return;
    }
    fields_.SetCapacity(fields);
}

bool Navigation::IsWalkable(const Vec3& point) const {
    // On open ground any point with finite x and z counts as walkable; the height is not looked
    // at.
    return grid_.empty() ? std::isfinite(point.x) && std::isfinite(point.z)
                         : grid_.IsWalkable(point);
}

Vec3 Navigation::NearestWalkable(const Vec3& point) const {
    if (grid_.empty()) {
        return point;
    }
    const auto found = grid_.NearestWalkable(Flat(point));
    // With no walkable cell at all the point comes back unchanged, so a caller cannot take the
    // result as walkable.
    return found ? Vec3{found->x, point.y, found->y} : point;
}

// agents

void Navigation::Register(NavAgent& agent) {
    if (agent.index_ >= 0) {
        return;
    }
    agent.index_ = static_cast<int>(crowd_.size());
    crowd_.push_back(CrowdAgent{});
    crowd_.back().owner = &agent;
}

void Navigation::Unregister(NavAgent& agent) {
    const int index = agent.index_;
    if (index < 0 || index >= static_cast<int>(crowd_.size()) ||
        crowd_[static_cast<std::size_t>(index)].owner != &agent) {
        return;
    }
    CrowdAgent& record = crowd_[static_cast<std::size_t>(index)];
    // Must come before the record is overwritten, or its field ids would be lost and the fields
    // stay held. With five records, removing index 1 then moves record 4 to index 1.
    ReleaseFields(record);
    // The last record fills the gap, and its agent learns its new place.
    if (&record != &crowd_.back()) {
        record = crowd_.back();
        record.owner->index_ = index;
    }
    crowd_.pop_back();
    agent.index_ = -1;
}

void Navigation::ReleaseFields(CrowdAgent& agent) {
    if (agent.field != FlowFieldCache::None) {
        fields_.Release(agent.field);
    }
    if (agent.pending != FlowFieldCache::None) {
        fields_.Release(agent.pending);
    }
    // Clearing the ids makes a second call harmless.
    agent.field = FlowFieldCache::None;
    agent.pending = FlowFieldCache::None;
}

void Navigation::SetDestination(int index, const Vec3& point) {
    CrowdAgent& agent = crowd_[static_cast<std::size_t>(index)];
    // Read before Resolve overwrites it. A new point inside the same cell keeps the arrival state;
    // another cell clears it.
    const int previousCell = agent.goalCell;
    const bool had = agent.hasDestination;
    agent.requested = point;
    agent.hasDestination = true;
    Resolve(agent);
    if (!had || agent.goalCell != previousCell) {
        agent.arrivalDepth = -1;
        agent.resting = false;
        agent.stalled = 0.0f;
    }
    Follow(agent);
    // Within the same cell the route stands; only its end moves.
    if (agent.goalCell == previousCell && agent.waypointIsGoal && agent.routeKnown &&
        agent.goalOffset == 0.0f) {
        agent.waypoint = Flat(agent.destination);
    }
}

void Navigation::ResetPath(int index) {
    CrowdAgent& agent = crowd_[static_cast<std::size_t>(index)];
    ReleaseFields(agent);
    agent.hasDestination = false;
    agent.goalCell = NavGrid::NoCell;
    agent.routeKnown = false;
    agent.waypointCell = NavGrid::NoCell;
    agent.arrivalDepth = -1;
    agent.resting = false;
    agent.stalled = 0.0f;
}

void Navigation::Restart(int index) {
    CrowdAgent& agent = crowd_[static_cast<std::size_t>(index)];
    agent.ResetMotion();
    SnapToGrid(agent);
}

void Navigation::SwitchOff(int index) {
    ResetPath(index);
    // ResetPath leaves the velocity alone, so it is zeroed here.
    crowd_[static_cast<std::size_t>(index)].velocity = Vec2{0.0f};
}

void Navigation::Warp(int index, const Vec3& position) {
    CrowdAgent& agent = crowd_[static_cast<std::size_t>(index)];
    agent.owner->transform().SetPosition(NearestWalkable(position));
    agent.ResetMotion();
}

void Navigation::Resolve(CrowdAgent& agent) {
    // The requested point is kept as given, so resolving again after a grid edit starts from it
    // and not from an earlier substitute.
    agent.destination = NearestWalkable(agent.requested);
    agent.goalCell = grid_.CellAt(Flat(agent.destination));
    agent.goalVersion = grid_.version();
}

// Following A with a new goal B, the agent holds A as field and B as pending until B reaches its
// cell; then A is released and B takes its place. If the goal returns to A first, B is released
// and A simply goes on.
void Navigation::Follow(CrowdAgent& agent) {
    if (grid_.empty() || !agent.hasDestination || agent.goalCell == NavGrid::NoCell) {
        ReleaseFields(agent);
        return;
    }
    const auto heads = [&](FlowFieldCache::Id id) {
        return id != FlowFieldCache::None && fields_.Field(id).goalCell() == agent.goalCell;
    };
    if (heads(agent.field)) {
        if (agent.pending != FlowFieldCache::None) {
            fields_.Release(agent.pending);
            agent.pending = FlowFieldCache::None;
        }
        return;
    }
    // A pending field already for this goal is kept, as acquiring it again would add a hold that
    // nothing releases.
    if (!heads(agent.pending)) {
        if (agent.pending != FlowFieldCache::None) {
            fields_.Release(agent.pending);
        }
        agent.pending = fields_.Acquire(agent.goalCell);
    }
    // A cached field reaching this far is taken at once; otherwise the old one serves until the
    // new one is built out to the agent.
    if (Reaching(agent.pending, grid_.CellAt(agent.owner->transform().position()))) {
        if (agent.field != FlowFieldCache::None) {
            fields_.Release(agent.field);
        }
        agent.field = agent.pending;
        agent.pending = FlowFieldCache::None;
        agent.waypointCell = NavGrid::NoCell;
    }
}

bool Navigation::Reaching(FlowFieldCache::Id id, int cell) const {
    const FlowField& field = fields_.Field(id);
    // A complete field counts even where it does not cover a route, so a walled-off agent stops
    // waiting and can learn that the goal is unreachable.
    return field.complete() || field.Covers(cell);
}

void Navigation::SnapToGrid(CrowdAgent& agent) {
    if (grid_.empty()) {
        return;
    }
    Transform& transform = agent.owner->transform();
    const Vec3& position = transform.position();
    // An agent already on walkable ground keeps its exact position and its waypoint.
    if (!grid_.IsWalkable(position)) {
        transform.SetPosition(NearestWalkable(position));
        agent.waypointCell = NavGrid::NoCell;
    }
}

}  // namespace platform
