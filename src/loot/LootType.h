#pragma once

namespace Scripts::Loot {

enum class LootType {
    Money = 0,
    Ammo = 1,
    Gems = 2,
};

}  // namespace Scripts::Loot
