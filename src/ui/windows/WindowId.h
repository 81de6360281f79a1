#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The windows the Windows service opens by id.
enum class WindowId : std::int32_t {
    Unknown = 0,
    GunShop = 1,
    AbilityShop = 2,
    ContainerReward = 3,
};

// "GunShop", "AbilityShop", ...; for the level file and the dump.
[[nodiscard]] const char* WindowIdName(WindowId id);
// The id of this name, or none for a name that is no window ("Unknown" included).
[[nodiscard]] std::optional<WindowId> WindowIdFromName(std::string_view name);
