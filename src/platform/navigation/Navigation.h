#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/CrowdAgent.h"
#include "platform/navigation/FlowField.h"
#include "platform/navigation/NavGrid.h"
#include "platform/navigation/RoutePicker.h"

namespace platform {

class Scene;
class NavAgent;

// The level's navigation: a walkability grid built from the level's static shapes, flow fields
// per destination cell shared by every agent heading there, and the crowd step that moves the
// agents once per frame (after the every-frame steps). The crowd owns its agents' state: one
// record per agent in a dense pool, at the index the agent's component holds; removing an agent
// moves the last record into its place.
//
// Until a grid is configured the ground is open: every point is walkable and agents walk straight
// to their destinations, still keeping clear of each other.
class Navigation {
public:
    // Cells a frame may settle while building fields agents wait for: about one field of a
    // 210 x 230 grid. A field an agent already follows is carried out to it whatever the budget.
    static constexpr int DefaultFieldBuildBudget = 50000;

    explicit Navigation(Scene& scene);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // level setup: the bounds first, then the static shapes (see NavGrid)
    bool Configure(const NavGridSettings& settings);
    bool AddObstacle(const NavShape& shape);
    bool MarkUnwalkable(const NavShape& area);
    // Back to open ground.
    void ClearGrid();
    [[nodiscard]] bool hasGrid() const { return !grid_.empty(); }
    [[nodiscard]] const NavGrid& grid() const { return grid_; }

    // queries (the height of a point is kept)
    [[nodiscard]] bool IsWalkable(const Vec3& point) const;
    [[nodiscard]] Vec3 NearestWalkable(const Vec3& point) const;

    // flow fields
    [[nodiscard]] const FlowFieldCache& fields() const { return fields_; }
    void SetFieldBuildBudget(int cellsPerFrame);  // >= 1
    [[nodiscard]] int fieldBuildBudget() const { return buildBudget_; }
    void SetFieldCacheCapacity(int fields);  // unheld fields kept for reuse, >= 1

    // Registered agents, switched on or off, on active objects or not.
    [[nodiscard]] std::size_t AgentCount() const { return crowd_.size(); }

    void Tick(float scaledDeltaTime);

private:
    friend class NavAgent;

    enum class Role : std::uint8_t { Absent, Static, Moving };
    // One agent as the crowd step sees it at the start of the frame.
    struct Body {
        Vec2 position{0.0f};
        Vec2 velocity{0.0f};
        Vec2 destination{0.0f};
        float radius = 0.0f;
        int depth = -1;
        bool hasDestination = false;
        Role role = Role::Absent;
    };
    struct Contact {
        Vec2 normal;  // from the other agent towards this one
        bool sameGoal;
        bool yields;  // this agent makes way for the other
    };
    static constexpr int MaxContacts = 16;
    struct Surroundings {
        Vec2 push{0.0f};  // units of overlap, summed along the normals
        std::array<Contact, MaxContacts> contacts{};
        int contactCount = 0;
        int chained = 0;  // arrival depth this agent would take from those it touches
    };

    // the agents' side, called by their components with their index
    void Register(NavAgent& agent);
    void Unregister(NavAgent& agent);
    [[nodiscard]] const CrowdAgent& Record(int index) const {
        return crowd_[static_cast<std::size_t>(index)];
    }
    void SetDestination(int index, const Vec3& point);
    void ResetPath(int index);
    // Switched on: it starts afresh from where it stands, brought onto the ground.
    void Restart(int index);
    // Switched off: it stands, with no path.
    void SwitchOff(int index);
    void Warp(int index, const Vec3& position);

    void Resolve(CrowdAgent& agent);
    void Follow(CrowdAgent& agent);
    // The field is known at the cell: built out to it, or whole.
    [[nodiscard]] bool Reaching(FlowFieldCache::Id id, int cell) const;
    void ReleaseFields(CrowdAgent& agent);
    void SnapToGrid(CrowdAgent& agent);
    void GridChanged();

    // the frame (NavigationCrowd.cpp)
    void Gather();
    // Builds each agent's fields out to where it stands: the one it waits for within the frame's
    // budget (taking it once it reaches the agent), the one it follows wholly.
    void SettleFields();
    void BuildHash();
    // No agent but this one stands on the point.
    [[nodiscard]] bool SpotFree(int index, const Vec2& point) const;
    // Calls visit(agent index) for every agent hashed into the 3 × 3 cells around `point`, each
    // once, until visit returns false.
    template <class Visit>
    void ForEachNear(const Vec2& point, Visit&& visit) const;
    void Sense(int index, Surroundings& out) const;
    void Steer(int index, float dt);
    void Apply(int index, float dt);
    [[nodiscard]] std::uint32_t HashSlot(int x, int z) const;

    Scene& scene_;
    NavGrid grid_;
    FlowFieldCache fields_;
    RoutePicker routes_{grid_, fields_};
    int buildBudget_ = DefaultFieldBuildBudget;
    // The pool: every registered agent's record, dense, in no particular order.
    std::vector<CrowdAgent> crowd_;

    // per frame, by agent index
    std::vector<Body> bodies_;
    std::vector<Vec2> steered_;
    std::vector<int> depths_;

    // spatial hash of the bodies: a counting sort into buckets of hashCell_ units
    float hashCell_ = 1.0f;
    std::uint32_t hashMask_ = 0;
    std::vector<int> bucketStart_;
    std::vector<int> bucketFill_;
    std::vector<int> bucketItems_;
};

}  // namespace platform

// How a frame moves the agents.
//
// 1. Every agent is read where its object stands. One switched on is brought onto the nearest
//    walkable spot if it stands off the ground, and asks for the field of its destination's cell.
// 2. Queued fields are built, oldest first, within the frame's cell budget. An agent whose new
//    field is not ready yet keeps following the one it had, towards that field's goal cell.
// 3. Each agent picks a waypoint: the destination itself when a straight line to it crosses only
//    walkable cells, otherwise the farthest of the next cells down the field that is in sight.
//    It brakes so as to stop at its stopping distance, accelerating at most at its acceleration.
// 4. Neighbours come from a spatial hash. An agent does not press into one it touches (it slides
//    round it, stepping aside from a head-on meeting), overlaps are pushed apart, and of two
//    agents for one goal the one nearer to it goes first; one that arrived elsewhere is nudged
//    aside. An agent arrives on reaching its goal, or on touching an agent that arrived at the
//    same goal, so a crowd on one point settles into a still cluster instead of pushing for the
//    middle forever. One that makes almost no headway for a second within 3 units of its goal
//    (a jam, or someone standing on the point) rests there as arrived, until it is pushed off
//    its spot or the goal's spot is free again.
// 5. The moves are applied together, each clamped to walkable cells (sliding along blocked
//    edges), and the objects are turned towards their motion.
