#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/navigation/NavGrid.h"

namespace platform {

// Grid distances from every cell to one goal cell (8 neighbours, octile costs, no corner
// cutting) and the step each cell takes towards the goal. A field is settled outwards from its
// goal, nearest cells first, and may be used before it is whole: a cell's cost and step are
// final once the build has reached it (`Covers`), and never change afterwards.
class FlowField {
public:
    static constexpr std::uint32_t Unreachable = 0xffffffffu;
    // Cost units per step: straight 70, diagonal 99 (70 x sqrt 2 to within 0.01 %).
    static constexpr std::uint32_t StraightCost = 70;
    static constexpr std::uint32_t DiagonalCost = 99;
    static constexpr std::uint8_t NoStep = 0xff;

    [[nodiscard]] int goalCell() const { return goal_; }
    // Ready: usable for the cells it covers.
    [[nodiscard]] bool ready() const { return state_ == State::Ready; }
    // Every cell settled (the unreachable ones known too).
    [[nodiscard]] bool complete() const { return state_ == State::Ready && complete_; }
    // The cell's cost and step are final.
    [[nodiscard]] bool Covers(int cell) const;
    // Agents holding the field (following it or waiting for it).
    [[nodiscard]] int users() const { return users_; }

    // Queries read nothing in a cell the field does not cover yet.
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

    static constexpr std::uint32_t BucketCount = DiagonalCost + 1;

    // Starts the build afresh from the goal.
    void Begin(const NavGrid& grid);
    // Settles at most `budget` cells, stopping early once `target` (a cell, or NavGrid::NoCell
    // for none) is covered; returns the cells settled.
    int Advance(const NavGrid& grid, int budget, int target);

    State state_ = State::Free;
    bool complete_ = false;
    int goal_ = NavGrid::NoCell;
    int users_ = 0;
    std::uint64_t lastUsed_ = 0;
    float unit_ = 0.0f;  // world units per cost unit
    // A cell's cost and step hold only if its mark is this build's: a new build starts without
    // clearing the grid.
    [[nodiscard]] std::uint32_t CostAt(int cell) const {
        return mark_[cell] == build_ ? cost_[cell] : Unreachable;
    }
    std::vector<std::uint32_t> cost_;
    std::vector<std::uint8_t> step_;
    std::vector<std::uint32_t> mark_;
    std::uint32_t build_ = 0;

    // the build (Dial's algorithm: a ring of buckets by cost); every cell costing at most
    // `current_` is final
    std::uint32_t current_ = 0;
    std::size_t pending_ = 0;
    std::array<std::vector<std::int32_t>, BucketCount> buckets_;
};

// Flow fields by goal cell, shared by every agent heading there. A new goal queues a build. Builds
// either run whole, oldest first, within a budget of settled cells (`RunBuilds`, resuming where
// the last budget stopped), or only as far as the cells their holders stand on (`Settle`), and
// are carried further when someone farther out needs them. Fields nobody holds stay cached,
// whole or not, for reuse and are evicted least recently used first; their storage is recycled,
// so steady use allocates nothing.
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

    // Builds queued fields whole, settling at most `cellBudget` cells (>= 1); returns the cells
    // settled.
    int RunBuilds(int cellBudget);
    // Makes the field ready and settles it until it covers `cell`, at most `cellBudget` cells
    // (>= 0; a queued field is not started without room); returns the cells settled.
    int Settle(Id id, int cell, int cellBudget);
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
    [[nodiscard]] std::uint64_t BuildsStarted() const { return buildsStarted_; }
    [[nodiscard]] std::uint64_t BuildsCompleted() const { return buildsCompleted_; }
    [[nodiscard]] std::uint64_t CellsSettled() const { return cellsSettled_; }

private:
    void Sync();
    void Finish(FlowField& field);
    void Unqueue(Id id);
    [[nodiscard]] Id TakeSlot();

    const NavGrid& grid_;
    std::uint32_t gridVersion_ = 0;
    int capacity_ = DefaultCapacity;
    std::vector<std::unique_ptr<FlowField>> fields_;
    std::vector<Id> queue_;
    std::uint64_t clock_ = 0;
    std::uint64_t buildsStarted_ = 0;
    std::uint64_t buildsCompleted_ = 0;
    std::uint64_t cellsSettled_ = 0;
    Id building_ = None;  // the whole build RunBuilds is on
};

}  // namespace platform
