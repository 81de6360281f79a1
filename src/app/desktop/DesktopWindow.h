#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

struct GLFWwindow;

namespace app {

// No window could be made: no display, or no OpenGL 3.3. The message is one line.
class WindowError : public std::runtime_error {
public:
    explicit WindowError(const std::string& what) : std::runtime_error(what) {}
};

// The game's window: GLFW with an OpenGL 3.3 core context (through libepoxy), multisampled,
// resizable, with vsync. It turns the devices into the engine's input: keys, the mouse as the
// pointer (a left-button drag steers the on-screen joystick, as a finger would), and the first
// gamepad's left stick. Positions are in framebuffer pixels, the size the UI is laid out for.
class DesktopWindow {
public:
    struct Settings {
        int width = 1280;     // pixels, > 0
        int height = 720;     // pixels, > 0
        bool visible = true;  // hidden windows render offscreen (tests)
        bool vsync = true;
        int samples = 4;  // multisampling
    };

    // Raises WindowError.
    explicit DesktopWindow(const Settings& settings);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    [[nodiscard]] GLFWwindow* handle() const { return window_; }
    [[nodiscard]] glm::ivec2 FramebufferSize() const;

    // The close button was pressed (or Close was called).
    [[nodiscard]] bool CloseRequested() const;
    void Close();
    // Lost focus to another window and not yet back. A window never told about focus (no
    // window manager) counts as focused.
    [[nodiscard]] bool FocusLost() const { return focusLost_; }
    void ToggleFullscreen();
    [[nodiscard]] bool Fullscreen() const { return fullscreen_; }

    // Handles the window system's events and passes the devices' state on to the input.
    void PollEvents(platform::Input& input);
    void SwapBuffers();

private:
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    // Window coordinates to framebuffer pixels.
    [[nodiscard]] platform::Vec2 ToFramebuffer(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    bool fullscreen_ = false;
    bool focusLost_ = false;
    bool gamepadBack_ = false;         // the gamepad's B, held
    glm::ivec4 windowedPlacement_{0};  // x, y, width, height before full screen
    struct KeyEvent {
        int key;
        bool down;
    };
    std::vector<KeyEvent> keys_;
    std::vector<platform::PointerEvent> pointer_;  // the mouse's left button and moves
};

}  // namespace app
