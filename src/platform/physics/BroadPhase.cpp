/*
 * Sorts boxes by id into a uniform grid on the x/z plane, so that a box or ray query looks only at
 * the cells it covers or passes. Filing puts a copy of the box into every cell it spans, and boxes
 * too wide or too far out go to one list that each query scans as well. The grid grows to cover
 * new boxes, which empties it and files its contents again. Watches lie in the same cells: filing,
 * moving or removing an entry marks those whose cells it covers, and the mark stays until Rearm.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// An entry covering more cells than this goes to the list every query looks at.
constexpr long long MaxCellsPerEntry = 1024;
// Cells of slack added on each side when the grid grows.
constexpr int GrowMargin = 8;
// Box edges beyond this are not turned into cell numbers; the entry becomes a large one instead.
constexpr float CoordinateLimit = 1e7f;

// Height is left out because the grid spans only x and z.
bool FiniteBox(const Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.z) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.z);
}
}  // namespace

// A cell size of zero, below zero or NaN fails the comparison and becomes 4. The inverse reads
// cellSize_, so cellSize_ has to stay declared before it in the class.
BroadPhase::BroadPhase(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 4.0f), inverseCellSize_(1.0f / cellSize_) {}

int BroadPhase::CellOf(float coordinate) const {
    // floor() without the library call; coordinates are within CoordinateLimit here.
    const float scaled = coordinate * inverseCellSize_;
    // The cast cuts towards zero, which is one too high for negative fractions. With cells of 4,
    // -1 scales to -0.25 and is cut to 0, then lowered to -1; -4 scales to exactly -1 and stays.
    const int truncated = static_cast<int>(scaled);
    return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0);
}

// Both ends of the range are inclusive: with cells of 4, a box from 3 to 8 along x covers cells 0
// to 2. When a coordinate is unusable the range comes back empty, so callers must look at `large`
// first.
BroadPhase::Range BroadPhase::RangeOf(const Aabb& box, bool& large) const {
    large = false;
    const float values[4] = {box.min.x, box.min.z, box.max.x, box.max.z};
    for (float v : values) {
        if (!std::isfinite(v) || std::abs(v) > CoordinateLimit) {
            large = true;
            return {};
        }
    }
    const Range r{CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
    const long long cells =
        static_cast<long long>(r.x1 - r.x0 + 1) * static_cast<long long>(r.z1 - r.z0 + 1);
    // A span of 32 x 32 cells is 1024 and still goes into the grid; 33 x 32 is 1056 and does not.
    large = cells > MaxCellsPerEntry;
    return r;
}

// Before the first Grow the width is 0 and nothing is covered. CellAt does not check its
// arguments, so this test guards the ranges that get filed.
bool BroadPhase::Covers(const Range& range) const {
    return width_ > 0 && range.x0 >= originX_ && range.z0 >= originZ_ &&
           range.x1 < originX_ + width_ && range.z1 < originZ_ + depth_;
}

// Makes the grid span its old extent and the new range plus the margin, so it never shrinks and
// ranges already filed stay covered. A first entry in cell (0, 0) alone gives cells -8 to 8 on
// both axes, 17 x 17. On failure nothing has been changed yet.
bool BroadPhase::Grow(const Range& range, int filing) {
    int x0 = range.x0 - GrowMargin;
    int z0 = range.z0 - GrowMargin;
    int x1 = range.x1 + GrowMargin;
    int z1 = range.z1 + GrowMargin;
    if (width_ > 0) {
        x0 = std::min(x0, originX_);
        z0 = std::min(z0, originZ_);
        x1 = std::max(x1, originX_ + width_ - 1);
        z1 = std::max(z1, originZ_ + depth_ - 1);
    }
    const long long cells =
        static_cast<long long>(x1 - x0 + 1) * static_cast<long long>(z1 - z0 + 1);
    if (cells > MaxGridCells) {
        return false;
    }
    originX_ = x0;
    originZ_ = z0;
    width_ = x1 - x0 + 1;
    depth_ = z1 - z0 + 1;
    // This drops all slots and watch lists, and the old cell order no longer holds, so everything
    // kept in cells is filed again below. Large entries and large watches live in their own lists
    // and are left as they are.
    cells_.assign(static_cast<std::size_t>(cells), {});
    for (std::size_t id = 0; id < entries_.size(); ++id) {
        const Entry& e = entries_[id];
        // The entry being filed is already marked used and has its new range, but File places it
        // itself afterwards; placing it here too would leave it in its cells twice.
        if (e.used && !e.large && static_cast<int>(id) != filing) {
            Place(static_cast<int>(id));
        }
    }
    for (std::size_t w = 0; w < watches_.size(); ++w) {
        if (watches_[w].used && !watches_[w].large) {
            FileWatch(static_cast<int>(w));
        }
    }
    return true;
}

// Links both ways: `where[k]` holds the entry's position in the slot list of its k-th cell, and
// the slot holds the id and k to find that record again. Cells count row by row, so in a range 3
// wide the second cell of the second row has k = 1 * 3 + 1 = 4. The grid must cover the range.
void BroadPhase::Place(int id) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    const int width = e.range.x1 - e.range.x0 + 1;
    e.where.resize(static_cast<std::size_t>(width * (e.range.z1 - e.range.z0 + 1)));
    for (int z = e.range.z0; z <= e.range.z1; ++z) {
        for (int x = e.range.x0; x <= e.range.x1; ++x) {
            const int k = (z - e.range.z0) * width + (x - e.range.x0);
            std::vector<Slot>& slots = CellAt(x, z).slots;
            e.where[static_cast<std::size_t>(k)] = static_cast<int>(slots.size());
            slots.push_back({e.box, id, k});
        }
    }
}

BroadPhase::Cell& BroadPhase::CellAt(int x, int z) {
    const std::size_t index =
        static_cast<std::size_t>(z - originZ_) * static_cast<std::size_t>(width_) +
        static_cast<std::size_t>(x - originX_);
    return cells_[index];
}

// Watches are touched only after a possible Grow, when the cells have their final layout. If the
// grid cannot grow far enough, the entry becomes large.
void BroadPhase::File(int id) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    bool large = false;
    e.range = RangeOf(e.box, large);
    if (!large && !Covers(e.range) && !Grow(e.range, id)) {
        large = true;
    }
    e.large = large;
    TouchRange(e.range, large);
    if (large) {
        large_.push_back({e.box, id, 0});
        return;
    }
    Place(id);
}

// Works from the range and positions stored at filing, so it must run before File overwrites them.
void BroadPhase::Unfile(int id) {
    const Entry& e = entries_[static_cast<std::size_t>(id)];
    TouchRange(e.range, e.large);
    if (e.large) {
        // Keep the list in insertion order: large entries are few.
        large_.erase(std::remove_if(large_.begin(), large_.end(),
                                    [id](const Slot& s) { return s.id == id; }),
                     large_.end());
        return;
    }
    const int width = e.range.x1 - e.range.x0 + 1;
    for (int z = e.range.z0; z <= e.range.z1; ++z) {
        for (int x = e.range.x0; x <= e.range.x1; ++x) {
            std::vector<Slot>& slots = CellAt(x, z).slots;
            const int k = (z - e.range.z0) * width + (x - e.range.x0);
            const auto at = static_cast<std::size_t>(e.where[static_cast<std::size_t>(k)]);
            // The last slot fills the gap, and its owner's record is corrected to match. Removing
            // A from [A, B, C] leaves [C, B], with C's position changed from 2 to 0. This makes
            // removal independent of how full the cell is, but slot order is not kept.
            const Slot moved = slots.back();
            slots[at] = moved;
            entries_[static_cast<std::size_t>(moved.id)].where[static_cast<std::size_t>(moved.k)] =
                static_cast<int>(at);
            slots.pop_back();
        }
    }
}

// Ids index the entry table directly, so its size follows the highest id: id 100 alone makes 101
// entries. An id in use is updated instead, and a negative one is ignored.
void BroadPhase::Insert(int id, const Aabb& box) {
    if (id < 0) {
        return;
    }
    if (static_cast<std::size_t>(id) >= entries_.size()) {
        entries_.resize(static_cast<std::size_t>(id) + 1);
    }
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.used) {
        Update(id, box);
        return;
    }
    e.used = true;
    e.box = box;
    ++count_;
    File(id);
}

void BroadPhase::Update(int id, const Aabb& box) {
    if (!Contains(id)) {
        Insert(id, box);
        return;
    }
    Entry& e = entries_[static_cast<std::size_t>(id)];
    bool large = false;
    const Range range = RangeOf(box, large);
    e.box = box;
    // An entry that is large only because Grow failed differs from what RangeOf says here, so each
    // update files it anew and tries the grid again.
    if (large != e.large || (!large && !(range == e.range))) {
        Unfile(id);
        File(id);
        return;
    }
    // Same cells: refresh the copies in place.
    TouchRange(range, large);
    if (large) {
        for (Slot& s : large_) {
            if (s.id == id) {
                s.box = box;
            }
        }
        return;
    }
    // The range is unchanged, so the positions stored in `where` still point at this entry's
    // slots.
    const int width = range.x1 - range.x0 + 1;
    for (int z = range.z0; z <= range.z1; ++z) {
        for (int x = range.x0; x <= range.x1; ++x) {
            const int k = (z - range.z0) * width + (x - range.x0);
            CellAt(x, z).slots[static_cast<std::size_t>(e.where[static_cast<std::size_t>(k)])].box =
                box;
        }
    }
}

void BroadPhase::Remove(int id) {
    if (!Contains(id)) {
        return;
    }
    // Must come before the reset, which wipes the range and positions it reads.
    Unfile(id);
    entries_[static_cast<std::size_t>(id)] = Entry{};
    --count_;
}

// ---------------------------------------------------------------------------------------------
// watches

int BroadPhase::AddWatch(const Aabb& area) {
    int watch = 0;
    // Numbers given back by RemoveWatch are used again, so a caller must drop a watch number once
    // it has removed it.
    if (!freeWatches_.empty()) {
        watch = freeWatches_.back();
        freeWatches_.pop_back();
    } else {
        watch = static_cast<int>(watches_.size());
        watches_.emplace_back();
    }
    Watch& w = watches_[static_cast<std::size_t>(watch)];
    w = Watch{};
    w.used = true;
    bool large = false;
    // A watch does not make the grid grow. One added while the grid is still empty is therefore
    // large, and stays so even when the grid later covers its area.
    w.range = RangeOf(area, large);
    // Beyond the grid or wider than an entry may be: every change touches it.
    w.large = large || !Covers(w.range);
    FileWatch(watch);
    return watch;
}

void BroadPhase::RemoveWatch(int watch) {
    if (watch < 0 || static_cast<std::size_t>(watch) >= watches_.size() ||
        !watches_[static_cast<std::size_t>(watch)].used) {
        return;
    }
    UnfileWatch(watch);
    watches_[static_cast<std::size_t>(watch)] = Watch{};
    freeWatches_.push_back(watch);
}

// Reading does not clear the mark. The number is not checked here or in Rearm, so it must come
// from AddWatch.
bool BroadPhase::Touched(int watch) const {
    return watches_[static_cast<std::size_t>(watch)].touched;
}

void BroadPhase::Rearm(int watch) {
    watches_[static_cast<std::size_t>(watch)].touched = false;
}

// Marks the watches around an entry as if it had changed, without altering its box.
void BroadPhase::Touch(int id) {
    if (Contains(id)) {
        const Entry& e = entries_[static_cast<std::size_t>(id)];
        TouchRange(e.range, e.large);
    }
}

void BroadPhase::FileWatch(int watch) {
    const Watch& w = watches_[static_cast<std::size_t>(watch)];
    if (w.large) {
        largeWatches_.push_back(watch);
        return;
    }
    for (int z = w.range.z0; z <= w.range.z1; ++z) {
        for (int x = w.range.x0; x <= w.range.x1; ++x) {
            CellAt(x, z).watches.push_back(watch);
        }
    }
}

// The order of watches in a cell carries no meaning, so the last one can fill the gap.
void BroadPhase::UnfileWatch(int watch) {
    const Watch& w = watches_[static_cast<std::size_t>(watch)];
    if (w.large) {
        std::erase(largeWatches_, watch);
        return;
    }
    for (int z = w.range.z0; z <= w.range.z1; ++z) {
        for (int x = w.range.x0; x <= w.range.x1; ++x) {
            std::vector<int>& list = CellAt(x, z).watches;
            const auto it = std::find(list.begin(), list.end(), watch);
            if (it != list.end()) {
                *it = list.back();
                list.pop_back();
            }
        }
    }
}

void BroadPhase::TouchCell(const Cell& cell) {
    for (const int watch : cell.watches) {
        watches_[static_cast<std::size_t>(watch)].touched = true;
    }
}

// Works by cells, not by exact boxes, so a watch may be marked without a real overlap: with cells
// of 4, a change at 2 to 3 marks a watch over 0 to 1. Large watches are marked by every change,
// and a large entry marks every watch in use.
void BroadPhase::TouchRange(const Range& range, bool large) {
    for (const int watch : largeWatches_) {
        watches_[static_cast<std::size_t>(watch)].touched = true;
    }
    if (large) {
        for (Watch& w : watches_) {
            w.touched = w.touched || w.used;
        }
        return;
    }
    if (!Covers(range)) {
        return;  // not filed in the grid (yet): no cell of it holds a watch
    }
    for (int z = range.z0; z <= range.z1; ++z) {
        for (int x = range.x0; x <= range.x1; ++x) {
            TouchCell(CellAt(x, z));
        }
    }
}

bool BroadPhase::Contains(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < entries_.size() &&
           entries_[static_cast<std::size_t>(id)].used;
}

// A new stamp makes all entries unvisited without clearing them. When the counter wraps to 0, old
// stamps are wiped so that none can match a reused number, and counting restarts at 1.
std::uint32_t BroadPhase::NextStamp() {
    if (++stamp_ == 0) {
        for (Entry& e : entries_) {
            e.stamp = 0;
        }
        stamp_ = 1;
    }
    return stamp_;
}

bool BroadPhase::Visit(int id, std::uint32_t stamp) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.stamp == stamp) {
        return false;
    }
    e.stamp = stamp;
    return true;
}

// Adds to `out` without clearing it. A box with a non-finite x or z is tested against the large
// entries only.
void BroadPhase::Query(const Aabb& box, std::vector<int>& out) {
    for (const Slot& s : large_) {
        if (s.box.Overlaps(box)) {
            out.push_back(s.id);
        }
    }
    if (width_ == 0 || !FiniteBox(box)) {
        return;
    }
    // Clamped before the division so that a huge query cannot overflow the cell coordinates.
    const float lowX = static_cast<float>(originX_) * cellSize_;
    const float lowZ = static_cast<float>(originZ_) * cellSize_;
    // The high edge belongs to the cell after the last one, hence the cut below. With 10 cells of
    // 4 from 0, a query wholly beyond 40 gets x0 = 10 and x1 = 9, and the loop does not run.
    const float highX = static_cast<float>(originX_ + width_) * cellSize_;
    const float highZ = static_cast<float>(originZ_ + depth_) * cellSize_;
    const int x0 = std::max(CellOf(std::clamp(box.min.x, lowX, highX)), originX_);
    const int z0 = std::max(CellOf(std::clamp(box.min.z, lowZ, highZ)), originZ_);
    const int x1 = std::min(CellOf(std::clamp(box.max.x, lowX, highX)), originX_ + width_ - 1);
    const int z1 = std::min(CellOf(std::clamp(box.max.z, lowZ, highZ)), originZ_ + depth_ - 1);
    // Along an axis with a single cell no entry can turn up twice, so the corner test is skipped
    // there. Otherwise, for a query over cells 0 to 3, an entry in cells 1 to 2 is reported from
    // cell 1, and one starting left of the query from cell 0.
    const bool oneColumn = x0 == x1;
    const bool oneRow = z0 == z1;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (const Slot& s : CellAt(x, z).slots) {
                if (!s.box.Overlaps(box)) {
                    continue;
                }
                // An entry in several cells is reported by the one cell that holds the low
                // corner of its overlap with the query, so once.
                if ((oneColumn || std::max(CellOf(std::max(box.min.x, s.box.min.x)), x0) == x) &&
                    (oneRow || std::max(CellOf(std::max(box.min.z, s.box.min.z)), z0) == z)) {
                    out.push_back(s.id);
                }
            }
        }
    }
}

// Adds each entry whose box, widened by `margin`, is hit. Distances count in lengths of
// `direction`. Neighbourhoods of successive cells overlap, so stamps keep an entry from being
// tested twice.
void BroadPhase::QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                          float margin, std::vector<int>& out) {
    const std::uint32_t stamp = NextStamp();
    const auto consider = [&](const Slot& s) {
        float enter = 0.0f;
        if (Visit(s.id, stamp) &&
            RayHitsAabb(s.box.Expanded(margin), origin, direction, maxDistance, enter)) {
            out.push_back(s.id);
        }
    };
    for (const Slot& s : large_) {
        consider(s);
    }
    if (width_ == 0) {
        return;
    }
    // Clip the ray to the grid's extent on the ground plane, widened by the margin.
    const float lo[2] = {static_cast<float>(originX_) * cellSize_ - margin,
                         static_cast<float>(originZ_) * cellSize_ - margin};
    const float hi[2] = {static_cast<float>(originX_ + width_) * cellSize_ + margin,
                         static_cast<float>(originZ_ + depth_) * cellSize_ + margin};
    const float o[2] = {origin.x, origin.z};
    const float d[2] = {direction.x, direction.z};
    float t0 = 0.0f;
    float t1 = maxDistance;
    for (int i = 0; i < 2; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) {
                return;
            }
            continue;
        }
        // Distances at which the ray meets the two sides; a negative direction meets the high side
        // first, hence the swap. For sides 0 and 40, an origin of -10 and direction 1 they are 10
        // and 50, so the walk starts no earlier than 10.
        float a = (lo[i] - o[i]) / d[i];
        float b = (hi[i] - o[i]) / d[i];
        if (a > b) {
            std::swap(a, b);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1) {
        return;
    }
    // Boxes widened by the margin reach into neighbouring cells: look that far around.
    const int reach = static_cast<int>(std::ceil(margin * inverseCellSize_));
    // With cells of 4, a margin of 0 looks at the cell alone, 1 at one ring around it and 5 at
    // two.
    const auto visitCell = [&](int cx, int cz) {
        for (int z = std::max(cz - reach, originZ_);
             z <= std::min(cz + reach, originZ_ + depth_ - 1); ++z) {
            for (int x = std::max(cx - reach, originX_);
                 x <= std::min(cx + reach, originX_ + width_ - 1); ++x) {
                for (const Slot& s : CellAt(x, z).slots) {
                    consider(s);
                }
            }
        }
    };
    // Walk the cells the ray crosses, in order.
    const Vec3 start = origin + direction * t0;
    // The clipped start can lie up to the margin outside the grid, so it is moved to the nearest
    // edge cell.
    int cx = std::clamp(CellOf(start.x), originX_, originX_ + width_ - 1);
    int cz = std::clamp(CellOf(start.z), originZ_, originZ_ + depth_ - 1);
    const float inf = std::numeric_limits<float>::infinity();
    const int stepX = direction.x > 0.0f ? 1 : -1;
    const int stepZ = direction.z > 0.0f ? 1 : -1;
    // Distance along the ray to the border where it leaves `cell` on one axis. With cells of 4,
    // going up from 9 in cell 2 the border is 12, going down it is 8. A ray parallel to the axis
    // border never reaches it, hence infinity.
    const auto boundary = [&](int cell, int step, float from, float dir) {
        if (std::abs(dir) < 1e-12f) {
            return inf;
        }
        const float edge = static_cast<float>(step > 0 ? cell + 1 : cell) * cellSize_;
        return t0 + (edge - from) / dir;
    };
    float nextX = boundary(cx, stepX, start.x, direction.x);
    float nextZ = boundary(cz, stepZ, start.z, direction.z);
    // Distance between two borders on the same axis: cells of 4 and a direction of 0.5 give 8.
    const float deltaX = std::abs(direction.x) < 1e-12f ? inf : cellSize_ / std::abs(direction.x);
    const float deltaZ = std::abs(direction.z) < 1e-12f ? inf : cellSize_ / std::abs(direction.z);
    // Each axis only ever steps one way, so a walk inside the grid visits fewer cells than width
    // plus depth; the loop always ends.
    const int maxCells = width_ + depth_ + 2;
    for (int i = 0; i < maxCells; ++i) {
        visitCell(cx, cz);
        // The next border lies past the end of the ray, so the cell just visited was the last.
        if (std::min(nextX, nextZ) > t1) {
            break;
        }
        if (nextX < nextZ) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            nextZ += deltaZ;
        }
        // The end was clipped to the widened extent, so the walk can step off the grid before
        // reaching it.
        if (cx < originX_ || cz < originZ_ || cx >= originX_ + width_ || cz >= originZ_ + depth_) {
            break;
        }
    }
}

}  // namespace platform
