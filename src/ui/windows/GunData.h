#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/WeaponType.h"

enum class GunState : std::int32_t {
    Opened = 0,    // owned, not carried
    Selected = 1,  // owned and carried by the figure
    Sellable = 2,  // offered for sale
    Locked = 3,    // not yet offered
};

[[nodiscard]] const char* GunStateName(GunState state);

// One gun of the shop as the level sets it; its panel changes it as the player buys and
// upgrades.
struct GunData {
    // A price no wallet reaches: what the next level costs when there is none.
    static constexpr int NoPrice = std::numeric_limits<int>::max();

    std::string Name;  // the display name
    std::string Icon;
    WeaponType GunType = WeaponType::Rifle;
    GunState State = GunState::Locked;
    int Cost = 0;  // coins
    // One entry per level; going from level index i to i + 1 costs entry i + 1.
    std::vector<int> CostLevelUpgrade;

    [[nodiscard]] int IndexUpgrade() const { return _indexUpgrade; }
    // Ignored beyond the last level.
    void SetIndexUpgrade(int index);
    [[nodiscard]] bool IsMaxUpgrade() const {
        return _indexUpgrade + 1 >= static_cast<int>(CostLevelUpgrade.size());
    }
    // The price of the next level, NoPrice at the last one.
    [[nodiscard]] int CostUpgrade() const;

private:
    int _indexUpgrade = 0;
};

// Part of the shop's data vocabulary; nothing reads it.
struct GunUpgrade {
    int Level = 0;
    int Cost = 0;
};
