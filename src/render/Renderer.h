#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Ui.h"
#include "render/Shaders.h"

namespace platform {
class Camera;
class Engine;
class Sprites;
struct Sprite;
struct UiDrawItem;
}  // namespace platform

namespace render {

class FlatBatch;
class Font;
struct FontAtlas;

// The current context draws on the CPU (Mesa's llvmpipe or softpipe, as under Xvfb), where
// multisampling costs more than it gives.
[[nodiscard]] bool SoftwareRasteriser();

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int meshes = 0;         // mesh parts drawn
    int shadowCasters = 0;  // parts drawn into the shadow map
    int particles = 0;      // particles drawn
    int uiItems = 0;        // images and labels drawn
    int objects = 0;        // scene objects alive
};

// Draws a running engine's scene with OpenGL: every mesh renderer as seen by the main camera
// under the scene's sun, sky and ground light and haze, with the shadows the sun casts (a shadow
// map fitted to the camera's view; blob shadows where there is none), the particle effects, line
// renderers and spot lights, the world-space UI (billboards turned to the camera), the screen-space
// UI with its text (the on-screen joystick among it while dragged), and an overlay the frontend
// adds. It reads the scene and never changes it. Equal shapes are instanced: one draw call per
// shape.
//
// Needs a current OpenGL 3.3 core (or ES 3.0) context for its whole life; raises
// std::runtime_error when a shader does not build.
class Renderer {
public:
    explicit Renderer(ShaderDialect dialect = ShaderDialect::Desktop);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the bound framebuffer, `width` × `height` pixels. The UI is laid out
    // for the screen size the engine's Ui holds, which the frontend keeps equal to this.
    void Render(platform::Engine& engine, int width, int height);

    // The overlay, drawn over everything at the end of the next Render and then forgotten:
    // screen pixels, y down.
    void OverlayRect(const platform::Vec2& min, const platform::Vec2& max,
                     const platform::Vec4& colour);
    // Text with its top-left corner at `at`, `pixelSize` pixels high.
    void OverlayText(std::string_view text, const platform::Vec2& at, int pixelSize,
                     const platform::Vec4& colour);

    [[nodiscard]] const RenderStats& Stats() const { return stats_; }
    [[nodiscard]] Font& font() { return *font_; }

private:
public:
    // One part as the mesh shader reads it: where it stands, its colour, its glow (rgb) and hit
    // flash (a).
    struct Instance {
        platform::Mat4 model;
        platform::Vec4 colour;
        platform::Vec4 emission;
    };
    // The sun's shadow map, this many texels a side; 0 where it cannot be made (blob shadows
    // are drawn instead).
    [[nodiscard]] int ShadowMapSize() const { return shadowMapSize_; }
    // Makes the shadow map anew, `side` texels a side (kept within what the context allows;
    // 0 for none) and casts shadows when it could be made.
    void SetShadowMapSize(int side);
    // Whether the sun's shadows are cast (true by default where the shadow map could be made);
    // off, parts with castsShadow drop blob shadows as before. A frame shows the shadows of the
    // frame before (the first one its own).
    void SetCastShadows(bool on) {
        castShadows_ = on && shadowMapSize_ > 0;
        shadowDrawn_ = {};
    }
    [[nodiscard]] bool CastsShadows() const { return castShadows_; }
    // The last frame's opaque parts of a shape in view, in the scene's order.
    [[nodiscard]] const std::vector<Instance>& DrawnInstances(platform::Shape shape) const {
        return opaque_[static_cast<std::size_t>(shape)];
    }

private:
    struct OverlayItem {
        bool text = false;
        platform::Vec2 min{0.0f}, max{0.0f};
        platform::Vec4 colour{1.0f};
        std::string content;
        int pixelSize = 0;
    };

