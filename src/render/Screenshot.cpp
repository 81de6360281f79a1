/*
 * Reads the bound framebuffer back into memory and writes such pixels to a PNG file. The two steps
 * share one layout, four bytes a pixel, rows unpadded and top row first, so the result of
 * ReadPixels can go straight to WritePng. Only the reading needs a current OpenGL context.
 */
#include "render/Screenshot.h"

#include <cstring>
#include <stdexcept>

#include "render/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <stb/stb_image_write.h>

#include "platform/core/JsonFile.h"

namespace render {

std::vector<std::uint8_t> ReadPixels(int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom.
    std::vector<std::uint8_t> line(row);
    // Swaps rows from the outside in: with height 5, rows 0 and 4, then 1 and 3, while the middle
    // row stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = pixels.data() + row * static_cast<std::size_t>(y);
        std::uint8_t* bottom = pixels.data() + row * static_cast<std::size_t>(height - 1 - y);
        std::memcpy(line.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, line.data(), row);
    }
    // The window is opaque whatever the blending left in alpha.
    for (std::size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255;
    }
    return pixels;
}

void WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        throw std::runtime_error(platform::Escaped(path, platform::MaxQuotedPathBytes) +
                                 ": cannot write the file");
    }
}

}  // namespace render
