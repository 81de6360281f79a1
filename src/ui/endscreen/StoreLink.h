#pragma once

#include <string>
#include <string_view>

namespace Scripts::UI {

// The store's deep link to the game's page.
inline constexpr std::string_view StoreLinkScheme = "market://details?id=";

// The game's package identifier, compiled in (REDOUBT_PACKAGE_ID).
[[nodiscard]] std::string_view PackageId();

// Two or more dot-separated parts, each a letter followed by letters, digits or underscores
// ("com.example.game"), at most 255 characters: nothing else may go into a link.
[[nodiscard]] bool IsPackageId(std::string_view id);

// The store link for `packageId`; empty when it is not a package identifier.
[[nodiscard]] std::string StoreLink(std::string_view packageId);

}  // namespace Scripts::UI
