/*
 * Finds the way to a goal cell from the cells around it by spreading outwards from the goal, and
 * shares the results between users with the same goal. Acquire finds or queues a field and counts
 * its user, RunBuilds works through the queue within a budget of cells, and Settle pushes one
 * field on at once until a given cell is answered. Release gives the use back, after which a ready
 * field stays cached until its slot is needed. When the grid's version changes, fields in use are
 * queued to be built again under the same ids.
 */
#include "platform/navigation/FlowField.h"

#include <algorithm>
#include <limits>

namespace platform {

bool FlowField::Covers(int cell) const {
    if (state_ != State::Ready || cell < 0 || cell >= static_cast<int>(cost_.size())) {
        return false;
    }
    // Pushes from now on cost more than `current_`, so no cost at or below it can fall.
    return complete_ || CostAt(cell) <= current_;
}

std::uint32_t FlowField::Cost(int cell) const {
    return Covers(cell) ? CostAt(cell) : Unreachable;
}

float FlowField::Distance(int cell) const {
    const std::uint32_t cost = Cost(cell);
    // Costs are whole numbers and `unit_` turns them into world length: a cost of three straight
    // moves comes out as three cell sizes.
    return cost == Unreachable ? std::numeric_limits<float>::infinity()
                               : static_cast<float>(cost) * unit_;
}

std::uint8_t FlowField::Step(int cell) const {
    // `step_` is not cleared between builds, so without the mark a cell this build never reached
    // would give a direction left by an earlier one.
    return Covers(cell) && mark_[cell] == build_ ? step_[cell] : NoStep;
}

void FlowField::Begin(const NavGrid& grid) {
    const std::size_t n = static_cast<std::size_t>(std::max(0, grid.cellCount()));
    complete_ = false;
    unit_ = grid.cellSize() / static_cast<float>(StraightCost);
    // Raising the build number makes all old marks stale without touching the arrays. They are
    // refilled only when the grid's size changes or the number wraps to 0, where old marks could
    // match again.
    if (cost_.size() != n || ++build_ == 0) {
        cost_.assign(n, Unreachable);
        step_.assign(n, NoStep);
        mark_.assign(n, 0);
        build_ = 1;
    }
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
    current_ = 0;
    pending_ = 0;
    // An unwalkable goal (the grid changed under it) is reached from nowhere.
    if (grid.IsWalkable(goal_)) {
        cost_[goal_] = 0;
        step_[goal_] = NoStep;
        mark_[goal_] = build_;
        buckets_[0].push_back(goal_);
        pending_ = 1;
    }
}

// Settles cells in order of rising cost (Dijkstra's algorithm with buckets instead of a heap) and
// returns how many. It stops at the budget, when nothing is pending, or once the target's cost is
// final; the state stays in the field, so the next call carries on from there.
int FlowField::Advance(const NavGrid& grid, int budget, int target) {
    const std::uint8_t* moves = grid.MoveMasks().data();
    std::uint32_t* cost = cost_.data();
    std::uint8_t* step = step_.data();
    std::uint32_t* mark = mark_.data();
    const std::uint32_t build = build_;
    const int width = grid.width();
    std::array<int, NavGrid::Directions> offset{};
    for (int d = 0; d < NavGrid::Directions; ++d) {
        offset[d] = NavGrid::DirX[d] + NavGrid::DirZ[d] * width;
    }
    const bool targeted = target >= 0 && target < static_cast<int>(cost_.size());
    int settled = 0;
    while (pending_ > 0 && settled < budget) {
        if (targeted && mark[target] == build && cost[target] <= current_) {
            break;
        }
        // The buckets form a ring indexed by cost, so BucketCount must exceed the dearest single
        // move; otherwise a new entry would land in the bucket being emptied and be dropped as
        // outdated.
        auto& bucket = buckets_[current_ % BucketCount];
        if (bucket.empty()) {
            // Passing an empty bucket uses no budget. The loop still ends, as a pending entry lies
            // somewhere ahead in the ring.
            ++current_;
            continue;
        }
        const int cell = bucket.back();
        bucket.pop_back();
        --pending_;
        if (cost[cell] != current_) {
            continue;  // reached more cheaply since it was queued
        }
        ++settled;
        const unsigned mask = moves[cell];
        for (int d = 0; d < NavGrid::Directions; ++d) {
            if ((mask & (1u << d)) == 0) {
                continue;
            }
            const int next = cell + offset[d];
            // Odd directions are the diagonals.
            const std::uint32_t reach = current_ + ((d & 1) != 0 ? DiagonalCost : StraightCost);
            // The mark is tested first because an unmarked cell's cost belongs to an earlier build
            // and may be lower than `reach`.
            if (mark[next] != build || reach < cost[next]) {
                mark[next] = build;
                cost[next] = reach;
                // Stores the opposite direction, which leads back towards the goal: reached by d =
                // 1 gives 5, by d = 6 gives 10 & 7 = 2. This needs opposite directions to be four
                // apart in the tables, and moves to be open both ways.
                step[next] = static_cast<std::uint8_t>((d + 4) & 7);
                buckets_[reach % BucketCount].push_back(next);
                ++pending_;
            }
        }
    }
    return settled;
}

FlowFieldCache::FlowFieldCache(const NavGrid& grid) : grid_(grid), gridVersion_(grid.version()) {}

void FlowFieldCache::Sync() {
    if (gridVersion_ != grid_.version()) {
        Invalidate();
    }
}

void FlowFieldCache::Invalidate() {
    gridVersion_ = grid_.version();
    building_ = None;
    queue_.clear();
    for (std::size_t id = 0; id < fields_.size(); ++id) {
        FlowField& field = *fields_[id];
        // Holders keep their ids over a grid change, so their fields are rebuilt in place; unused
        // ones are not worth the work.
        if (field.users_ > 0) {
            field.state_ = FlowField::State::Queued;
            queue_.push_back(static_cast<Id>(id));
        } else {
            field.state_ = FlowField::State::Free;
            field.goal_ = NavGrid::NoCell;
        }
    }
}

FlowFieldCache::Id FlowFieldCache::Find(int goalCell) const {
    for (std::size_t id = 0; id < fields_.size(); ++id) {
        const FlowField& field = *fields_[id];
        // Queued and building fields match too, so a second user of a goal joins the build under
        // way.
        if (field.state_ != FlowField::State::Free && field.goal_ == goalCell) {
            return static_cast<Id>(id);
        }
    }
    return None;
}

FlowFieldCache::Id FlowFieldCache::TakeSlot() {
    Id freeSlot = None;
    Id oldest = None;
    int held = 0;
    for (std::size_t id = 0; id < fields_.size(); ++id) {
        const FlowField& field = *fields_[id];
        if (field.state_ == FlowField::State::Free) {
            if (freeSlot == None) {
                freeSlot = static_cast<Id>(id);
            }
            continue;
        }
        ++held;
        if (field.users_ == 0 && (oldest == None || field.lastUsed_ < fields_[oldest]->lastUsed_)) {
            oldest = static_cast<Id>(id);
        }
    }
    // At capacity the unused field touched longest ago is replaced. Such a field is Ready, since
    // Release frees unfinished ones, so it is in no queue. The capacity is soft: with a capacity
    // of 2 and both fields in use, a third is still made.
    if (held >= capacity_ && oldest != None) {
        return oldest;
    }
    if (freeSlot != None) {
        return freeSlot;
    }
    fields_.push_back(std::make_unique<FlowField>());
    return static_cast<Id>(fields_.size() - 1);
}

FlowFieldCache::Id FlowFieldCache::Acquire(int goalCell) {
    Sync();
    Id id = Find(goalCell);
    if (id == None) {
        id = TakeSlot();
        FlowField& field = *fields_[id];
        field.goal_ = goalCell;
        field.users_ = 0;
        field.state_ = FlowField::State::Queued;
        queue_.push_back(id);
    }
    FlowField& field = *fields_[id];
    ++field.users_;
    field.lastUsed_ = ++clock_;
    return id;
}

void FlowFieldCache::Release(Id id) {
    if (id < 0 || id >= static_cast<Id>(fields_.size())) {
        return;
    }
    FlowField& field = *fields_[id];
    // A release too many is ignored, so the count can't go below zero.
    if (field.users_ <= 0) {
        return;
    }
    field.lastUsed_ = ++clock_;
    if (--field.users_ > 0) {
        return;
    }
    // A build nobody waits for any more is dropped; a ready field stays cached.
    if (field.state_ == FlowField::State::Queued || field.state_ == FlowField::State::Building) {
        Unqueue(id);
        field.state_ = FlowField::State::Free;
        field.goal_ = NavGrid::NoCell;
    }
}

void FlowFieldCache::Unqueue(Id id) {
    // RunBuilds takes a field off the queue when it starts it, so the one being built is not in
    // there.
    if (building_ == id) {
        building_ = None;
        return;
    }
    queue_.erase(std::remove(queue_.begin(), queue_.end(), id), queue_.end());
}

void FlowFieldCache::SetCapacity(int fields) {
    // Lowering the capacity frees nothing by itself; TakeSlot heeds it when the next new goal
    // comes.
    capacity_ = std::max(1, fields);
}

int FlowFieldCache::FieldCount() const {
    int count = 0;
    for (const auto& field : fields_) {
        count += field->state_ != FlowField::State::Free ? 1 : 0;
    }
    return count;
}

int FlowFieldCache::RunBuilds(int cellBudget) {
    Sync();
    const int budget = std::max(1, cellBudget);
    int settled = 0;
    while (settled < budget) {
        if (building_ == None) {
            if (queue_.empty()) {
                break;
            }
            building_ = queue_.front();
            queue_.erase(queue_.begin());
            FlowField& field = *fields_[building_];
            field.state_ = FlowField::State::Building;
            field.Begin(grid_);
            ++buildsStarted_;
        }
        FlowField& field = *fields_[building_];
        settled += field.Advance(grid_, budget - settled, NavGrid::NoCell);
        // With work still pending, `building_` stays set and the next call resumes this field
        // before starting another. An unwalkable goal has nothing pending from the start and
        // finishes here at once.
        if (field.pending_ == 0) {
            building_ = None;
            Finish(field);
        }
    }
    cellsSettled_ += static_cast<std::uint64_t>(settled);
    return settled;
}

int FlowFieldCache::Settle(Id id, int cell, int cellBudget) {
    Sync();
    if (id < 0 || id >= static_cast<Id>(fields_.size())) {
        return 0;
    }
    FlowField& field = *fields_[id];
    switch (field.state_) {
        case FlowField::State::Free:
            return 0;
        case FlowField::State::Queued:
            if (cellBudget <= 0) {
                return 0;  // not started until there is room for it
            }
            Unqueue(id);
            field.Begin(grid_);
            ++buildsStarted_;
            break;
        case FlowField::State::Building:
            building_ = None;  // taken over, carried on from where it stands
            break;
        case FlowField::State::Ready:
            if (field.complete_) {
                return 0;
            }
            break;
    }
    // Ready even when only partly built: Covers then answers just for cells whose cost is final.
    // The field is now outside the queue, so RunBuilds won't finish it; further Settle calls carry
    // it on.
    field.state_ = FlowField::State::Ready;
    const int settled = field.Advance(grid_, std::max(0, cellBudget), cell);
    if (field.pending_ == 0) {
        Finish(field);
    }
    cellsSettled_ += static_cast<std::uint64_t>(settled);
    return settled;
}

void FlowFieldCache::Finish(FlowField& field) {
    field.state_ = FlowField::State::Ready;
    // From here on a cell without a cost is known to be unreachable, not merely not reached yet.
    field.complete_ = true;
    for (auto& bucket : field.buckets_) {
        bucket.clear();
    }
    ++buildsCompleted_;
}

}  // namespace platform
