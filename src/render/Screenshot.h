#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// The pixels of the bound framebuffer as RGBA, top row first.
[[nodiscard]] std::vector<std::uint8_t> ReadPixels(int width, int height);

// Writes RGBA pixels (top row first) as a PNG. Raises std::runtime_error naming the file when it
// cannot be written.
void WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace render
