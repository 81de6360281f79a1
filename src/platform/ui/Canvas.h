#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

enum class CanvasRenderMode : std::uint8_t {
    // Drawn over the 3D scene, filling the screen; receives the pointer.
    ScreenSpaceOverlay,
    // A rectangle in the 3D scene, placed by the canvas object's transform; drawn with the scene,
    // turned to the camera by game code; never receives the pointer.
    WorldSpace,
};

enum class CanvasScaleMode : std::uint8_t {
    // One canvas unit is `constantScale` pixels.
    ConstantPixelSize,
    // Units scale so that the reference resolution fills the screen, blending between matching
    // the width (0) and the height (1).
    ScaleWithScreenSize,
};

// The root of a UI hierarchy. Screen-space canvases are drawn and hit-tested in ascending
// sortOrder (equal orders in creation order); inside a canvas, later siblings and deeper children
// are on top. A canvas under another canvas is laid out by its rectangle like any element and
// only hides its subtree when disabled; its mode and order are not used.
//
// World-space canvases are drawn in ascending sortOrder too (equal orders in creation order),
// all before the screen-space ones; one with a sortOrder above 0 is drawn over the world, not
// hidden by what stands in front of it.
//
// The root rectangle: a screen-space canvas covers the screen (its anchors are not used); a
// world-space canvas is its rectangle's sizeDelta around its pivot, in the units of its
// transform (scale the transform down for a small label).
class Canvas : public Component {
public:
    explicit Canvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay);

    [[nodiscard]] CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    [[nodiscard]] bool IsWorldSpace() const { return renderMode_ == CanvasRenderMode::WorldSpace; }
    [[nodiscard]] int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // scaling of screen-space canvases
    [[nodiscard]] CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    [[nodiscard]] float constantScale() const { return constantScale_; }
    void SetConstantScale(float pixelsPerUnit);  // > 0
    [[nodiscard]] const Vec2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vec2& pixels);  // both > 0
    [[nodiscard]] float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);  // 0 width .. 1 height
    // Pixels per canvas unit on a screen of this size (1 for a world-space canvas).
    [[nodiscard]] float ScaleFactorFor(const Vec2& screenSize) const;
    [[nodiscard]] float ScaleFactor() const;

    // hierarchy
    [[nodiscard]] RectTransform& rectTransform() const;
    [[nodiscard]] bool IsRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas() const;
    // Creation order among canvases: breaks ties of sortOrder.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

    // The layout of the root rectangle.
    [[nodiscard]] RectLayout RootLayout(const UiScreen& screen) const;
    // The canvas's rectangle in pixels: the screen for a screen-space canvas.
    [[nodiscard]] Rect PixelRect() const { return rectTransform().ScreenRect(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    CanvasRenderMode renderMode_;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    int sortOrder_ = 0;
    float constantScale_ = 1.0f;
    Vec2 referenceResolution_{1280.0f, 720.0f};
    float match_ = 0.5f;
    std::uint64_t serial_;
};

}  // namespace platform
