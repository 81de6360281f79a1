#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {
class Engine;
}

namespace render {
class Renderer;
}

namespace app {

// The frame-time overlay of the windowed frontends (F3): a smoothed frame time and what the
// frame drew.
class FrameStats {
public:
    void Add(double seconds);
    [[nodiscard]] double Average() const { return average_; }
    void Draw(render::Renderer& renderer, platform::Engine& engine) const;

private:
    double average_ = 0.0;
};

// A line in a dark band across the middle of the screen ("Paused").
void Banner(render::Renderer& renderer, const glm::ivec2& screen, const std::string& text);

}  // namespace app
