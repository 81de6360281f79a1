/*
 * Turns static shapes into one byte per cell of a row-major grid and answers geometric questions
 * from it. Reset lays out an open grid and closes its rim; AddObstacle and MarkUnwalkable both go
 * through Block, which closes further cells and opens none. Each accepted edit ends in Touch,
 * which outdates the derived tables; the next query that needs them has Derive rebuild the step
 * masks, nearest cells and count together. The bounds must be set before shapes are added. Ground
 * points are Vec2, so y in this code is world z.
 */
#include "platform/navigation/NavGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {

// A grid larger than this is a unit mistake (metres given as centimetres), not a level.
constexpr long long MaxCells = 16LL * 1024 * 1024;

// An axis-aligned rectangle on the ground, with min <= max on both axes; the tests below rely on
// that order.
struct Rect {
    Vec2 min;
    Vec2 max;
};

// Takes the gap between the facing sides on each axis, 0 where the spans overlap, and joins the
// two by Pythagoras. Rectangles 3 apart on x and 4 apart on z are 5 apart; if their z spans
// overlap, only the 3 counts.
float RectDistance(const Rect& a, const Rect& b) {
    const float dx = std::max({0.0f, b.min.x - a.max.x, a.min.x - b.max.x});
    const float dz = std::max({0.0f, b.min.y - a.max.y, a.min.y - b.max.y});
    return std::sqrt(dx * dx + dz * dz);
}

// Strict comparisons make rectangles that merely share an edge count as apart, so an area ending
// exactly on a cell border leaves the next cell open.
bool RectsOverlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Gives 0 for a point inside the rectangle or on its edge, as no difference is positive there.
float PointRectDistance(const Vec2& p, const Rect& r) {
    const float dx = std::max({0.0f, r.min.x - p.x, p.x - r.max.x});
    const float dz = std::max({0.0f, r.min.y - p.y, p.y - r.max.y});
    return std::sqrt(dx * dx + dz * dz);
}

// Projects p onto the line and clamps the result to the segment. For p (3, 4) and the segment (0,
// 0) to (2, 0), t is 6 / 4 = 1.5, clamped to 1, so the distance is taken to (2, 0). A segment of
// no length uses t = 0, which avoids a division by zero.
float PointSegmentDistance(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

using Quad = std::array<Vec2, 4>;

// The corners run round the rectangle, and the oriented version keeps the same order. QuadsOverlap
// takes corners 1 and 3 as the neighbours of corner 0, and QuadsDistance joins successive corners
// into edges, so another order would break both.
Quad Corners(const Rect& r) {
    return {Vec2{r.min.x, r.min.y}, Vec2{r.max.x, r.min.y}, Vec2{r.max.x, r.max.y},
            Vec2{r.min.x, r.max.y}};
}

Quad Corners(const NavShape& box) {
    const float rad = box.yawDegrees * Deg2Rad;
    // The box's local east and north axes after the turn.
    const Vec2 right{std::cos(rad), -std::sin(rad)};
    // A yaw of 90 gives right = (0, -1) and forward = (1, 0): the side that faced north now faces
    // east.
    const Vec2 forward{std::sin(rad), std::cos(rad)};
    const Vec2 rx = right * box.halfExtents.x;
    const Vec2 fz = forward * box.halfExtents.y;
    return {box.centre - rx - fz, box.centre + rx - fz, box.centre + rx + fz, box.centre - rx + fz};
}

// Separating axes of two rectangles (each quad's two edge directions); touching counts as apart.
bool QuadsOverlap(const Quad& a, const Quad& b) {
    // The axes keep the length of their edges, since both quads' projections scale alike and are
    // only compared with each other.
    const std::array<Vec2, 4> axes{a[1] - a[0], a[3] - a[0], b[1] - b[0], b[3] - b[0]};
    for (const Vec2& axis : axes) {
        // A flat box has a side of no length. All corners project to 0 on such an axis, which
        // would read as touching and report the quads apart, so the axis is left out.
        if (glm::dot(axis, axis) <= 0.0f) {
            continue;
        }
        float aMin = std::numeric_limits<float>::max();
        float aMax = std::numeric_limits<float>::lowest();
        float bMin = aMin;
        float bMax = aMax;
        for (int i = 0; i < 4; ++i) {
            const float pa = glm::dot(a[i], axis);
            const float pb = glm::dot(b[i], axis);
            aMin = std::min(aMin, pa);
            aMax = std::max(aMax, pa);
            bMin = std::min(bMin, pb);
            bMax = std::max(bMax, pb);
        }
        // A single axis with a gap proves the quads apart, so the remaining ones need no test.
        if (aMax <= bMin || bMax <= aMin) {
            return false;
        }
    }
    return true;
}

// Two separate convex quads have a closest pair of points that includes a corner of one of them,
// so testing the corners of each against the edges of the other finds it. Overlap must be ruled
// out first: two boxes crossing like a plus sign have no corner on each other's edges, and the
// loop alone would return a distance above 0.
float QuadsDistance(const Quad& a, const Quad& b) {
    if (QuadsOverlap(a, b)) {
        return 0.0f;
    }
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            best = std::min(best, PointSegmentDistance(a[i], b[j], b[(j + 1) % 4]));
            best = std::min(best, PointSegmentDistance(b[i], a[j], a[(j + 1) % 4]));
        }
    }
    return best;
}

