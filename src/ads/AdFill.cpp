/*
 * Converts between AdFill values and their names through one shared table, so both directions
 * agree. Each lookup is a linear scan, and AdFillNamed needs an exact, case-sensitive match.
 */
#include "ads/AdFill.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<AdFill, const char*>, 4> Names{{
    {AdFill::Fill, "fill"},
    {AdFill::FailToLoad, "fail"},
    {AdFill::CloseEarly, "close-early"},
    {AdFill::NeverClose, "never-close"},
}};

}  // namespace

const char* AdFillName(AdFill fill) {
    for (const auto& [value, name] : Names) {
        if (value == fill) {
            return name;
        }
    }
    // Reached by a value outside the table, such as one cast from an integer.
    return "fill";
}

std::optional<AdFill> AdFillNamed(std::string_view name) {
    for (const auto& [value, known] : Names) {
        if (name == known) {
            return value;
        }
    }
    return std::nullopt;
}
