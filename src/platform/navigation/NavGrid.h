#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

// Ground-plane values here are Vec2(x, z): world x east and world z north.
namespace platform {

struct NavGridSettings {
    Vec2 min{0.0f};  // world (x, z) of the south-west corner
    Vec2 max{0.0f};  // world (x, z) of the north-east corner, > min on both axes
    // units, > 0. At 0.5 a level of 105 x 115 units is 210 x 230 cells (about 48 000).
    float cellSize = 0.5f;
    // units, >= 0: how far agent centres keep from obstacles and from the bounds. Set it to the
    // largest agent radius; a bigger agent may overlap a wall by the difference.
    float clearance = 0.45f;
};

// A static shape on the ground plane.
struct NavShape {
    enum class Kind { Box, OrientedBox, Circle };

    Kind kind = Kind::Box;
    Vec2 centre{0.0f};
    Vec2 halfExtents{0.0f};   // boxes, units, >= 0
    float yawDegrees = 0.0f;  // oriented boxes: turn about the up axis, north towards east
    float radius = 0.0f;      // circles, units, >= 0

    [[nodiscard]] static NavShape Box(const Vec2& min, const Vec2& max);
    [[nodiscard]] static NavShape OrientedBox(const Vec2& centre, const Vec2& halfExtents,
                                              float yawDegrees);
    [[nodiscard]] static NavShape Circle(const Vec2& centre, float radius);
};

// Where agents may stand: a grid of square cells over the level, each walkable or not. A cell is
// unwalkable when any part of it lies within the clearance of an obstacle or of the bounds, or
// overlaps a marked area, so every point of a walkable cell is a safe place for an agent centre.
class NavGrid {
public:
    static constexpr int NoCell = -1;
    // Neighbour directions 0..7: east, north-east, north, north-west, west, south-west, south,
    // south-east. Odd directions are diagonal; d and (d + 4) % 8 are opposite.
    static constexpr int Directions = 8;
    static constexpr std::array<int, Directions> DirX{1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr std::array<int, Directions> DirZ{0, 1, 1, 1, 0, -1, -1, -1};

    // An empty grid: no cells, nothing walkable.
    NavGrid() = default;

    // Replaces the grid by an open one with these settings. Bad settings are logged as an error
    // and leave the grid empty.
    bool Reset(const NavGridSettings& settings);
    void Clear();

    // Solid: agents keep the clearance from it. A bad shape is logged and ignored.
    bool AddObstacle(const NavShape& shape);
    // Agent centres stay out of the area itself; no clearance is added around it.
    bool MarkUnwalkable(const NavShape& area);

    [[nodiscard]] bool empty() const { return width_ == 0; }
    [[nodiscard]] const NavGridSettings& settings() const { return settings_; }
    [[nodiscard]] int width() const { return width_; }    // cells along x
    [[nodiscard]] int height() const { return height_; }  // cells along z
    [[nodiscard]] int cellCount() const { return width_ * height_; }
    [[nodiscard]] float cellSize() const { return settings_.cellSize; }
    // Changes with every edit, so caches built on the grid know when to start again.
    [[nodiscard]] std::uint32_t version() const { return version_; }

    // world <-> cell
    [[nodiscard]] int CellAt(const Vec2& point) const;  // NoCell outside the bounds
    [[nodiscard]] int CellAt(int x, int z) const;       // NoCell outside the bounds
    [[nodiscard]] int CellX(int cell) const { return cell % width_; }
    [[nodiscard]] int CellZ(int cell) const { return cell / width_; }
    [[nodiscard]] Vec2 CellMin(int cell) const;
    [[nodiscard]] Vec2 CellCentre(int cell) const;

    // walkability
    [[nodiscard]] bool IsWalkable(int cell) const;
    [[nodiscard]] bool IsWalkable(const Vec2& point) const;
    [[nodiscard]] bool IsWalkable(const Vec3& point) const;
    [[nodiscard]] std::size_t WalkableCount() const;
    // The walkable point nearest to `point` (the point itself when walkable); nothing when no
    // cell is walkable. A point outside the bounds is brought inside first.
    [[nodiscard]] std::optional<Vec2> NearestWalkable(const Vec2& point) const;
    // True when every cell the segment touches is walkable (a corner touched counts both sides).
    [[nodiscard]] bool LineWalkable(const Vec2& from, const Vec2& to) const;
    // Moves a point of a walkable cell by `delta` without entering an unwalkable cell: a blocked
    // axis stops flush with the cell's edge while the other axis slides on.
    [[nodiscard]] Vec2 Slide(Vec2 from, const Vec2& delta) const;
    // Bit d set: a step to neighbour d is allowed (both cells walkable and, for a diagonal, both
    // cells beside it too, so no step cuts a corner).
    [[nodiscard]] std::uint8_t Moves(int cell) const;
    // Moves() of every cell, by cell index.
    [[nodiscard]] const std::vector<std::uint8_t>& MoveMasks() const;

private:
    bool Block(const NavShape& shape, float inflate);
    void Touch();
    void Derive() const;

    NavGridSettings settings_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t version_ = 0;
    std::vector<std::uint8_t> blocked_;

    // derived on first use after an edit
    mutable bool derived_ = false;
    mutable std::vector<std::uint8_t> moves_;
    mutable std::vector<std::int32_t> nearest_;  // the walkable cell nearest to each cell
    mutable std::size_t walkableCount_ = 0;
};

}  // namespace platform