// Whether a cell lies within `inflate` of the shape; with no inflation, whether it overlaps it.
bool CellHits(const Rect& cell, const NavShape& shape, float inflate) {
    switch (shape.kind) {
        case NavShape::Kind::Box: {
            const Rect box{shape.centre - shape.halfExtents, shape.centre + shape.halfExtents};
            // With no inflation a distance test could not pass, as no distance is below 0, so
            // overlap is asked instead. With an inflation of 0.45, a box 0.3 from the cell closes
            // it and one 0.6 away does not.
            return inflate > 0.0f ? RectDistance(cell, box) < inflate : RectsOverlap(cell, box);
        }
        case NavShape::Kind::Circle:
            // The radius already makes the limit positive, so a circle needs no separate overlap
            // test. With radius and inflate both 0 it closes nothing.
            return PointRectDistance(shape.centre, cell) < shape.radius + inflate;
        case NavShape::Kind::OrientedBox: {
            const Quad a = Corners(cell);
            const Quad b = Corners(shape);
            return inflate > 0.0f ? QuadsDistance(a, b) < inflate : QuadsOverlap(a, b);
        }
    }
    return false;
}

// The upright rectangle round the shape, before inflation. Block uses it to pick candidate cells,
// so it may cover more ground than a turned box or a circle; CellHits makes the real decision.
Rect Bounds(const NavShape& shape) {
    switch (shape.kind) {
        case NavShape::Kind::Box:
            return {shape.centre - shape.halfExtents, shape.centre + shape.halfExtents};
        case NavShape::Kind::Circle:
            return {shape.centre - Vec2{shape.radius}, shape.centre + Vec2{shape.radius}};
        case NavShape::Kind::OrientedBox: {
            const Quad q = Corners(shape);
            Rect r{q[0], q[0]};
            for (const Vec2& c : q) {
                r.min = glm::min(r.min, c);
                r.max = glm::max(r.max, c);
            }
            return r;
        }
    }
    return {};
}

std::string Describe(const NavShape& shape) {
    switch (shape.kind) {
        case NavShape::Kind::Box:
            return "box";
        case NavShape::Kind::Circle:
            return "circle";
        case NavShape::Kind::OrientedBox:
            return "oriented box";
    }
    return "shape";
}

}  // namespace

// Corners (0, 0) and (4, 2) give the centre (2, 1) and half extents (2, 1). Corners given the
// wrong way round give negative half extents, which Block rejects.
NavShape NavShape::Box(const Vec2& min, const Vec2& max) {
    NavShape shape;
    shape.kind = Kind::Box;
    shape.centre = (min + max) * 0.5f;
    shape.halfExtents = (max - min) * 0.5f;
    return shape;
}

// The values are stored unchecked; Block tests them when the shape is used.
NavShape NavShape::OrientedBox(const Vec2& centre, const Vec2& halfExtents, float yawDegrees) {
    NavShape shape;
    shape.kind = Kind::OrientedBox;
    shape.centre = centre;
    shape.halfExtents = halfExtents;
    shape.yawDegrees = yawDegrees;
    return shape;
}

