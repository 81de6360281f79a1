/*
 * Keeps a mesh on the Graphics list from construction to destruction, and works out its matrix and
 * visibility from the public fields afresh at each call, so a changed field needs no further
 * notice.
 */
#include "platform/graphics/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/graphics/Graphics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

MeshRenderer::MeshRenderer(Shape shape_, const Vec4& colour_, const Vec3& size_,
                           const Vec3& offset_, const Vec3& eulerDegrees)
    : shape(shape_),
      colour(colour_),
      size(size_),
      offset(offset_),
      rotation(Euler(eulerDegrees)),
      graphics_(&System<Graphics>()) {
    graphics_->Register(*this);
}

MeshRenderer::~MeshRenderer() {
    graphics_->Unregister(*this);
}

Mat4 MeshRenderer::LocalMatrix() const {
    // Applied right to left: scale, turn, then move, so size and rotation leave the offset alone.
    // A negative size counts as 0 instead of mirroring the shape.
    return glm::translate(Mat4(1.0f), offset) * glm::mat4_cast(rotation) *
           glm::scale(Mat4(1.0f), glm::max(size, Vec3(0.0f)));
}

bool MeshRenderer::Visible() const {
    return enabled() && gameObject().activeInHierarchy() && !gameObject().IsDestroying() &&
           colour.w > 0.0f;
}

Vec4 Colour(std::uint32_t rgb, float alpha) {
    // 0xf2c9a0 splits into 242, 201 and 160, giving about 0.95, 0.79 and 0.63; bits above the
    // lowest 24 are ignored.
    return Vec4{static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

MeshRenderer& AddPart(GameObject& object, Shape shape, const Vec4& colour, const Vec3& size,
                      const Vec3& offset, const Vec3& eulerDegrees) {
    return object.AddComponent<MeshRenderer>(shape, colour, size, offset, eulerDegrees);
}

}  // namespace platform
