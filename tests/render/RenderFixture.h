#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Ui.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"

namespace testing_support {

// RGBA pixels of one rendered frame, top row first.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // Pixels inside [x0, x1) × [y0, y1) for which `match` holds.
    template <class F>
    [[nodiscard]] int Count(F&& match, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
        x1 = x1 < 0 ? width : x1;
        y1 = y1 < 0 ? height : y1;
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                count += match(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
};

inline bool Reddish(const glm::ivec3& c) {
    return c.x > 90 && c.x > 2 * c.y && c.x > 2 * c.z;
}

// A hidden window and a renderer over a fresh headless engine: the pixel tests draw small
// scenes offscreen. They need a display; CI runs them under xvfb-run, and without one they fail
// rather than pass unseen.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override { Open(320, 240); }

    void Open(int width, int height) {
        renderer_.reset();
        window_.reset();
        ASSERT_NE(std::getenv("DISPLAY"), nullptr)
            << "the render tests need a display: run them under xvfb-run -a";
        app::DesktopWindow::Settings settings;
        settings.width = width;
        settings.height = height;
        settings.visible = false;
        settings.vsync = false;
        window_ = std::make_unique<app::DesktopWindow>(settings);
        renderer_ = std::make_unique<render::Renderer>();
        engine_ = std::make_unique<platform::Engine>();
        size_ = window_->FramebufferSize();
        engine_->ui().SetScreenSize(size_.x, size_.y);
    }

    Frame Draw() {
        engine_->Frame(1.0f / 60.0f);
        renderer_->Render(*engine_, size_.x, size_.y);
        return {size_.x, size_.y, render::ReadPixels(size_.x, size_.y)};
    }

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return engine_->scene(); }
    render::Renderer& renderer() { return *renderer_; }
    glm::ivec2 size_{0};

private:
    std::unique_ptr<app::DesktopWindow> window_;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