NavShape NavShape::Circle(const Vec2& centre, float radius) {
    NavShape shape;
    shape.kind = Kind::Circle;
    shape.centre = centre;
    shape.radius = radius;
    return shape;
}

// Clears before checking, so a rejected call also loses the former grid. The cell counts are
// computed only once the sizes have passed, which keeps a zero cell size out of the division.
bool NavGrid::Reset(const NavGridSettings& settings) {
    Clear();
    const Vec2 size = settings.max - settings.min;
    std::string problem;
    if (!Finite(settings.min) || !Finite(settings.max) || !(size.x > 0.0f) || !(size.y > 0.0f)) {
        problem = "the bounds must be finite with max > min on x and z";
    } else if (!std::isfinite(settings.cellSize) || !(settings.cellSize > 0.0f)) {
        problem = "the cell size must be > 0, got " + std::to_string(settings.cellSize);
    } else if (!std::isfinite(settings.clearance) || settings.clearance < 0.0f) {
        problem = "the clearance must be >= 0, got " + std::to_string(settings.clearance);
    }
    long long w = 0;
    long long h = 0;
    if (problem.empty()) {
        // The tolerance keeps an exact multiple of the cell size from gaining a sliver column.
        w = static_cast<long long>(std::ceil(size.x / settings.cellSize - 1e-4f));
        // A depth of 10.2 with cells of 0.5 gives 20.4 and so 21 rows, the last reaching past the
        // bound.
        h = static_cast<long long>(std::ceil(size.y / settings.cellSize - 1e-4f));
        if (w < 1 || h < 1 || w * h > MaxCells) {
            problem = "the bounds hold " + std::to_string(w) + " x " + std::to_string(h) +
                      " cells, more than " + std::to_string(MaxCells);
        }
    }
    if (!problem.empty()) {
        LogError("Navigation grid not built: " + problem);
        return false;
    }
    settings_ = settings;
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
    blocked_.assign(static_cast<std::size_t>(width_) * height_, 0);
    // The bounds are solid walls: cells nearer to them than the clearance are closed.
    for (int cell = 0; cell < cellCount(); ++cell) {
        const Vec2 lo = CellMin(cell);
        const Vec2 hi = lo + Vec2{settings_.cellSize};
        // The smallest gap between the cell and a bound. With cells of 0.5 and a clearance of
        // 0.45, the outermost cells have 0 and close, while the next ones have 0.5 and stay open.
        // A last row or column reaching well past the bounds has negative room and closes even at
        // clearance 0.
        const float room = std::min({lo.x - settings_.min.x, settings_.max.x - hi.x,
                                     lo.y - settings_.min.y, settings_.max.y - hi.y});
        if (room < settings_.clearance) {
            blocked_[cell] = 1;
        }
    }
    Touch();
    return true;
}

// Goes through Touch as well, so the version moves on instead of starting again at 0, and a cache
// cannot take the next grid for the former one.
void NavGrid::Clear() {
    settings_ = {};
    width_ = 0;
    height_ = 0;
    blocked_.clear();
    Touch();
}

bool NavGrid::AddObstacle(const NavShape& shape) {
    return Block(shape, settings_.clearance);
}

bool NavGrid::MarkUnwalkable(const NavShape& area) {
    return Block(area, 0.0f);
}

