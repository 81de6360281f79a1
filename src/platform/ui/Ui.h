#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Rect.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

class Button;
class Camera;
class Canvas;
class Scene;
class Graphic;
class Joystick;

// What the pointer would hit at a screen point: the topmost element that catches the pointer,
// and the button or joystick that takes its presses (the nearest at or above it), if any.
struct UiHit {
    RectTransform* element = nullptr;
    Button* button = nullptr;
    Joystick* joystick = nullptr;
};

// Whether a press at an element's centre would reach an interactable button on it.
struct ClickCheck {
    bool clickable = false;
    Vec2 point{0.0f};    // pixels
    std::string reason;  // why not, naming the elements involved
};

// One visible graphic as the renderer draws it.
struct UiDrawItem {
    enum class Kind : std::uint8_t { Image, Text };
    Kind kind = Kind::Image;
    const Canvas* canvas = nullptr;    // the root canvas
    const Graphic* graphic = nullptr;  // null for a dragged joystick's disc and knob
    bool worldSpace = false;
    // The quad (top-left, top-right, bottom-right, bottom-left) in the root canvas's space:
    // pixels on a screen-space canvas; on a world-space one the canvas plane (y down), with
    // worldCorners the same points in the world. A horizontal or vertical fill is already cut.
    std::array<Vec2, 4> corners{};
    std::array<Vec3, 4> worldCorners{};
    Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 of the quad; (0, 0) is the sprite's top-left
    float rotation = 0.0f;  // degrees, counter-clockwise on screen, the sum along the chain
    // colour × button tint × canvas-group alpha
    Vec4 color{1.0f};
    // images
    std::string_view sprite;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    // labels: size in the root canvas's units (pixels on screen)
    std::string_view text;
    float fontSize = 0.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

// The UI system: the screen, its canvases, and the pointer's presses and clicks.
//
// Every frame, before physics and updates, ProcessInput takes the frame's pointer events from
// Input in the order they happened. A press
// goes to the topmost element under the pointer across the screen-space canvases (higher sort
// order on top; inside a canvas later siblings and deeper children on top); its nearest button
// or joystick, at or above it, takes the press, so a label passes its hit to its button. Elements
// under a canvas group with alpha 0 or blocksRaycasts off are passed through; inactive objects
// and disabled components are never hit. A click is a press and a release over the same
// interactable button; it raises the button's onClick at once.
class Ui {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;

    explicit Ui(Scene& scene);
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    // the screen, in pixels
    void SetScreenSize(int width, int height);  // both > 0
    [[nodiscard]] const Vec2& ScreenSize() const { return screen_.size; }
    // The device's safe area in pixels (top-left origin); by default the whole screen, which it
    // follows until set. It is clipped to the screen.
    void SetSafeArea(const Rect& pixels);
    void ClearSafeArea();
    [[nodiscard]] const Rect& SafeAreaRect() const { return screen_.safeArea; }
    [[nodiscard]] const UiScreen& Screen() const { return screen_; }

    // Sprite sizes in pixels, told by the renderer, for images that preserve their aspect.
    void SetSpriteSize(const std::string& sprite, const Vec2& pixels);
    [[nodiscard]] std::optional<Vec2> SpriteSize(std::string_view sprite) const;

    // Active root canvases: world-space ones first (creation order), then screen-space ones in
    // draw order.
    [[nodiscard]] std::vector<Canvas*> Canvases() const;
    [[nodiscard]] std::vector<Joystick*> Joysticks() const;
    // Active, enabled cameras in creation order.
    [[nodiscard]] const std::vector<Camera*>& ActiveCameras() const { return cameras_; }

    // pointer
    void ProcessInput();
    [[nodiscard]] UiHit Raycast(const Vec2& point) const;
    // The button held down by the pointer, and whether the pointer is still over it.
    [[nodiscard]] Button* PressedButton() const { return pressed_.get(); }
    [[nodiscard]] bool PressedButtonUnderPointer() const { return pressedOver_; }

    // for scripts: find an element and click it through the pointer
    // The first active rectangle (creation order) on an object of this name.
    [[nodiscard]] RectTransform* FindElement(std::string_view name) const;
    [[nodiscard]] Rect ScreenRectOf(const RectTransform& element) const;
    [[nodiscard]] ClickCheck CheckClick(const RectTransform& element) const;
    void PressAt(const Vec2& point);
    void ReleaseAt(const Vec2& point);
    // Presses and releases the pointer at the named element's centre when the check passes; the
    // next ProcessInput then clicks it through the same hit test as a finger would.
    ClickCheck ClickElement(std::string_view name);

    // drawing, in the order above; the strings point into the elements until they change
    void CollectDrawItems(std::vector<UiDrawItem>& out) const;
    [[nodiscard]] std::vector<UiDrawItem> DrawItems() const;

    // registration by the components themselves
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Joystick& joystick);
    void Unregister(Joystick& joystick);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    [[nodiscard]] std::uint64_t NextCanvasSerial() { return nextSerial_++; }

private:
    void Press(const Vec2& point);
    void Release(const Vec2& point);
    void Move(const Vec2& point);
    [[nodiscard]] std::vector<Canvas*> ScreenCanvases() const;

    Scene& scene_;
    UiScreen screen_;
    std::optional<Rect> safeArea_;
    std::map<std::string, Vec2, std::less<>> spriteSizes_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<Joystick>> joysticks_;
    // A camera leaves on its deactivation, which comes before it is gone.
    std::vector<Camera*> cameras_;
    std::uint64_t nextSerial_ = 1;
    Handle<Button> pressed_;
    bool pressedOver_ = false;
    Handle<Joystick> dragging_;
};

}  // namespace platform
