/*
 * Finds the current context's registry, answers which types it holds and raises the error for a
 * failed lookup; storing and fetching are templates in the header.
 */
#include "core/AllServices.h"

#include <algorithm>

#include "core/ProcessContext.h"
#include "platform/core/TypeName.h"

namespace Scripts::Infrastructure {

AllServices& AllServices::Instance() {
    return ProcessContext::Current().services();
}

bool AllServices::IsRegistered(const std::type_info& type) const {
    // Tests the key alone, so it is true even where Single would return null.
    return _services.count(std::type_index(type)) != 0;
}

std::vector<std::string> AllServices::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [type, entry] : _services) {
        names.push_back(entry.name);
    }
    // The map has no fixed order; sorting keeps the list stable.
    std::sort(names.begin(), names.end());
    return names;
}

void AllServices::ThrowNotFound(const std::type_info& type) {
    throw KeyNotFoundError("The given key '" + platform::ShortTypeName(type) +
                           "' was not present in the service registry");
}

}  // namespace Scripts::Infrastructure
