#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/CollisionShape.h"

namespace platform {

// A uniform grid over the ground plane (x, z) that files boxes by the cells they cover, so that
// finding what may touch a box costs in proportion to what is near it. Entries are small integer
// ids chosen by the caller. An entry is filed again only when the cells it covers change, so
// objects that stand still cost nothing. Boxes covering very many cells (the ground) are kept in
// a separate list that every query looks at. The grid grows to cover what is inserted, up to
// MaxGridCells.
//
// Watches: a watch covers an area and is touched whenever an entry is filed into, taken out of or
// refreshed in a cell the area covers (any change to a large entry touches every watch). So a
// sleeper can learn that nothing near it changed without a query.
class BroadPhase {
public:
    // The grid never holds more cells than this (each an empty list until used); what lies beyond
    // goes to the list every query looks at, as the large entries do.
    static constexpr long long MaxGridCells = 1LL << 16;

    explicit BroadPhase(float cellSize = 4.0f);  // world units, > 0

    void Insert(int id, const Aabb& box);  // id >= 0
    void Update(int id, const Aabb& box);
    void Remove(int id);
    [[nodiscard]] bool Contains(int id) const;
    [[nodiscard]] std::size_t Count() const { return count_; }
    [[nodiscard]] float CellSize() const { return cellSize_; }
    [[nodiscard]] std::size_t CellCount() const { return cells_.size(); }
    // Entries in the list every query looks at: the large ones and those beyond the grid.
    [[nodiscard]] std::size_t OverflowCount() const { return large_.size(); }

    // Returns a watch id (small, reused once removed).
    int AddWatch(const Aabb& area);
    void RemoveWatch(int watch);
    // Whether anything changed in the watch's cells since it was added or last rearmed.
    [[nodiscard]] bool Touched(int watch) const;
    void Rearm(int watch);
    // Touches the watches of the entry's cells, as a change of what the box stands for would.
    void Touch(int id);

    // Appends, once each and in no particular order, every entry whose box overlaps `box`.
    void Query(const Aabb& box, std::vector<int>& out);
    // Appends every entry whose box, widened by `margin`, the ray meets within maxDistance.
    // `direction` is unit length; maxDistance may be infinite.
    void QueryRay(const Vec3& origin, const Vec3& direction, float maxDistance, float margin,
                  std::vector<int>& out);

private:
    struct Range {
        int x0 = 0;
        int z0 = 0;
        int x1 = -1;
        int z1 = -1;
        friend bool operator==(const Range&, const Range&) = default;
    };
    struct Entry {
        Aabb box;
        Range range;
        bool used = false;
        bool large = false;
        std::uint32_t stamp = 0;
        // its place in each cell of its range, row by row: no cell is searched for it
        std::vector<int> where;
    };
    // Cells keep a copy of each box, so that a query reads one cell's memory and nothing else.
    struct Slot {
        Aabb box;
        int id = 0;
        int k = 0;  // which of the entry's cells this is, its index in `where`
    };
    struct Cell {
        std::vector<Slot> slots;
        std::vector<int> watches;
    };
    struct Watch {
        Range range;
        bool used = false;
        bool large = false;  // beyond the grid: touched by every change
        bool touched = false;
    };

    [[nodiscard]] Range RangeOf(const Aabb& box, bool& large) const;
    [[nodiscard]] bool Covers(const Range& range) const;
    // Re-files every entry but `filing`, the one being filed.
    bool Grow(const Range& range, int filing);
    void File(int id);
    // Puts an entry's slots in the cells of its range, which the grid covers.
    void Place(int id);
    void Unfile(int id);
    void FileWatch(int watch);
    void UnfileWatch(int watch);
    void TouchRange(const Range& range, bool large);
    void TouchCell(const Cell& cell);
    [[nodiscard]] int CellOf(float coordinate) const;
    [[nodiscard]] Cell& CellAt(int x, int z);
    std::uint32_t NextStamp();
    bool Visit(int id, std::uint32_t stamp);

    float cellSize_;
    float inverseCellSize_;
    // the grid covers cells originX_ .. originX_ + width_ - 1 (and the same for z)
    int originX_ = 0;
    int originZ_ = 0;
    int width_ = 0;
    int depth_ = 0;
    std::vector<Cell> cells_;
    std::vector<Entry> entries_;
    std::vector<Slot> large_;
    std::vector<Watch> watches_;
    std::vector<int> freeWatches_;
    std::vector<int> largeWatches_;
    std::size_t count_ = 0;
    std::uint32_t stamp_ = 0;
};

}  // namespace platform
