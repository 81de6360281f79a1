#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// 64-bit FNV-1a: the same bytes hash alike on every build and machine, so hashes can be written
// to files and compared later.
[[nodiscard]] constexpr std::uint64_t Fnv1a(std::string_view bytes,
                                            std::uint64_t hash = 14695981039346656037ull) {
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace platform
