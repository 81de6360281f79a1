#pragma once

#include <cstddef>

// The most a level file may ask for. Past these a level would make the game slow (every count
// here costs time each frame or a pile of bodies to settle) or let a sum of its values overflow
// a 32-bit wallet or health. data/levels/README.md lists each; the loader refuses a level past
// any of them.
namespace level {

// coins, gems, hit points, damage, a price, a reward or an ability's value
inline constexpr int MaxAmount = 1000000;
inline constexpr double MaxWorldSize = 500.0;  // world units along x and along z
inline constexpr std::size_t MaxZones = 16;
inline constexpr int MaxWallPieces = 400;  // of the base's wall, cut by the gate
inline constexpr std::size_t MaxBasePoints = 32;
inline constexpr std::size_t MaxTurretFields = 32;
inline constexpr std::size_t MaxHostages = 32;
inline constexpr std::size_t MaxChestPlaces = 32;
inline constexpr int MaxHostageBanknotes = 20;  // each hostage's reward
inline constexpr std::size_t MaxSpawners = 64;  // over every group
// Monsters alive at once: every spawner's limit at its highest, added up.
inline constexpr int MaxLiveMonsters = 300;
inline constexpr int MaxMonsterBanknotes = 20;  // dropped by one monster
inline constexpr int MaxStartBanknotes = 100;
inline constexpr std::size_t MaxTableEntries = 100;  // levels of a price or value table
inline constexpr int MaxStack = 1000;                // items on a stack or in a turret's storage
inline constexpr int MaxStockPlaces = 400;           // the mine's, columns times rows
// Bullets one gun keeps in flight when it fires without pause: its bullets' life over its
// reload, times its pellets (the shotgun's at its last upgrade).
inline constexpr int MaxBulletsInFlight = 100;
// Scenery items, placed and scattered together, and patches of the ground: each is a few parts
// the renderer draws every frame it sees them.
inline constexpr int MaxSceneryItems = 2000;
inline constexpr int MaxGroundPatches = 500;
inline constexpr std::size_t MaxSceneryAreas = 64;  // keep-out areas, scatters, paths, points
inline constexpr double MaxSceneryReach = 500.0;    // how far past the world scenery may stand

}  // namespace level
