#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/NavGrid.h"

namespace platform {

// Grid distances from every cell to one goal cell (8 neighbours, octile costs, no corner
// cutting) and the step each cell takes towards the goal.
class FlowField {
public:
    static constexpr std::uint32_t Unreachable = 0xffffffffu;
    // Cost units per step: straight 70, diagonal 99 (70 x sqrt 2 to within 0.01 %).
    static constexpr std::uint32_t StraightCost = 70;
    static constexpr std::uint32_t DiagonalCost = 99;
    static constexpr std::uint8_t NoStep = 0xff;

    [[nodiscard]] int goalCell() const { return goal_; }
    [[nodiscard]] bool ready() const { return state_ == State::Ready; }
    // Agents holding the field (following it or waiting for it).
    [[nodiscard]] int users() const { return users_; }

    // Queries read nothing until the field is ready.
    [[nodiscard]] std::uint32_t Cost(int cell) const;
    [[nodiscard]] bool Reaches(int cell) const { return Cost(cell) != Unreachable; }
    // World units along the grid from the cell's centre to the goal cell's; infinity when the
    // goal cannot be reached from the cell.
    [[nodiscard]] float Distance(int cell) const;
    // Direction 0..7 of NavGrid::Directions towards the goal; NoStep at the goal or unreachable.
    [[nodiscard]] std::uint8_t Step(int cell) const;

private:
    friend class FlowFieldCache;
    enum class State { Free, Queued, Building, Ready };

    State state_ = State::Free;
    int goal_ = NavGrid::NoCell;
    int users_ = 0;
    std::uint64_t lastUsed_ = 0;
    float unit_ = 0.0f;  // world units per cost unit
    std::vector<std::uint32_t> cost_;
    std::vector<std::uint8_t> step_;
};

// Flow fields by goal cell, shared by every agent heading there. A new goal queues a build; builds
// run oldest first within a per-frame budget of settled cells, and a build resumes where the last
// frame's budget stopped it. Fields nobody holds stay cached for reuse and are evicted least
// recently used first; their storage is recycled, so steady use allocates nothing.
class FlowFieldCache {
public:
    using Id = int;
    static constexpr Id None = -1;
    static constexpr int DefaultCapacity = 32;

    explicit FlowFieldCache(const NavGrid& grid);
    FlowFieldCache(const FlowFieldCache&) = delete;
    FlowFieldCache& operator=(const FlowFieldCache&) = delete;

    // The field towards a goal cell, shared; each Acquire is matched by one Release.
    [[nodiscard]] Id Acquire(int goalCell);
    void Release(Id id);
    [[nodiscard]] const FlowField& Field(Id id) const { return *fields_[id]; }
    // The held or cached field for a goal cell, or None.
    [[nodiscard]] Id Find(int goalCell) const;

    // Builds queued fields, settling at most `cellBudget` cells (>= 1); returns the cells settled.
    int RunBuilds(int cellBudget);
    // Fields kept (held ones always are); >= 1.
    void SetCapacity(int fields);
    [[nodiscard]] int capacity() const { return capacity_; }
    // Drops every unheld field and queues the held ones again (the grid changed).
    void Invalidate();

    // statistics
    [[nodiscard]] int FieldCount() const;  // queued, building or ready
    [[nodiscard]] int QueuedCount() const {
        return static_cast<int>(queue_.size()) + (building_ != None ? 1 : 0);
    }
    [[nodiscard]] std::uint64_t BuildsCompleted() const { return buildsCompleted_; }
    [[nodiscard]] std::uint64_t CellsSettled() const { return cellsSettled_; }

private:
    static constexpr std::uint32_t BucketCount = FlowField::DiagonalCost + 1;

    void Sync();
    void Begin(Id id);
    int Advance(int budget);
    void Finish();
    void Unqueue(Id id);
    [[nodiscard]] Id TakeSlot();

    const NavGrid& grid_;
    std::uint32_t gridVersion_ = 0;
    int capacity_ = DefaultCapacity;
    std::vector<std::unique_ptr<FlowField>> fields_;
    std::vector<Id> queue_;
    std::uint64_t clock_ = 0;
    std::uint64_t buildsCompleted_ = 0;
    std::uint64_t cellsSettled_ = 0;

    // the build in progress (Dial's algorithm: a ring of buckets by cost)
    Id building_ = None;
    std::uint32_t current_ = 0;
    std::size_t pending_ = 0;
    std::array<std::vector<std::int32_t>, BucketCount> buckets_;
};

}  // namespace platform
