/*
 * Keeps pointers to the registered mesh renderers, in registration order, without owning them.
 */
#include "platform/graphics/Graphics.h"

#include <algorithm>

namespace platform {

Graphics::Graphics(Scene& /*scene*/) {}

Graphics::~Graphics() = default;

void Graphics::Register(MeshRenderer& mesh) {
    meshes_.push_back(&mesh);
}

void Graphics::Unregister(MeshRenderer& mesh) {
    std::erase(meshes_, &mesh);
}

}  // namespace platform
