/*
 * Draws text over the rendered frame: a panel of smoothed frame time and render counts, and a
 * centred banner. Both measure their text first, so that the dark rectangle behind it fits.
 */
#include "app/screen/FrameOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "render/Font.h"
#include "render/Renderer.h"

namespace app {

using platform::Vec2;
using platform::Vec4;

void FrameStats::Add(double seconds) {
    // The first sample is taken whole, later ones count for 5%: an average of 10 ms and a frame of
    // 30 ms give 11 ms.
    average_ = average_ <= 0.0 ? seconds : average_ * 0.95 + seconds * 0.05;
}

void FrameStats::Draw(render::Renderer& renderer, platform::Engine& engine) const {
    const render::RenderStats& stats = renderer.Stats();
    char line[256];
    std::snprintf(line, sizeof line,
                  "%.2f ms (%.0f fps)\n%d draw calls\n%d meshes, %d particles, %d UI items\n"
                  "%d objects\ntime scale %.2f",
                  average_ * 1000.0, average_ > 0.0 ? 1.0 / average_ : 0.0, stats.drawCalls,
                  stats.meshes, stats.particles, stats.uiItems, stats.objects,
                  static_cast<double>(engine.time().TimeScale()));
    const Vec2 size = renderer.font().Measure(line, 16);
    // The text starts 8 pixels inside the box, and the added 16 leaves the same margin at the far
    // side.
    renderer.OverlayRect(Vec2{8.0f}, Vec2{8.0f} + size + Vec2{16.0f}, Vec4{0.0f, 0.0f, 0.0f, 0.6f});
    renderer.OverlayText(line, Vec2{16.0f}, 16, Vec4{1.0f, 1.0f, 0.6f, 1.0f});
}

void Banner(render::Renderer& renderer, const glm::ivec2& screen, const std::string& text) {
    // A 720-pixel-high screen gives 30; below 432 the minimum of 18 holds.
    const int pixels = std::max(18, screen.y / 24);
    const Vec2 size = renderer.font().Measure(text, pixels);
    const Vec2 centre = Vec2(screen) * 0.5f;
    renderer.OverlayRect({0.0f, centre.y - size.y},
                         {static_cast<float>(screen.x), centre.y + size.y},
                         Vec4{0.0f, 0.0f, 0.0f, 0.65f});
    renderer.OverlayText(text, glm::round(centre - size * 0.5f), pixels, Vec4{1.0f});
}

}  // namespace app
