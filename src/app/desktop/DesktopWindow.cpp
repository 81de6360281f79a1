/*
 * Opens the window with its OpenGL context and turns GLFW's callbacks and gamepad state into calls
 * on the engine's input. The callbacks only queue key and pointer events in the window object,
 * which they find through GLFW's user pointer. PollEvents runs them, then drains both queues into
 * the input and adds the first gamepad's state. It has to run once a frame before the input is
 * read, as the loop in RunDesktop does. Mouse positions are converted to framebuffer pixels as
 * they are queued.
 */
#include "app/desktop/DesktopWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "platform/input/Input.h"

namespace app {

using platform::Key;
using platform::PointerEvent;

namespace {

// GLFW keeps one process-wide state, made with the first window and ended at exit: ending it
// with each last window would drop the display connection, and a display server that regenerates
// when its last client leaves (Xvfb) may refuse the next one for a moment.
bool InitialiseGlfw() {
    // The static makes the first call's outcome final: a failed start is remembered and not tried
    // again.
    static const bool ready = [] {
        if (glfwInit() == GLFW_FALSE) {
            return false;
        }
        std::atexit(glfwTerminate);
        return true;
    }();
    return ready;
}

std::string LastGlfwError() {
    // Stays null when GLFW has no error pending. Reading the error also clears it, so a second
    // call would not return it again.
    const char* description = nullptr;
    glfwGetError(&description);
    return description != nullptr ? description : "unknown error";
}

Key FromGlfw(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
        // The offset carries over, so C, two after A, becomes Key::A + 2. This relies on Key
        // listing its letters consecutively, as the next two ranges do for digits and F1 to F12.
        return static_cast<Key>(static_cast<int>(Key::A) + (key - GLFW_KEY_A));
    }
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - GLFW_KEY_0));
    }
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - GLFW_KEY_F1));
    }
    switch (key) {
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_TAB:
            return Key::Tab;
        case GLFW_KEY_BACKSPACE:
            return Key::Backspace;
        case GLFW_KEY_LEFT_SHIFT:
            return Key::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT:
            return Key::RightShift;
        case GLFW_KEY_LEFT_CONTROL:
            return Key::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL:
            return Key::RightControl;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

// Small stick movements are noise.
float DeadZone(float value) {
    constexpr float Zone = 0.15f;
    if (std::fabs(value) < Zone) {
        return 0.0f;
    }
    // Rescales what is left so that the output starts from 0 at the zone's edge instead of
    // jumping, and still reaches 1 at full tilt: 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and
    // -0.575 gives -0.5.
    return (value - std::copysign(Zone, value)) / (1.0f - Zone);
}

}  // namespace

DesktopWindow::DesktopWindow(const Settings& settings) {
    if (!InitialiseGlfw()) {
        throw WindowError("cannot open a window: " + LastGlfwError() +
                          " (is a display available? try xvfb-run -a)");
    }
    // Hints apply to the next window created and persist after it, so each one is set every time;
    // a window asking for 0 samples does not inherit an earlier one's 4.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_SAMPLES, settings.samples);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    window_ = glfwCreateWindow(settings.width, settings.height, "Redoubt", nullptr, nullptr);
    if (window_ == nullptr) {
        const std::string why = LastGlfwError();
        throw WindowError("cannot open an OpenGL 3.3 window: " + why);
    }
    // GLFW keeps this raw pointer for the callbacks, so the object must stay at its address while
    // the window lives.
    glfwSetWindowUserPointer(window_, this);
    glfwSetKeyCallback(window_, &DesktopWindow::OnKey);
    glfwSetWindowFocusCallback(window_, &DesktopWindow::OnFocus);
    glfwSetMouseButtonCallback(window_, &DesktopWindow::OnMouseButton);
    glfwSetCursorPosCallback(window_, &DesktopWindow::OnCursor);
    // The swap interval and glEnable act on the current context, so this must come before them.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(settings.vsync ? 1 : 0);
    glEnable(GL_MULTISAMPLE);
}

DesktopWindow::~DesktopWindow() {
    // The context goes with the window, so users of OpenGL must end first; RunDesktop declares its
    // renderer after the window for that order.
    glfwDestroyWindow(window_);
}

glm::ivec2 DesktopWindow::FramebufferSize() const {
    glm::ivec2 size{0};
    glfwGetFramebufferSize(window_, &size.x, &size.y);
    return size;
}

bool DesktopWindow::CloseRequested() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

