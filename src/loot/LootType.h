/*
 * Lists the kinds of loot and maps each to its text.
 */
#pragma once

namespace Scripts::Loot {

enum class LootType {
    Money = 0,
    Ammo = 1,
    Gems = 2,
};

[[nodiscard]] constexpr const char* ToString(LootType type) {
    switch (type) {
        case LootType::Money:
            return "Money";
        case LootType::Ammo:
            return "Ammo";
        case LootType::Gems:
            return "Gems";
    }
    // Reached by a value that matches no enumerator, such as 3.
    return "?";
}

}  // namespace Scripts::Loot
