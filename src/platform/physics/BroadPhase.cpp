/*
 * Finds the boxes that a query box overlaps or a ray may hit, using a uniform grid over x and z.
 * File copies an entry's box and id into every cell it covers, or into one list scanned by every
 * query when the box is too wide, out of range or beyond what the grid may grow to. The range and
 * large flag recorded there are what Unfile later uses to find the copies, so both must stay
 * untouched in between. Query avoids duplicates by geometry, while QueryRay marks entries with a
 * stamp and so changes state.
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
// Larger coordinates go to the large list, which keeps the conversion to int in range: with cells
// of 4 units the limit gives cell 2500000.
constexpr float CoordinateLimit = 1e7f;

// Height is left out because the grid has no cells along y.
bool FiniteBox(const Aabb& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.z) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.z);
}
}  // namespace

// A size that is zero, negative or NaN becomes 4. The inverse reads cellSize_, so that member has
// to be declared before it.
BroadPhase::BroadPhase(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 4.0f), inverseCellSize_(1.0f / cellSize_) {}

int BroadPhase::CellOf(float coordinate) const {
    // floor() without the library call; coordinates are within CoordinateLimit here.
    const float scaled = coordinate * inverseCellSize_;
    const int truncated = static_cast<int>(scaled);
    // The cast rounds towards zero, which is one too high for negative fractions: -0.5 becomes 0
    // and is corrected to -1, while exactly -2 stays -2.
    return truncated - (scaled < static_cast<float>(truncated) ? 1 : 0);
}

// Both ends of the range are inclusive. After a non-finite or far-off coordinate the returned
// range means nothing, so callers look at large first.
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
    // A box over 32 x 32 cells, 1024 in all, still goes into the grid; 32 x 33 does not.
    large = cells > MaxCellsPerEntry;
    return r;
}

bool BroadPhase::Covers(const Range& range) const {
    return width_ > 0 && range.x0 >= originX_ && range.z0 >= originZ_ &&
           range.x1 < originX_ + width_ && range.z1 < originZ_ + depth_;
}

// Widens the grid to take in the range and files the entries again. A first box lying in a single
// cell gives a grid of 17 x 17 cells.
bool BroadPhase::Grow(const Range& range, int filing) {
    int x0 = range.x0 - GrowMargin;
    int z0 = range.z0 - GrowMargin;
    int x1 = range.x1 + GrowMargin;
    int z1 = range.z1 + GrowMargin;
    // The old extent is kept in the new one, so the grid never shrinks and ranges already filed
    // still fit.
    if (width_ > 0) {
        x0 = std::min(x0, originX_);
        z0 = std::min(z0, originZ_);
        x1 = std::max(x1, originX_ + width_ - 1);
        z1 = std::max(z1, originZ_ + depth_ - 1);
    }
    const long long cells =
        static_cast<long long>(x1 - x0 + 1) * static_cast<long long>(z1 - z0 + 1);
    // Refused before any member changes, so the present grid stays usable and File falls back to
    // the large list.
    if (cells > MaxGridCells) {
        return false;
    }
    originX_ = x0;
    originZ_ = z0;
    width_ = x1 - x0 + 1;
    depth_ = z1 - z0 + 1;
    // A new origin or width changes the index of a cell, so the contents are dropped and rebuilt.
    // Stored ranges remain valid because they are absolute cell coordinates.
    cells_.assign(static_cast<std::size_t>(cells), {});
    for (std::size_t id = 0; id < entries_.size(); ++id) {
        const Entry& e = entries_[id];
        // The entry being filed is already marked used. File adds its copies after this call, so
        // including it here would store them twice.
        if (e.used && !e.large && static_cast<int>(id) != filing) {
            for (int z = e.range.z0; z <= e.range.z1; ++z) {
                for (int x = e.range.x0; x <= e.range.x1; ++x) {
                    CellAt(x, z).push_back({e.box, static_cast<int>(id)});
                }
            }
        }
    }
    return true;
}

std::vector<BroadPhase::Slot>& BroadPhase::CellAt(int x, int z) {
    // Rows along x, one after another. There is no bounds check: callers keep x and z inside the
    // grid. With origin (-8, -8) and width 17, cell (0, 0) is at 8 * 17 + 8 = 144.
    const std::size_t index =
        static_cast<std::size_t>(z - originZ_) * static_cast<std::size_t>(width_) +
        static_cast<std::size_t>(x - originX_);
    return cells_[index];
}

void BroadPhase::File(int id) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    bool large = false;
    e.range = RangeOf(e.box, large);
    // Growing is tried only for a range that fits the cell limit but lies partly outside the grid.
    if (!large && !Covers(e.range) && !Grow(e.range, id)) {
        large = true;
    }
    e.large = large;
    if (large) {
        large_.push_back({e.box, id});
        return;
    }
    for (int z = e.range.z0; z <= e.range.z1; ++z) {
        for (int x = e.range.x0; x <= e.range.x1; ++x) {
            CellAt(x, z).push_back({e.box, id});
        }
    }
}

void BroadPhase::Unfile(int id) {
    const Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.large) {
        // Keep the list in insertion order: large entries are few.
        large_.erase(std::remove_if(large_.begin(), large_.end(),
                                    [id](const Slot& s) { return s.id == id; }),
                     large_.end());
        return;
    }
    for (int z = e.range.z0; z <= e.range.z1; ++z) {
        for (int x = e.range.x0; x <= e.range.x1; ++x) {
            std::vector<Slot>& cell = CellAt(x, z);
            const auto it =
                std::find_if(cell.begin(), cell.end(), [id](const Slot& s) { return s.id == id; });
            // The last copy fills the gap, so nothing is shifted and the order within a cell is
            // not kept.
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
            }
        }
    }
}

void BroadPhase::Insert(int id, const Aabb& box) {
    if (id < 0) {
        return;
    }
    // The id is the index itself, so one high id makes the vector that long.
    if (static_cast<std::size_t>(id) >= entries_.size()) {
        entries_.resize(static_cast<std::size_t>(id) + 1);
    }
    Entry& e = entries_[static_cast<std::size_t>(id)];
    // Insert on a used id updates it and Update on an unknown id inserts it. The conditions are
    // opposite, so the two cannot call each other endlessly.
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
    // Set before refiling because File reads the box from the entry. Unfile needs only the old
    // range and flag.
    e.box = box;
    // An entry that is large only because Grow refused it differs here on each update that fits
    // the cell limit, so it is refiled and growth is tried again.
    if (large != e.large || (!large && !(range == e.range))) {
        Unfile(id);
        File(id);
        return;
    }
    // Same cells: refresh the copies in place.
    const auto refresh = [&](std::vector<Slot>& list) {
        for (Slot& s : list) {
            if (s.id == id) {
                s.box = box;
                return;
            }
        }
    };
    if (large) {
        refresh(large_);
        return;
    }
    for (int z = range.z0; z <= range.z1; ++z) {
        for (int x = range.x0; x <= range.x1; ++x) {
            refresh(CellAt(x, z));
        }
    }
}

void BroadPhase::Remove(int id) {
    if (!Contains(id)) {
        return;
    }
    Unfile(id);
    // The element is reset but not erased, since erasing would shift the ids behind it.
    entries_[static_cast<std::size_t>(id)] = Entry{};
    --count_;
}

bool BroadPhase::Contains(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < entries_.size() &&
           entries_[static_cast<std::size_t>(id)].used;
}

std::uint32_t BroadPhase::NextStamp() {
    // On wrap-around all marks are cleared, otherwise an old mark could equal a new stamp. Zero is
    // never handed out, so a cleared entry counts as unseen.
    if (++stamp_ == 0) {
        for (Entry& e : entries_) {
            e.stamp = 0;
        }
        stamp_ = 1;
    }
    return stamp_;
}

// True only on the first call for an entry under a given stamp.
bool BroadPhase::Visit(int id, std::uint32_t stamp) {
    Entry& e = entries_[static_cast<std::size_t>(id)];
    if (e.stamp == stamp) {
        return false;
    }
    e.stamp = stamp;
    return true;
}

// Appends to out without clearing it. A query box that is not finite in x and z is compared with
// the large list alone.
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
    const float highX = static_cast<float>(originX_ + width_) * cellSize_;
    const float highZ = static_cast<float>(originZ_ + depth_) * cellSize_;
    const int x0 = std::max(CellOf(std::clamp(box.min.x, lowX, highX)), originX_);
    const int z0 = std::max(CellOf(std::clamp(box.min.z, lowZ, highZ)), originZ_);
    // Clamping to the high edge can give the cell just past the grid, which the min brings back. A
    // query wholly outside lands on border cells, where the overlap test rejects the boxes.
    const int x1 = std::min(CellOf(std::clamp(box.max.x, lowX, highX)), originX_ + width_ - 1);
    const int z1 = std::min(CellOf(std::clamp(box.max.z, lowZ, highZ)), originZ_ + depth_ - 1);
    // With a single column or row no box can repeat along that axis, so the corner test is
    // skipped.
    const bool oneColumn = x0 == x1;
    const bool oneRow = z0 == z1;
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            for (const Slot& s : CellAt(x, z)) {
                if (!s.box.Overlaps(box)) {
                    continue;
                }
                // An entry in several cells is reported by the one cell that holds the low
                // corner of its overlap with the query, so once.
                if ((oneColumn || std::max(CellOf(std::max(box.min.x, s.box.min.x)), x0) == x) &&
                    (oneRow || std::max(CellOf(std::max(box.min.z, s.box.min.z)), z0) == z)) {
                    // For a query over columns 2 to 5 and a box over 1 to 3, the greater low edge
                    // lies in column 2. Column 2 reports the box and column 3 stays silent.
                    out.push_back(s.id);
                }
            }
        }
    }
}

// Appends candidates, large ones first and then in the order of the walk, not sorted by distance.
void BroadPhase::QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                          float margin, std::vector<int>& out) {
    const std::uint32_t stamp = NextStamp();
    const auto consider = [&](const Slot& s) {
        float enter = 0.0f;
        // Marked before the ray test, so a box that misses is not tested again from another cell.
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
    // The part of the ray over the grid, in multiples of direction. Starting at 0 drops whatever
    // lies behind the origin.
    float t0 = 0.0f;
    float t1 = maxDistance;
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to this pair of edges cannot be divided by d. It either stays between
        // them throughout or never enters.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) {
                return;
            }
            continue;
        }
        float a = (lo[i] - o[i]) / d[i];
        float b = (hi[i] - o[i]) / d[i];
        // Going backwards, the high edge is met first: from 50 with direction -1 and edges -32 and
        // 36, a = 82 and b = 14 trade places.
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
    // A margin of 5 with cells of 4 gives a reach of 2. Blocks around successive cells overlap,
    // and the stamp drops the repeats.
    const auto visitCell = [&](int cx, int cz) {
        for (int z = std::max(cz - reach, originZ_);
             z <= std::min(cz + reach, originZ_ + depth_ - 1); ++z) {
            for (int x = std::max(cx - reach, originX_);
                 x <= std::min(cx + reach, originX_ + width_ - 1); ++x) {
                for (const Slot& s : CellAt(x, z)) {
                    consider(s);
                }
            }
        }
    };
    // Walk the cells the ray crosses, in order.
    const Vec3 start = origin + direction * t0;
    // The start may lie in the margin outside the grid or be rounded across its edge, so it is
    // moved to a border cell.
    int cx = std::clamp(CellOf(start.x), originX_, originX_ + width_ - 1);
    int cz = std::clamp(CellOf(start.z), originZ_, originZ_ + depth_ - 1);
    const float inf = std::numeric_limits<float>::infinity();
    const int stepX = direction.x > 0.0f ? 1 : -1;
    const int stepZ = direction.z > 0.0f ? 1 : -1;
    const auto boundary = [&](int cell, int step, float from, float dir) {
        if (std::abs(dir) < 1e-12f) {
            // Without movement on this axis there is no crossing, so a finite one on the other
            // axis is taken first.
            return inf;
        }
        // The edge ahead: cell 3 of 4 units ends at 16 going up and at 12 going down. The result
        // includes t0 because from is already that far along the ray.
        const float edge = static_cast<float>(step > 0 ? cell + 1 : cell) * cellSize_;
        return t0 + (edge - from) / dir;
    };
    float nextX = boundary(cx, stepX, start.x, direction.x);
    float nextZ = boundary(cz, stepZ, start.z, direction.z);
    const float deltaX = std::abs(direction.x) < 1e-12f ? inf : cellSize_ / std::abs(direction.x);
    const float deltaZ = std::abs(direction.z) < 1e-12f ? inf : cellSize_ / std::abs(direction.z);
    // Each axis steps one way only, so a crossing needs fewer cells than this. The count also ends
    // the loop whatever rounding does.
    const int maxCells = width_ + depth_ + 2;
    for (int i = 0; i < maxCells; ++i) {
        visitCell(cx, cz);
        // The next edge lies past the clipped end, so this cell was the last.
        if (std::min(nextX, nextZ) > t1) {
            break;
        }
        // On a tie z steps first, so a ray through a corner passes by a side neighbour and not
        // diagonally.
        if (nextX < nextZ) {
            cx += stepX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            nextZ += deltaZ;
        }
        if (cx < originX_ || cz < originZ_ || cx >= originX_ + width_ || cz >= originZ_ + depth_) {
            break;
        }
    }
}

}  // namespace platform
