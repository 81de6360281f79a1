#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/Sprites.h"

namespace platform {

class MeshRenderer;
class Scene;

// The scene's light, the meshes that make up what is drawn and the sprites the UI's images name.
// It only keeps lists and settings, headless too; the renderer (desktop) reads them once a frame
// and never writes back.
class Graphics {
public:
    explicit Graphics(Scene& scene);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // the one directional light
    Vec3 lightDirection = Normalized(Vec3{-0.45f, -1.0f, 0.35f});  // where the light travels
    Vec3 lightColour{0.78f, 0.74f, 0.66f};                         // RGB
    // The light of the sky on faces turned up and of the ground on faces turned down, blended
    // between by the face's slope, RGB.
    Vec3 ambientColour{0.36f, 0.39f, 0.46f};
    Vec3 groundAmbientColour{0.27f, 0.25f, 0.19f};
    Vec3 skyColour{0.55f, 0.72f, 0.86f};  // the clear colour, and the haze's
    // The haze: none nearer than fogStart along the view, fogMax of the sky's colour from fogEnd.
    float fogStart = 30.0f;
    float fogEnd = 90.0f;
    float fogMax = 0.65f;
    // Height of the ground that blob shadows lie on.
    float groundHeight = 0.0f;

    // Every mesh renderer alive, in creation order, visible or not.
    [[nodiscard]] const std::vector<MeshRenderer*>& Meshes() const;

    [[nodiscard]] Sprites& sprites() { return sprites_; }
    [[nodiscard]] const Sprites& sprites() const { return sprites_; }

private:
    friend class MeshRenderer;
    void Register(MeshRenderer& mesh);
    void Unregister(MeshRenderer& mesh);

    // Removal leaves a hole, filled in when the list is next read or half of it is holes: a
    // level's worth of meshes going one by one costs no more than one pass over them.
    void Compact() const;

    mutable std::vector<MeshRenderer*> meshes_;
    mutable std::size_t holes_ = 0;
    Sprites sprites_;
};

}  // namespace platform
