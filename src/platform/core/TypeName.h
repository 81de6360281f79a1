#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The readable name of a type, without namespaces ("Scripts::Loot::LootItem" -> "LootItem").
[[nodiscard]] std::string ShortTypeName(const std::type_info& type);
// The readable name of a type with its namespaces.
[[nodiscard]] std::string FullTypeName(const std::type_info& type);

}  // namespace platform
