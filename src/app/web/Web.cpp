// The browser frontend: the game in a WebGL 2 canvas that fills the page, stepped once per
// animation frame. Touches, the mouse and the keys drive it as the desktop window's devices do.
// Built only by emscripten (the `web` preset); the page around it is Web.html.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/dump/Dump.h"
#include "app/screen/FrameOverlay.h"
#include "core/AllServices.h"
#include "core/InputService.h"
#include "platform/audio/Audio.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Ui.h"
#include "render/Renderer.h"
#include "render/Shaders.h"

namespace app {

namespace {

using platform::Key;
using platform::Vec2;

constexpr const char* Canvas = "#canvas";
constexpr double MaxFrameTime = 0.1;  // seconds; a longer stall is not caught up

// The page's safe area (notches, rounded corners) in CSS pixels: top, right, bottom, left.
EM_JS(void, ReadSafeAreaInsets, (double* insets), {
    const probe = document.getElementById('safe-area');
    const style = probe ? getComputedStyle(probe) : null;
    const sides = [ 'paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft' ];
    for (let i = 0; i < 4; ++i) {
        const value = style ? parseFloat(style[sides[i]]) : 0;
        HEAPF64[(insets >> 3) + i] = isFinite(value) ? value : 0;
    }
});

// What the page shows: the game runs (it hides its loading line), stopped, or reports a timed
// run.
enum class Status { Running = 0, Failed = 1, Report = 2 };
EM_JS(void, ShowStatus, (const char* text, int status), {
    if (Module.redoubtStatus) {
        Module.redoubtStatus(UTF8ToString(text), status);
    }
});
void ReportStatus(const std::string& text, Status status) {
    ShowStatus(text.c_str(), static_cast<int>(status));
}

// The key a KeyboardEvent.code names, for the keys the game and the window read.
Key FromCode(std::string_view code) {
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (code[3] - 'A'));
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code[5] - '0'));
    }
    struct Named {
        std::string_view code;
        Key key;
    };
    // F11 and F12 are left to the browser (its full screen and its tools).
    static constexpr Named Keys[] = {
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Escape", Key::Escape},
        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace},
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"ControlLeft", Key::LeftControl},
        {"ControlRight", Key::RightControl},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"F1", Key::F1},
        {"F2", Key::F2},
        {"F3", Key::F3},
        {"F4", Key::F4},
        {"F5", Key::F5},
        {"F6", Key::F6},
        {"F7", Key::F7},
        {"F8", Key::F8},
        {"F9", Key::F9},
        {"F10", Key::F10},
    };
    for (const Named& named : Keys) {
        if (named.code == code) {
            return named.key;
        }
    }
    return Key::Unknown;
}

class WebGame {
public:
    explicit WebGame(const Options& options);
    ~WebGame() = default;
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    void Frame();
    [[nodiscard]] std::string Dump();
    [[nodiscard]] std::string Element(std::string_view name);

private:
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* event, void* self);
    // Lets go of every key, button and finger: the page no longer hears their releases.
    void ReleaseAll();

    // Fits the canvas to its CSS size at the device's pixel ratio, and the UI's safe area to the
    // page's; true when either changed.
    bool FitCanvas();
    [[nodiscard]] Vec2 ToPixels(double cssX, double cssY) const;
    void ForwardLog();

    GameRun run_;
    platform::Engine& engine_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::optional<render::Renderer> renderer_;
    FrameStats frameStats_;
    glm::ivec2 size_{0};
    std::array<double, 4> insets_{};  // the safe area's, CSS pixels: top, right, bottom, left
    double pixelRatio_ = 1.0;
    double last_ = 0.0;  // ms, the previous frame's clock
    double now_ = 0.0;   // unscaled seconds the game has run
    double realSeconds_ = 0.0;
    std::uint64_t frames_ = 0;
    bool hidden_ = false;
    bool showStats_ = false;
    bool mouseHeld_ = false;
    std::optional<long> touch_;  // the finger that is the pointer
    std::size_t loggedLines_ = 0;
};

