// Whole frames in the window, as a player gets them: the game's frame, then the drawing of the
// built-in level at 1280 × 720, alone and with 200 posed monster models marching outside the
// base. Needs a display (run under xvfb-run -a); items per second are frames per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "app/desktop/DesktopWindow.h"
#include "core/ProcessContext.h"
#include "level/BuiltinScene.h"
#include "level/FigureAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Ui.h"
#include "render/Renderer.h"

namespace {

using platform::Shape;
using platform::Vec3;

// Six parts and an animator, the size of a monster model.
void Monster(platform::Scene& scene, const Vec3& at, int kind) {
    platform::GameObject& object = scene.CreateObject("Monster");
    object.transform().SetPosition(at);
    auto& animator = object.AddComponent<platform::Animator>(level::MonsterAnimatorController());
    animator.SetBool("IsMoving", true);
    animator.SetFloat("Speed", 2.0f);
    const platform::Vec4 skin = platform::Colour(kind == 0   ? 0x6aa84f
                                                 : kind == 1 ? 0x8e5bc4
                                                             : 0xc0504d);
    const auto part = [&](Shape shape, const Vec3& size, const Vec3& offset, platform::Limb limb) {
        platform::AddPart(object, shape, skin, size, offset).limb = limb;
    };
    part(Shape::Capsule, {0.7f, 0.9f, 0.5f}, {0.0f, 1.05f, 0.0f}, platform::Limb::Body);
    part(Shape::Sphere, {0.45f, 0.45f, 0.45f}, {0.0f, 1.7f, 0.05f}, platform::Limb::Head);
    part(Shape::Box, {0.18f, 0.7f, 0.18f}, {-0.45f, 1.1f, 0.0f}, platform::Limb::LeftArm);
    part(Shape::Box, {0.18f, 0.7f, 0.18f}, {0.45f, 1.1f, 0.0f}, platform::Limb::RightArm);
    part(Shape::Box, {0.22f, 0.6f, 0.22f}, {-0.18f, 0.3f, 0.0f}, platform::Limb::LeftLeg);
    part(Shape::Box, {0.22f, 0.6f, 0.22f}, {0.18f, 0.3f, 0.0f}, platform::Limb::RightLeg);
}

// The built-in level in a window, with `monsters` posed monster models in rings outside the
// walls, in view of the opening camera.
struct Stage {
    std::unique_ptr<app::DesktopWindow> window;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<Scripts::Infrastructure::ProcessContext> context;
    std::unique_ptr<platform::Engine> engine;
    glm::ivec2 size{0};

    bool Open(benchmark::State& state, int monsters, int samples) {
        try {
            app::DesktopWindow::Settings settings;
            settings.vsync = false;
            settings.samples = samples;
            window = std::make_unique<app::DesktopWindow>(settings);
        } catch (const app::WindowError& e) {
            state.SkipWithError(e.what());
            return false;
        }
        renderer = std::make_unique<render::Renderer>();
        context = std::make_unique<Scripts::Infrastructure::ProcessContext>();
        engine = std::make_unique<platform::Engine>();
        size = window->FramebufferSize();
        engine->ui().SetScreenSize(size.x, size.y);
        engine->scene().Register(level::LevelSceneName, level::BuildBuiltinScene);
        engine->scene().Load(level::LevelSceneName);
        for (int i = 0; i < monsters; ++i) {
            const float angle = static_cast<float>(i) * 2.399963f;
            const float radius = 12.0f + static_cast<float>(i % 10) * 0.9f;
            Monster(engine->scene(), {radius * std::cos(angle), 0.0f, radius * std::sin(angle)},
                    i % 3);
        }
        return true;
    }
    ~Stage() {
        engine.reset();
        context.reset();
        renderer.reset();
    }
};

void Frames(benchmark::State& state) {
    Stage stage;
    if (!stage.Open(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
        return;
    }
    stage.renderer->SetShadowMapSize(static_cast<int>(state.range(2)));
    platform::Engine& engine = *stage.engine;
    render::Renderer& renderer = *stage.renderer;
    app::DesktopWindow* window = stage.window.get();
    const glm::ivec2 size = stage.size;
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
        renderer.Render(engine, size.x, size.y);
        window->SwapBuffers();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["meshes"] = renderer.Stats().meshes;
    state.counters["casters"] = renderer.Stats().shadowCasters;
}
BENCHMARK(Frames)
    ->ArgsProduct({{0, 24, 200}, {0, 4}, {1024, 512, 0}})
    ->ArgNames({"monsters", "samples", "shadowmap"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

namespace {

// The renderer's own time on the main thread: Render alone, the game's frame and the swap left
// out. The driver's work done inside its calls (a software rasteriser shades vertices there)
// counts. The difference between 200 monsters and none, over 200, is the cost of one.
void RenderCall(benchmark::State& state) {
    Stage stage;
    if (!stage.Open(state, static_cast<int>(state.range(0)), 0)) {
        return;
    }
    stage.renderer->SetShadowMapSize(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        stage.engine->Frame(1.0f / 60.0f);
        state.ResumeTiming();
        stage.renderer->Render(*stage.engine, stage.size.x, stage.size.y);
        state.PauseTiming();
        stage.window->SwapBuffers();
        glFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(RenderCall)
    ->ArgsProduct({{0, 200}, {1024, 512, 0}})
    ->ArgNames({"monsters", "shadowmap"})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