    // This frame's instances and shadows of the parts the camera may see.
    void GatherMeshes(platform::Engine& engine, const platform::Camera& camera);
    void DrawMeshes(platform::Engine& engine, const platform::Camera& camera);
    void DrawEffects(platform::Engine& engine, const platform::Camera& camera);
    // the UI, from this frame's draw items (RendererUi.cpp)
    void DrawWorldUi(const platform::Camera& camera, const platform::Sprites& sprites);
    void DrawScreenUi(const platform::Sprites& sprites, int width, int height);
    // One UI item into the flat batch; world-space items through their canvas's billboard, if
    // it has one, when a camera is given.
    void AddUiItem(const platform::UiDrawItem& item, const platform::Camera* camera,
                   const platform::Sprites& sprites);
    // A sprite's pieces across the quad, shaded from `colour`.
    void AddSprite(const platform::Sprite& sprite, const std::array<platform::Vec3, 4>& quad,
                   const platform::Vec4& colour);
    void AddText(std::string_view text, const std::array<platform::Vec3, 4>& quad,
                 const platform::Vec2& quadSize, float fontSize, int pixelSize,
                 std::uint8_t alignment, const platform::Vec4& colour);
    // Switches the flat batch to an atlas, drawing what it held for another one.
    void UseAtlas(FontAtlas& atlas);
    [[nodiscard]] std::uint32_t Texture(FontAtlas& atlas);
    void FlushFlat();

    // The shadow map from the sun, of the opaque parts in its fitted view.
    void DrawShadowMap();
    void SetMeshUniforms(std::uint32_t program, platform::Engine& engine,
                         const platform::Camera& camera);

    // by spot lights on (1) or off (0) and shadows cast (1) or not (0)
    std::array<std::array<std::uint32_t, 2>, 2> meshPrograms_{};
    std::uint32_t shadowProgram_ = 0;
    // Two maps in turn: a frame draws one while its scene reads the other, drawn the frame
    // before, so that it never waits for the rasteriser to finish the map it has just drawn.
    std::array<std::uint32_t, 2> shadowMaps_{};
    std::array<std::uint32_t, 2> shadowFramebuffers_{};
    std::array<platform::Mat4, 2> shadowViews_{};
    std::array<bool, 2> shadowDrawn_{};
    std::size_t shadowTurn_ = 0;  // the map this frame draws
    std::size_t shadowRead_ = 0;  // the map this frame's scene reads
    int shadowMapSize_ = 0;
    bool castShadows_ = false;
    platform::Mat4 sunViewProjection_{1.0f};
    std::uint32_t flatProgram_ = 0;
    struct ShapeBuffers {
        std::uint32_t vao = 0;
        std::uint32_t vertices = 0;
        std::uint32_t indices = 0;  // kept by the vertex array
        std::uint32_t instances = 0;
        int indexCount = 0;
        std::size_t capacity = 0;
        // the same shape for the shadow map: its corners once each and model matrices only
        std::uint32_t casterVao = 0;
        std::uint32_t casterVertices = 0;
        std::uint32_t casterIndices = 0;
        int casterIndexCount = 0;
        std::uint32_t casters = 0;
        std::size_t casterCapacity = 0;
    };
    std::array<ShapeBuffers, static_cast<std::size_t>(platform::Shape::Count)> shapes_{};
    std::array<std::vector<Instance>, static_cast<std::size_t>(platform::Shape::Count)> opaque_;
    std::array<std::vector<Instance>, static_cast<std::size_t>(platform::Shape::Count)> clear_;
    // Opaque parts wider than most of the view (the ground), drawn after the rest so that what
    // stands on them hides their fragments before they are shaded.
    std::array<std::vector<Instance>, static_cast<std::size_t>(platform::Shape::Count)> wide_;
    std::array<std::vector<platform::Mat4>, static_cast<std::size_t>(platform::Shape::Count)>
        casters_;
    struct Shadow {
        platform::Vec3 centre;
        float radius;
        float strength;
    };
    std::vector<Shadow> shadows_;
    std::unique_ptr<FlatBatch> flat_;
    std::unique_ptr<Font> font_;
    std::uint32_t whiteTexture_ = 0;
    std::uint32_t flatTexture_ = 0;
    std::vector<OverlayItem> overlay_;
    std::vector<platform::UiDrawItem> uiItems_;  // this frame's, for both UI passes
    RenderStats stats_;
};

}  // namespace render
