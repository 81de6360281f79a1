#pragma once

#include "loot/LootType.h"

// The prize of one wheel slot: coins or gems, fixed once made.
class WheelReward {
public:
    WheelReward(Scripts::Loot::LootType lootType, int amount)
        : _lootType(lootType), _amount(amount) {}

    [[nodiscard]] Scripts::Loot::LootType LootType() const { return _lootType; }
    [[nodiscard]] int Amount() const { return _amount; }

private:
    Scripts::Loot::LootType _lootType;
    int _amount;
};
