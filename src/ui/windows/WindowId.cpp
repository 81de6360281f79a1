/*
 * Maps window ids to names and back by searching one small table, so an id added to the
 * enumeration needs a row there to work in both directions.
 */
#include "ui/windows/WindowId.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<WindowId, const char*>, 4> Names{{
    {WindowId::Unknown, "Unknown"},
    {WindowId::GunShop, "GunShop"},
    {WindowId::AbilityShop, "AbilityShop"},
    {WindowId::ContainerReward, "ContainerReward"},
}};

}  // namespace

const char* WindowIdName(WindowId id) {
    for (const auto& [value, name] : Names) {
        if (value == id) {
            return name;
        }
    }
    return "Unknown";
}

std::optional<WindowId> WindowIdFromName(std::string_view name) {
    for (const auto& [value, text] : Names) {
        // Unknown has a row for printing but is not accepted as input.
        if (value != WindowId::Unknown && name == text) {
            return value;
        }
    }
    return std::nullopt;
}