WebGame::WebGame(const Options& options)
    : run_(GameRun::Settings(options, false)), engine_(run_.engine()) {
    // Every file is read and checked before the graphics start.
    GameRun::Files files = GameRun::ReadFiles(options);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // At two or more device pixels to the CSS pixel, edges are fine without multisampling.
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    context_ = emscripten_webgl_create_context(Canvas, &attributes);
    if (context_ <= 0) {
        throw std::runtime_error("this browser cannot draw WebGL 2");
    }
    emscripten_webgl_make_context_current(context_);
    renderer_.emplace(render::ShaderDialect::Es);

    if (engine_.audio().Silent() != nullptr) {
        engine_.log().Info("no sound device; the game runs silent");
    }
    FitCanvas();
    run_.Start(options, std::move(files), size_);

    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
    emscripten_set_mousedown_callback(Canvas, this, EM_TRUE, &OnMouse);
    // Moves and releases anywhere: a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
    emscripten_set_touchstart_callback(Canvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(Canvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(Canvas, this, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(Canvas, this, EM_TRUE, &OnTouch);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnBlur);
    last_ = emscripten_get_now();
}

bool WebGame::FitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
    pixelRatio_ = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    const glm::ivec2 size{std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio_))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio_)))};
    // A phone turned changes both; the insets alone change when the browser's bars come and go.
    std::array<double, 4> insets{};
    ReadSafeAreaInsets(insets.data());
    if (size == size_ && insets == insets_) {
        return false;
    }
    platform::Ui& ui = engine_.ui();
    if (size != size_) {
        size_ = size;
        emscripten_set_canvas_element_size(Canvas, size.x, size.y);
        ui.SetScreenSize(size.x, size.y);
    }
    insets_ = insets;
    const auto px = [&](double css) { return static_cast<float>(css * pixelRatio_); };
    const Vec2 min{px(insets[3]), px(insets[0])};
    const Vec2 max = Vec2(size) - Vec2{px(insets[1]), px(insets[2])};
    if (min == Vec2{0.0f} && max == Vec2(size)) {
        ui.ClearSafeArea();
    } else {
        ui.SetSafeArea(platform::Rect::FromMinMax(min, max));
    }
    return true;
}

Vec2 WebGame::ToPixels(double cssX, double cssY) const {
    return Vec2{static_cast<float>(cssX * pixelRatio_), static_cast<float>(cssY * pixelRatio_)};
}

EM_BOOL WebGame::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& game = *static_cast<WebGame*>(self);
    const Key key = FromCode(event->code);
    if (key == Key::Unknown || event->ctrlKey || event->metaKey || event->altKey) {
        return EM_FALSE;  // the browser's shortcuts stay the browser's
    }
    game.engine_.input().SetKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;
}

