/*
 * Checks a package id in one pass over its characters and builds a store link only from one that
 * passes, so an empty result means refusal.
 */
#include "ui/endscreen/StoreLink.h"

#ifndef REDOUBT_PACKAGE_ID
#define REDOUBT_PACKAGE_ID "games.redoubt.defence"
#endif

namespace Scripts::UI {

namespace {

constexpr std::size_t MaxPackageIdLength = 255;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsPartCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string_view PackageId() {
    return REDOUBT_PACKAGE_ID;
}

bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > MaxPackageIdLength) {
        return false;
    }
    int parts = 0;
    // True at the start and after each dot, when only a letter may follow: "a..b" fails at its
    // second dot.
    bool partStart = true;
    for (const char c : id) {
        if (partStart) {
            if (!IsLetter(c)) {
                return false;
            }
            partStart = false;
            ++parts;
        } else if (c == '.') {
            partStart = true;
        } else if (!IsPartCharacter(c)) {
            return false;
        }
    }
    // A part still awaited at the end means a trailing dot, so "a.b." fails despite its two parts,
    // and "game" fails with one.
    return !partStart && parts >= 2;
}

std::string StoreLink(std::string_view packageId) {
    if (!IsPackageId(packageId)) {
        return "";
    }
    return std::string(StoreLinkScheme) + std::string(packageId);
}

}  // namespace Scripts::UI
