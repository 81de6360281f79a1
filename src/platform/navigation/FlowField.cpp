/*
 * Builds and shares tables that lead from each reachable grid cell to a goal cell. Acquire finds
 * or queues a field for a goal, RunBuilds works through the queue with Begin, Advance and Finish,
 * and the queries answer once a field is Ready. One build is in progress at a time; its frontier
 * lives in the cache's buckets, so Advance can stop at the budget and carry on in a later call.
 * Acquire and RunBuilds first compare grid versions, and a changed grid sends held fields back to
 * the queue under the same ids.
 */
#include "platform/navigation/FlowField.h"

#include <algorithm>
#include <limits>

namespace platform {

// A field still queued or building answers Unreachable too, so only ready() tells "not yet" from
// "no way".
std::uint32_t FlowField::Cost(int cell) const {
    if (state_ != State::Ready || cell < 0 || cell >= static_cast<int>(cost_.size())) {
        return Unreachable;
    }
    return cost_[cell];
}

float FlowField::Distance(int cell) const {
    const std::uint32_t cost = Cost(cell);
    return cost == Unreachable ? std::numeric_limits<float>::infinity()
                               : static_cast<float>(cost) * unit_;
}

std::uint8_t FlowField::Step(int cell) const {
    if (state_ != State::Ready || cell < 0 || cell >= static_cast<int>(step_.size())) {
        return NoStep;
    }
    return step_[cell];
}

FlowFieldCache::FlowFieldCache(const NavGrid& grid) : grid_(grid), gridVersion_(grid.version()) {}

void FlowFieldCache::Sync() {
    if (gridVersion_ != grid_.version()) {
        Invalidate();
    }
}

// Held fields keep their id and goal, so agents need not acquire them again, but they read as
// unreachable until rebuilt. A half-done build is simply abandoned; Begin resets the buckets and
// counters.
void FlowFieldCache::Invalidate() {
    gridVersion_ = grid_.version();
    building_ = None;
    queue_.clear();
    for (std::size_t id = 0; id < fields_.size(); ++id) {
        FlowField& field = *fields_[id];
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
        if (field.state_ != FlowField::State::Free && field.goal_ == goalCell) {
            return static_cast<Id>(id);
        }
    }
    return None;
}

// Below capacity a free slot or a new one is used; at capacity the unheld field with the smallest
// lastUsed_ is recycled. If all are held, the cache grows past its capacity: with 32 kept and
// held, a 33rd is still added.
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
        // An unheld field that is not Free is Ready, since Release frees unfinished ones, so a
        // recycled id is not still waiting in the queue.
        if (field.users_ == 0 && (oldest == None || field.lastUsed_ < fields_[oldest]->lastUsed_)) {
            oldest = static_cast<Id>(id);
        }
    }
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

// An id out of range or a field without users is ignored, so the count cannot fall below 0.
void FlowFieldCache::Release(Id id) {
    if (id < 0 || id >= static_cast<Id>(fields_.size())) {
        return;
    }
    FlowField& field = *fields_[id];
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
    if (building_ == id) {
        building_ = None;
        return;
    }
    queue_.erase(std::remove(queue_.begin(), queue_.end(), id), queue_.end());
}

void FlowFieldCache::SetCapacity(int fields) {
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
    // A field may finish early and leave budget for the next in the queue. With an unwalkable goal
    // nothing is pending, so the field finishes at once with every cell unreachable.
    while (settled < budget) {
        if (building_ == None) {
            if (queue_.empty()) {
                break;
            }
            const Id next = queue_.front();
            queue_.erase(queue_.begin());
            Begin(next);
        }
        settled += Advance(budget - settled);
        if (pending_ == 0) {
            Finish();
        }
    }
    cellsSettled_ += static_cast<std::uint64_t>(settled);
    return settled;
}

void FlowFieldCache::Begin(Id id) {
    FlowField& field = *fields_[id];
    const std::size_t n = static_cast<std::size_t>(std::max(0, grid_.cellCount()));
    field.state_ = FlowField::State::Building;
    // With cells 1 unit wide a cost unit is 1/70, so a diagonal step of 99 measures about 1.414.
    field.unit_ = grid_.cellSize() / static_cast<float>(FlowField::StraightCost);
    field.cost_.assign(n, FlowField::Unreachable);
    field.step_.assign(n, FlowField::NoStep);
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
    building_ = id;
    current_ = 0;
    pending_ = 0;
    // An unwalkable goal (the grid changed under it) is reached from nowhere.
    if (grid_.IsWalkable(field.goal_)) {
        field.cost_[field.goal_] = 0;
        buckets_[0].push_back(field.goal_);
        pending_ = 1;
    }
}

// Searches outwards from the goal in order of rising cost. Stale entries popped along the way do
// not count towards the budget.
int FlowFieldCache::Advance(int budget) {
    FlowField& field = *fields_[building_];
    const std::uint8_t* moves = grid_.MoveMasks().data();
    std::uint32_t* cost = field.cost_.data();
    std::uint8_t* step = field.step_.data();
    const int width = grid_.width();
    std::array<int, NavGrid::Directions> offset{};
    for (int d = 0; d < NavGrid::Directions; ++d) {
        offset[d] = NavGrid::DirX[d] + NavGrid::DirZ[d] * width;
    }
    int settled = 0;
    while (pending_ > 0 && settled < budget) {
        // No step costs more than 99, so queued costs lie between current_ and current_ + 99, and
        // 100 buckets never mix two costs: from 70, a diagonal reaches 169, which is bucket 69.
        auto& bucket = buckets_[current_ % BucketCount];
        if (bucket.empty()) {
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
            const std::uint32_t reach =
                current_ + ((d & 1) != 0 ? FlowField::DiagonalCost : FlowField::StraightCost);
            if (reach < cost[next]) {
                cost[next] = reach;
                // The agent walks against the search, so the opposite direction is stored: d = 1
                // becomes 5, d = 6 becomes 2.
                step[next] = static_cast<std::uint8_t>((d + 4) & 7);
                buckets_[reach % BucketCount].push_back(next);
                ++pending_;
            }
        }
    }
    return settled;
}

void FlowFieldCache::Finish() {
    if (building_ == None) {
        return;
    }
    fields_[building_]->state_ = FlowField::State::Ready;
    building_ = None;
    ++buildsCompleted_;
}

}  // namespace platform