EM_BOOL WebGame::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& game = *static_cast<WebGame*>(self);
    if (game.touch_) {
        return EM_FALSE;  // a finger is the pointer meanwhile
    }
    // The canvas fills the page from its top-left corner, so page and canvas places agree.
    const Vec2 at = game.ToPixels(event->clientX, event->clientY);
    platform::Input& input = game.engine_.input();
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
        game.mouseHeld_ = true;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0) {
        game.mouseHeld_ = false;
    }
    input.SetPointer(at, game.mouseHeld_);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebGame::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& game = *static_cast<WebGame*>(self);
    platform::Input& input = game.engine_.input();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged == EM_FALSE) {
            continue;
        }
        const Vec2 at = game.ToPixels(touch.clientX, touch.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            // The first finger down is the pointer until it lifts; others are ignored.
            if (!game.touch_ && !game.mouseHeld_) {
                game.touch_ = touch.identifier;
                input.SetPointer(at, true);
            }
        } else if (game.touch_ == touch.identifier) {
            const bool lifted =
                type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
            input.SetPointer(at, !lifted);
            if (lifted) {
                game.touch_.reset();
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL WebGame::OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                              void* self) {
    auto& game = *static_cast<WebGame*>(self);
    game.hidden_ = event->hidden != EM_FALSE;
    if (game.hidden_) {
        game.ReleaseAll();
    } else {
        game.last_ = emscripten_get_now();  // the hidden time is no frame time
    }
    return EM_FALSE;
}

EM_BOOL WebGame::OnBlur(int /*type*/, const EmscriptenFocusEvent* /*event*/, void* self) {
    static_cast<WebGame*>(self)->ReleaseAll();
    return EM_FALSE;
}

void WebGame::ReleaseAll() {
    platform::Input& input = engine_.input();
    for (int key = 0; key < static_cast<int>(Key::Count); ++key) {
        input.SetKey(static_cast<Key>(key), false);
    }
    input.SetPointer(input.PointerPosition(), false);
    mouseHeld_ = false;
    touch_.reset();
}

void WebGame::Frame() {
    const double tick = emscripten_get_now();
    const double real = std::max(0.0, (tick - last_) / 1000.0);
    last_ = tick;
    platform::Input& input = engine_.input();
    FitCanvas();
    if (hidden_) {
        input.EndFrame();
        return;
    }
    frameStats_.Add(real);
    realSeconds_ += real;

    if (input.GetKeyDown(Key::F3)) {
        showStats_ = !showStats_;
    }
    if (input.GetKeyDown(Key::M)) {
        engine_.audio().SetMuted(!engine_.audio().IsMuted());
    }
    const double dt = std::clamp(real, 0.0, MaxFrameTime);
    run_.Steer(now_);
    run_.Frame(static_cast<float>(dt));
    now_ += dt;
    ++frames_;

    if (const platform::Camera* camera = platform::Camera::Main(engine_.scene())) {
        engine_.audio().SetListener(camera->transform().position(), camera->transform().forward(),
                                    camera->transform().up());
    }
    if (showStats_) {
        frameStats_.Draw(*renderer_, engine_);
    }
    renderer_->Render(engine_, size_.x, size_.y);
    ForwardLog();
}

// The game's warnings and errors go to the browser's console as they are written.
void WebGame::ForwardLog() {
    const std::vector<platform::LogLine>& lines = engine_.log().Lines();
    for (; loggedLines_ < lines.size(); ++loggedLines_) {
        const platform::LogLine& line = lines[loggedLines_];
        const std::string text = "redoubt: " + line.text;
        switch (line.level) {
            case platform::LogLevel::Error:
                emscripten_console_error(text.c_str());
                break;
            case platform::LogLevel::Warning:
                emscripten_console_warn(text.c_str());
                break;
            default:
                break;
        }
    }
}

std::string WebGame::Dump() {
    RunInfo run;
    run.seed = engine_.settings().seed;
    run.frames = frames_;
    run.unscaledSeconds = now_;
    run.realSeconds = realSeconds_;
    nlohmann::ordered_json dump = BuildDump(engine_, run);
    dump["page"] = {{"width", size_.x},
                    {"height", size_.y},
                    {"pixelRatio", pixelRatio_},
                    {"frameSeconds", frameStats_.Average()},
                    {"hidden", hidden_}};
    const platform::Rect& safe = engine_.ui().SafeAreaRect();
    dump["page"]["safeArea"] = {safe.x, safe.y, safe.width, safe.height};
    const platform::Input& input = engine_.input();
    dump["page"]["pointer"] = {{"x", input.PointerPosition().x},
                               {"y", input.PointerPosition().y},
                               {"held", input.PointerHeld()}};
    // The on-screen joystick as the figure reads it: x right, y up, 0 at rest.
    bool dragging = false;
    for (const platform::Joystick* joystick : engine_.ui().Joysticks()) {
        dragging = dragging || joystick->IsDragging();
    }
    dump["page"]["joystick"] = {
        {"x", input.Joystick().x}, {"y", input.Joystick().y}, {"dragging", dragging}};
    // The opening flight and the figure's death hold the controls back.
    const auto* controls = Scripts::Infrastructure::AllServices::Instance()
                               .Find<Scripts::Infrastructure::InputService>();
    dump["page"]["controlsBlocked"] = controls == nullptr || controls->IsBlocked();
    return dump.dump();
}

// Where a tap reaches a named element, in CSS pixels, or why it cannot.
std::string WebGame::Element(std::string_view name) {
    nlohmann::ordered_json answer;
    platform::Ui& ui = engine_.ui();
    const platform::RectTransform* element = ui.FindElement(name);
    if (element == nullptr) {
        answer["found"] = false;
        return answer.dump();
    }
    const platform::ClickCheck check = ui.CheckClick(*element);
    answer["found"] = true;
    answer["clickable"] = check.clickable;
    answer["x"] = check.point.x / pixelRatio_;
    answer["y"] = check.point.y / pixelRatio_;
    if (!check.clickable) {
        answer["reason"] = check.reason;
    }
    return answer.dump();
}

WebGame* game = nullptr;

void Step(void* /*unused*/) {
    try {
        game->Frame();
    } catch (const std::exception& e) {
        const std::string text = std::string("the game stopped: ") + e.what();
        emscripten_console_error(("redoubt: " + text).c_str());
        ReportStatus(text, Status::Failed);
        emscripten_cancel_main_loop();
    }
}

}  // namespace

}  // namespace app

// The page's hooks (Web.html): a JSON dump of the game as a headless run writes one, and where a
// named UI element can be tapped. The text lives until the next call.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* redoubt_dump() {
    static std::string text;
    text = app::game != nullptr ? app::game->Dump() : "null";
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* redoubt_element(const char* name) {
    static std::string text;
    text = app::game != nullptr && name != nullptr ? app::game->Element(name) : "null";
    return text.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    using app::Status;
    try {
        const app::Options options =
            app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.headless) {
            // The timed run, as the desktop's headless one, for comparing the two.
            std::ostringstream out;
            const int code = app::RunHeadless(options, out);
            std::cout << out.str() << std::flush;
            app::ReportStatus(out.str(), code == 0 ? Status::Report : Status::Failed);
            return code;
        }
        // Lives as long as the page; the browser calls its frames.
        app::game = new app::WebGame(options);
        app::ReportStatus("running", Status::Running);
        emscripten_set_main_loop_arg(&app::Step, nullptr, 0, EM_FALSE);
    } catch (const std::exception& e) {
        emscripten_console_error((std::string("redoubt: ") + e.what()).c_str());
        app::ReportStatus(e.what(), Status::Failed);
        return 1;
    }
    return 0;
}