bool NavGrid::Block(const NavShape& shape, float inflate) {
    // All fields are checked whatever the kind; those a factory does not set are 0 and pass.
    const bool bad = !Finite(shape.centre) || !Finite(shape.halfExtents) ||
                     !std::isfinite(shape.radius) || !std::isfinite(shape.yawDegrees) ||
                     shape.halfExtents.x < 0.0f || shape.halfExtents.y < 0.0f ||
                     shape.radius < 0.0f;
    if (bad) {
        LogError("Navigation grid: a " + Describe(shape) +
                 " with a non-finite or negative size was ignored");
        return false;
    }
    if (empty()) {
        LogError("Navigation grid: a " + Describe(shape) +
                 " was given before the grid's bounds were set");
        return false;
    }
    const Rect reach{Bounds(shape).min - Vec2{inflate}, Bounds(shape).max + Vec2{inflate}};
    const float cs = settings_.cellSize;
    // Cell rows and columns the shape can reach, clamped before the cast so huge shapes are safe.
    const auto index = [&](float world, float origin, int count) {
        const float at = std::floor((world - origin) / cs);
        return static_cast<int>(std::clamp(at, -1.0f, static_cast<float>(count)));
    };
    // A shape wholly west of the grid gives x1 = -1 and one wholly east gives x0 = width_, so
    // either way the loop has no columns. Rows work the same.
    const int x0 = std::max(0, index(reach.min.x, settings_.min.x, width_));
    const int z0 = std::max(0, index(reach.min.y, settings_.min.y, height_));
    const int x1 = std::min(width_ - 1, index(reach.max.x, settings_.min.x, width_));
    const int z1 = std::min(height_ - 1, index(reach.max.y, settings_.min.y, height_));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            const int cell = z * width_ + x;
            const Rect rect{CellMin(cell), CellMin(cell) + Vec2{cs}};
            // Cells already closed skip the shape test, which is the costly part for oriented
            // boxes.
            if (blocked_[cell] == 0 && CellHits(rect, shape, inflate)) {
                blocked_[cell] = 1;
            }
        }
    }
    // Done even when no cell changed, so the version rises with each accepted shape.
    Touch();
    return true;
}

// Code that changes blocked_ or the grid's size has to end here; otherwise Derive would go on
// serving the masks and nearest cells of the former grid.
void NavGrid::Touch() {
    ++version_;
    derived_ = false;
}

int NavGrid::CellAt(const Vec2& point) const {
    if (empty() || !Finite(point)) {
        return NoCell;
    }
    // A cell owns its low edges but not its high ones: with min 0 and cells of 0.5, x = 0.5 lies
    // in column 1. Flooring before the test puts a point just west of the bounds at -1, where a
    // bare cast would round it to column 0.
    const float fx = std::floor((point.x - settings_.min.x) / settings_.cellSize);
    const float fz = std::floor((point.y - settings_.min.y) / settings_.cellSize);
    if (fx < 0.0f || fz < 0.0f || fx >= static_cast<float>(width_) ||
        fz >= static_cast<float>(height_)) {
        return NoCell;
    }
    return static_cast<int>(fz) * width_ + static_cast<int>(fx);
}

int NavGrid::CellAt(int x, int z) const {
    if (x < 0 || z < 0 || x >= width_ || z >= height_) {
        return NoCell;
    }
    return z * width_ + x;
}

// Makes no range check, and CellX and CellZ divide by width_, so the grid must hold cells and the
// index must be one of them.
Vec2 NavGrid::CellMin(int cell) const {
    return settings_.min + Vec2{static_cast<float>(CellX(cell)) * settings_.cellSize,
                                static_cast<float>(CellZ(cell)) * settings_.cellSize};
}

Vec2 NavGrid::CellCentre(int cell) const {
    return CellMin(cell) + Vec2{settings_.cellSize * 0.5f};
}

// Takes any index. NoCell is -1 and fails the first test, so callers can pass the result of CellAt
// straight in.
bool NavGrid::IsWalkable(int cell) const {
    return cell >= 0 && cell < cellCount() && blocked_[cell] == 0;
}

bool NavGrid::IsWalkable(const Vec2& point) const {
    return IsWalkable(CellAt(point));
}

bool NavGrid::IsWalkable(const Vec3& point) const {
    return IsWalkable(Vec2{point.x, point.z});
}

std::size_t NavGrid::WalkableCount() const {
    Derive();
    return walkableCount_;
}

std::uint8_t NavGrid::Moves(int cell) const {
    Derive();
    return cell >= 0 && cell < cellCount() ? moves_[cell] : 0;
}

// The vector is refilled in place by the first derived query after an edit, so a reference kept
// across edits then shows the new grid, perhaps with another size.
const std::vector<std::uint8_t>& NavGrid::MoveMasks() const {
    Derive();
    return moves_;
}

