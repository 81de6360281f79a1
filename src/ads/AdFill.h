#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How the house advertisement provider answers every request, so that each path of the
// advertisement policy can be tried.
enum class AdFill : std::uint8_t {
    Fill,        // shows the advertisement; its close control appears when the countdown ends
    FailToLoad,  // reports at once that no advertisement could be loaded
    CloseEarly,  // shows it, then closes it halfway through the countdown without a reward
    NeverClose,  // shows it and never offers its close control
};

// "fill", "fail", "close-early", "never-close"
[[nodiscard]] const char* AdFillName(AdFill fill);
[[nodiscard]] std::optional<AdFill> AdFillNamed(std::string_view name);
