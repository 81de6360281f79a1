#pragma once

#include <array>

#include <glm/mat3x3.hpp>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas;
class GameObject;

// What the layout of a screen-space canvas depends on.
struct UiScreen {
    Vec2 size{1280.0f, 720.0f};  // pixels
    Rect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
};

// One element's placement: its rectangle in its own space (origin at its pivot, y down) and the
// map from that space to its root canvas's space (screen pixels for a screen-space canvas, the
// canvas plane's units for a world-space one).
struct RectLayout {
    glm::mat3 toCanvas{1.0f};
    Rect local;

    // top-left, top-right, bottom-right, bottom-left
    [[nodiscard]] std::array<Vec2, 4> Corners() const;
    [[nodiscard]] std::array<Vec2, 4> Corners(const Rect& part) const;
    [[nodiscard]] Vec2 ToCanvas(const Vec2& localPoint) const;
};

// The rectangle of a UI object, placed inside its parent's rectangle. All layout values are in
// the canvas's units (pixels divided by the canvas's scale factor), x right, y down:
// anchors (0, 0) are the parent's top-left corner and (1, 1) its bottom-right; the pivot is the
// point of this rectangle (0..1 each way) that sits at the anchored position and about which it
// rotates and scales; sizeDelta is the size beyond the anchors' span. Rotation about z and scale
// come from the object's transform (a positive angle turns counter-clockwise on screen); its
// position does not take part.
//
// An object under a canvas without a rectangle passes its parent's rectangle on unchanged.
class RectTransform : public Component {
public:
    // The object's rectangle, added when it has none.
    static RectTransform& Require(GameObject& object);

    // layout values
    [[nodiscard]] const Vec2& anchorMin() const { return anchorMin_; }
    [[nodiscard]] const Vec2& anchorMax() const { return anchorMax_; }
    [[nodiscard]] const Vec2& pivot() const { return pivot_; }
    [[nodiscard]] const Vec2& anchoredPosition() const { return anchoredPosition_; }
    [[nodiscard]] const Vec2& sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vec2& anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(const Vec2& anchor) { anchorMax_ = anchor; }
    void SetAnchors(const Vec2& min, const Vec2& max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(const Vec2& pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(const Vec2& position) { anchoredPosition_ = position; }
    void SetSizeDelta(const Vec2& size) { sizeDelta_ = size; }
    // Margins from the anchors' corners to this rectangle's corners (top-left, bottom-right);
    // setting them keeps the other corner in place.
    [[nodiscard]] Vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    [[nodiscard]] Vec2 offsetMax() const {
        return anchoredPosition_ + sizeDelta_ * (Vec2{1.0f} - pivot_);
    }
    void SetOffsetMin(const Vec2& offset);
    void SetOffsetMax(const Vec2& offset);
    // Fills the parent with these margins: left/top in `min`, right/bottom in `max`.
    void Stretch(const Vec2& marginMin = Vec2{0.0f}, const Vec2& marginMax = Vec2{0.0f});

    // canvases
    // The canvas this rectangle is laid out in: the topmost canvas among itself and its parents.
    [[nodiscard]] Canvas* rootCanvas() const;
    [[nodiscard]] bool IsWorldSpace() const;

    // geometry, for the present screen
    [[nodiscard]] RectLayout Layout() const;
    // Size in canvas units, rotation and scale not applied.
    [[nodiscard]] Vec2 Size() const { return Layout().local.size(); }
    // Bounding box in the root canvas's space.
    [[nodiscard]] Rect CanvasRect() const;
    // Bounding box in screen pixels (top-left origin, y down); a world-space element is
    // projected by the main camera (a zero rectangle when there is none). Outside any canvas:
    // a zero rectangle.
    [[nodiscard]] Rect ScreenRect() const;
    // The pivot in screen pixels: where an icon "is" on screen.
    [[nodiscard]] Vec2 ScreenPosition() const;
    // Corners in the world (top-left, top-right, bottom-right, bottom-left): on a world-space
    // canvas through the canvas's transform; on a screen-space one, the pixel corners at z 0.
    [[nodiscard]] std::array<Vec3, 4> WorldCorners() const;

    // One layout step: this rectangle inside a parent laid out as `parent`.
    [[nodiscard]] RectLayout LayoutIn(const RectLayout& parent, const UiScreen& screen,
                                      bool screenSpace) const;

private:
    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f};
};

// Points in the root canvas's space that a world-space canvas maps onto its plane: y flips,
// since the canvas's own y points up.
[[nodiscard]] Vec3 CanvasToWorld(const Canvas& root, const Vec2& canvasPoint);

}  // namespace platform
