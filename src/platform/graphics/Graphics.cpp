/*
 * Keeps a list of mesh renderers in which each mesh knows its own slot, so removal blanks that
 * slot without a search.
 */
#include "platform/graphics/Graphics.h"

#include <algorithm>

#include "platform/graphics/MeshRenderer.h"

namespace platform {

Graphics::Graphics(Scene& /*scene*/) {}

Graphics::~Graphics() = default;

void Graphics::Register(MeshRenderer& mesh) {
    mesh.index_ = meshes_.size();
    meshes_.push_back(&mesh);
}

void Graphics::Unregister(MeshRenderer& mesh) {
    meshes_[mesh.index_] = nullptr;
    ++holes_;
    if (2 * holes_ > meshes_.size()) {
        Compact();
    }
}

const std::vector<MeshRenderer*>& Graphics::Meshes() const {
    if (holes_ > 0) {
        Compact();
    }
    return meshes_;
}

void Graphics::Compact() const {
    std::erase(meshes_, nullptr);
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        // Closing gaps shifts the slots; with a stale index, a later Unregister would blank
        // another mesh.
        meshes_[i]->index_ = i;
    }
    holes_ = 0;
}

}  // namespace platform
