/*
 * Names the two advertisement kinds; anything but Interstitial reads as "rewarded".
 */
#pragma once

#include <cstdint>

enum class AdKind : std::uint8_t { Interstitial, Rewarded };

[[nodiscard]] inline const char* AdKindName(AdKind kind) {
    return kind == AdKind::Interstitial ? "interstitial" : "rewarded";
}
