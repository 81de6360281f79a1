#pragma once

// The OpenGL entry points: OpenGL ES 3.0 (WebGL 2) in the browser, libepoxy's loader on the
// desktop. The renderer keeps to what both offer.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>
#include <cstdint>

namespace render {

// Writes a frame's data into a streamed buffer, bound as the array buffer; a buffer that is too
// small grows to twice the need, so that it settles after a few frames.
inline void StreamArrayBuffer(std::uint32_t buffer, std::size_t& capacity, const void* data,
                              std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace render