// Const to its callers, yet it writes the mutable tables on the first call after an edit. Later
// calls return at once.
void NavGrid::Derive() const {
    if (derived_) {
        return;
    }
    derived_ = true;
    const int n = cellCount();
    moves_.assign(n, 0);
    nearest_.assign(n, NoCell);
    walkableCount_ = 0;
    const auto open = [&](int x, int z) { return IsWalkable(CellAt(x, z)); };
    std::vector<std::int32_t> queue;
    queue.reserve(n);
    for (int cell = 0; cell < n; ++cell) {
        if (blocked_[cell] != 0) {
            continue;
        }
        ++walkableCount_;
        nearest_[cell] = cell;
        queue.push_back(cell);
        const int x = CellX(cell);
        const int z = CellZ(cell);
        std::uint8_t mask = 0;
        for (int d = 0; d < Directions; ++d) {
            const int nx = x + DirX[d];
            const int nz = z + DirZ[d];
            const bool diagonal = (d & 1) != 0;
            // With the east neighbour closed and the rest open, bits 0, 1 and 7 stay clear and the
            // mask is 124: both diagonals on that side would pass the closed cell's corner.
            if (open(nx, nz) && (!diagonal || (open(nx, z) && open(x, nz)))) {
                mask = static_cast<std::uint8_t>(mask | (1u << d));
            }
        }
        moves_[cell] = mask;
    }
    // Rings outwards from the walkable cells. A closed cell takes the source nearest to it among
    // those its neighbours in the previous ring carry.
    std::vector<std::int32_t> ring(n, -1);
    for (const int cell : queue) {
        ring[cell] = 0;
    }
    const auto dist2 = [&](int a, int b) {
        const long long dx = CellX(a) - CellX(b);
        const long long dz = CellZ(a) - CellZ(b);
        return dx * dx + dz * dz;
    };
    // The queue starts with the walkable cells and grows while it is walked, hence an index and
    // not iterators. One ring is finished before the next begins, so a cell's nearest_ is settled
    // before it is handed on. With no walkable cell the queue is empty and nearest_ stays NoCell
    // throughout.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        const int x = CellX(cell);
        const int z = CellZ(cell);
        for (int d = 0; d < Directions; ++d) {
            const int next = CellAt(x + DirX[d], z + DirZ[d]);
            if (next == NoCell) {
                continue;
            }
            if (ring[next] < 0) {
                ring[next] = ring[cell] + 1;
                nearest_[next] = nearest_[cell];
                queue.push_back(next);
            } else if (ring[next] == ring[cell] + 1 &&
                       dist2(next, nearest_[cell]) < dist2(next, nearest_[next])) {
                nearest_[next] = nearest_[cell];
            }
        }
    }
}

std::optional<Vec2> NavGrid::NearestWalkable(const Vec2& point) const {
    if (empty() || !Finite(point)) {
        return std::nullopt;
    }
    Derive();
    const float cs = settings_.cellSize;
    // Keeps results off the cell borders, where rounding could place them in the neighbour. For
    // cells of 0.5 it is 0.0005.
    const float inset = cs * 1e-3f;
    const Vec2 inside = glm::clamp(
        point, settings_.min + Vec2{inset},
        settings_.min + Vec2{static_cast<float>(width_) * cs, static_cast<float>(height_) * cs} -
            Vec2{inset});
    const int cell = CellAt(inside);
    if (cell == NoCell || nearest_[cell] == NoCell) {
        return std::nullopt;
    }
    // A walkable point comes back unchanged; one that the clamp above moved goes on to be fitted
    // into its source cell.
    if (blocked_[cell] == 0 && inside == point) {
        return point;
    }
    const int source = nearest_[cell];
    const Vec2 lo = CellMin(source);
    // Clamping the point gives the spot of the source cell closest to it, not the cell's centre.
    // With cells of 0.5 and a source cell starting at (1, 1), the point (0.2, 1.3) becomes
    // (1.0005, 1.3).
    return glm::clamp(point, lo + Vec2{inset}, lo + Vec2{cs - inset});
}