void DesktopWindow::Close() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void DesktopWindow::ToggleFullscreen() {
    if (!fullscreen_) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
        if (mode == nullptr) {
            return;
        }
        // Saved before the switch, since afterwards GLFW would report the full-screen placement.
        glfwGetWindowPos(window_, &windowedPlacement_.x, &windowedPlacement_.y);
        glfwGetWindowSize(window_, &windowedPlacement_.z, &windowedPlacement_.w);
        // Taking the monitor's present mode keeps the desktop's resolution and refresh rate.
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        fullscreen_ = true;
    } else {
        glfwSetWindowMonitor(window_, nullptr, windowedPlacement_.x, windowedPlacement_.y,
                             windowedPlacement_.z, windowedPlacement_.w, 0);
        fullscreen_ = false;
    }
}

void DesktopWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
    // GLFW_REPEAT is dropped, so a held key gives one press and one release.
    if (action == GLFW_PRESS || action == GLFW_RELEASE) {
        self->keys_.push_back({key, action == GLFW_PRESS});
    }
}

void DesktopWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
    if (button == GLFW_MOUSE_BUTTON_LEFT && (action == GLFW_PRESS || action == GLFW_RELEASE)) {
        double x = 0.0, y = 0.0;
        // The button callback carries no position, so the cursor is asked for it.
        glfwGetCursorPos(window, &x, &y);
        self->pointer_.push_back(
            {action == GLFW_PRESS ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
             self->ToFramebuffer(x, y)});
    }
}

void DesktopWindow::OnCursor(GLFWwindow* window, double x, double y) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
    self->pointer_.push_back({PointerEvent::Kind::Move, self->ToFramebuffer(x, y)});
}

platform::Vec2 DesktopWindow::ToFramebuffer(double x, double y) const {
    int windowWidth = 1, windowHeight = 1;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    const glm::ivec2 framebuffer = FramebufferSize();
    // On a high-density display a 1280 by 720 window may have a 2560 by 1440 framebuffer: the
    // scale is 2 and (100, 50) becomes (200, 100). The lower bound of 1 avoids dividing by zero.
    const platform::Vec2 scale{
        static_cast<float>(framebuffer.x) / static_cast<float>(std::max(windowWidth, 1)),
        static_cast<float>(framebuffer.y) / static_cast<float>(std::max(windowHeight, 1))};
    return platform::Vec2{static_cast<float>(x), static_cast<float>(y)} * scale;
}

void DesktopWindow::OnFocus(GLFWwindow* window, int focused) {
    auto* self = static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
    self->focusLost_ = focused == GLFW_FALSE;
}

void DesktopWindow::PollEvents(platform::Input& input) {
    glfwPollEvents();
    for (const KeyEvent& event : keys_) {
        input.SetKey(FromGlfw(event.key), event.down);
    }
    keys_.clear();

    // The mouse as the pointer: every press, release and move since the last poll, in order,
    // so a click shorter than a frame is not lost.
    for (const PointerEvent& event : pointer_) {
        switch (event.kind) {
            case PointerEvent::Kind::Down:
                input.PointerDown(event.position);
                break;
            case PointerEvent::Kind::Up:
                input.PointerUp(event.position);
                break;
            case PointerEvent::Kind::Move:
                input.PointerMove(event.position);
                break;
        }
    }
    pointer_.clear();

    // The first gamepad's left stick (y up for the game), and its B button, which backs out as
    // Escape does.
    platform::Vec2 stick{0.0f};
    bool back = false;
    for (int pad = GLFW_JOYSTICK_1; pad <= GLFW_JOYSTICK_LAST; ++pad) {
        GLFWgamepadstate state;
        if (glfwJoystickIsGamepad(pad) == GLFW_TRUE && glfwGetGamepadState(pad, &state) != 0) {
            stick = {DeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_X]),
                     -DeadZone(state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y])};
            back = state.buttons[GLFW_GAMEPAD_BUTTON_B] == GLFW_PRESS;
            break;
        }
    }
    input.SetGamepadStick(stick);
    // Only a change is sent: repeating "up" every frame would release an Escape held on the
    // keyboard.
    if (back != gamepadBack_) {
        gamepadBack_ = back;
        input.SetKey(platform::Key::Escape, back);
    }
}

void DesktopWindow::SwapBuffers() {
    // The back buffer is undefined after a swap, so RunDesktop saves its screenshots before
    // calling this.
    glfwSwapBuffers(window_);
}

}  // namespace app
