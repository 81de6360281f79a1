/*
 * Gathers triangles in a CPU vector and sends them to OpenGL together. Rect goes through Quad and
 * Quad through Triangle, which appends three vertices; Flush streams them into the buffer, draws
 * and empties the vector. A flush takes a single texture, so the caller must flush before changing
 * to another.
 */
#include "render/FlatBatch.h"

#include <cstddef>

#include "render/Gl.h"

namespace render {

using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

// Needs a current OpenGL context, as the destructor does. The vertex array records each
// attribute's layout and the buffer bound at that moment, so Flush need only bind the array;
// locations 0 to 3 must match the shader's inputs.
FlatBatch::FlatBatch() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(FlatVertex, mode)));
    glBindVertexArray(0);
}

FlatBatch::~FlatBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void FlatBatch::Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& colour,
                     FlatMode mode, const Vec2& uvMin, const Vec2& uvMax) {
    // The mode is the same at all four corners, so it does not vary across the face.
    const float m = static_cast<float>(mode);
    const FlatVertex va{a, uvMin, colour, m};
    const FlatVertex vb{b, {uvMax.x, uvMin.y}, colour, m};
    const FlatVertex vc{c, uvMax, colour, m};
    const FlatVertex vd{d, {uvMin.x, uvMax.y}, colour, m};
    Triangle(va, vb, vc);
    Triangle(va, vc, vd);
}

void FlatBatch::Triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void FlatBatch::Rect(const Vec2& min, const Vec2& max, const Vec4& colour, FlatMode mode) {
    Quad({min.x, min.y, 0.0f}, {max.x, min.y, 0.0f}, {max.x, max.y, 0.0f}, {min.x, max.y, 0.0f},
         colour, mode);
}

int FlatBatch::Flush(std::uint32_t texture) {
    if (vertices_.empty()) {
        return 0;
    }
    glBindVertexArray(vao_);
    // A buffer that grows keeps its name, so the layout recorded in vao_ still holds.
    StreamArrayBuffer(vbo_, capacity_, vertices_.data(), vertices_.size() * sizeof(FlatVertex));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
    return 1;
}

}  // namespace render