Vec2 NavGrid::Slide(Vec2 from, const Vec2& delta) const {
    if (!Finite(delta) || !IsWalkable(from)) {
        return from;
    }
    const float cs = settings_.cellSize;
    const float inset = cs * 1e-3f;
    // Steps shorter than a cell never skip one, so a wall one cell thick still stops the point.
    const float length = std::min(glm::length(delta), 4096.0f * cs);
    // A move of 1 with cells of 0.5 gives 1 / 0.225 = 4.4, so 5 steps of 0.2.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (0.45f * cs))));
    const Vec2 d = delta / static_cast<float>(steps);
    Vec2 position = from;
    for (int s = 0; s < steps; ++s) {
        // Each axis is tried alone, x first, so a wall across one leaves the other free to move.
        for (int axis = 0; axis < 2; ++axis) {
            if (d[axis] == 0.0f) {
                continue;
            }
            Vec2 next = position;
            next[axis] += d[axis];
            if (IsWalkable(next)) {
                position = next;
                continue;
            }
            const float low = CellMin(CellAt(position))[axis];
            if (d[axis] > 0.0f) {
                // Stops just short of the cell's far edge. The outer max keeps a point already
                // closer to the edge than the inset from being pulled back.
                position[axis] = std::max(position[axis], std::min(next[axis], low + cs - inset));
            } else {
                position[axis] = std::min(position[axis], std::max(next[axis], low + inset));
            }
        }
    }
    return position;
}

bool NavGrid::LineWalkable(const Vec2& from, const Vec2& to) const {
    const int start = CellAt(from);
    const int end = CellAt(to);
    if (!IsWalkable(start) || !IsWalkable(end)) {
        return false;
    }
    const float cs = settings_.cellSize;
    // In cell units the borders lie at whole numbers, and nextX and nextZ are the fractions of the
    // segment at which it next crosses one.
    const Vec2 a = (from - settings_.min) / cs;
    const Vec2 b = (to - settings_.min) / cs;
    int x = CellX(start);
    int z = CellZ(start);
    const int ex = CellX(end);
    const int ez = CellZ(end);
    const Vec2 d = b - a;
    const int stepX = d.x > 0.0f ? 1 : (d.x < 0.0f ? -1 : 0);
    const int stepZ = d.y > 0.0f ? 1 : (d.y < 0.0f ? -1 : 0);
    // An axis without motion gets an infinite crossing, so the other axis is chosen each time and
    // no division by zero occurs.
    constexpr float Never = std::numeric_limits<float>::infinity();
    const float deltaX = stepX != 0 ? 1.0f / std::abs(d.x) : Never;
    const float deltaZ = stepZ != 0 ? 1.0f / std::abs(d.y) : Never;
    // From (0.5, 0.5) to (2.5, 1.5) in cell units, deltaX is 0.5, deltaZ 1, nextX 0.25 and nextZ
    // 0.5. The walk goes from cell (0, 0) through (1, 0) and (1, 1) to (2, 1).
    float nextX = stepX > 0   ? (static_cast<float>(x + 1) - a.x) * deltaX
                  : stepX < 0 ? (a.x - static_cast<float>(x)) * deltaX
                              : Never;
    float nextZ = stepZ > 0   ? (static_cast<float>(z + 1) - a.y) * deltaZ
                  : stepZ < 0 ? (a.y - static_cast<float>(z)) * deltaZ
                              : Never;
    const auto open = [&](int cx, int cz) { return IsWalkable(CellAt(cx, cz)); };
    // Rounding may stray a cell off the exact line; the step count keeps the walk finite.
    int steps = std::abs(ex - x) + std::abs(ez - z) + 2;
    while ((x != ex || z != ez) && steps-- > 0) {
        if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else if (nextZ < nextX) {
            z += stepZ;
            nextZ += deltaZ;
        } else {
            // Equal fractions mean the segment runs through a corner. Both cells beside it must be
            // open, the same rule Derive applies to diagonal steps.
            if (!open(x + stepX, z) || !open(x, z + stepZ)) {
                return false;
            }
            x += stepX;
            z += stepZ;
            nextX += deltaX;
            nextZ += deltaZ;
        }
        if (!open(x, z)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
