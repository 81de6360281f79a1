/*
 * Turns a canvas's settings into the scale and root rectangle from which its elements are laid
 * out. RootLayout takes its scale from ScaleFactorFor, which depends on the render mode, the scale
 * mode and the screen size, and returns the first link of the chain that RectTransform::Layout
 * continues downwards. The setters refuse or clamp bad numbers, because the scale is later used as
 * a divisor. The canvas is registered while active and unregistered when deactivated.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Ui.h"

namespace platform {

Canvas::Canvas(CanvasRenderMode mode)
    : renderMode_(mode), serial_(System<Ui>().NextCanvasSerial()) {
    RectTransform::Require(gameObject());
}

// Adds the rectangle if the object has none, so even this const getter can change the object.
RectTransform& Canvas::rectTransform() const {
    return RectTransform::Require(gameObject());
}

void Canvas::SetConstantScale(float pixelsPerUnit) {
    // The negated test also catches NaN, which fails every comparison. On an error the previous
    // scale stays in force.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
        scene().log().Error("Canvas '" + gameObject().name() +
                            "': the constant scale must be above 0, not " +
                            FormatNumber(pixelsPerUnit));
        return;
    }
    constantScale_ = pixelsPerUnit;
}

void Canvas::SetReferenceResolution(const Vec2& pixels) {
    if (!(pixels.x > 0.0f && pixels.y > 0.0f) || !std::isfinite(pixels.x) ||
        !std::isfinite(pixels.y)) {
        scene().log().Error("Canvas '" + gameObject().name() +
                            "': the reference resolution must be above 0 both ways, not " +
                            FormatNumber(pixels.x) + " x " + FormatNumber(pixels.y));
        return;
    }
    referenceResolution_ = pixels;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // A non-finite value falls back to an even blend of width and height.
    match_ = std::isfinite(match) ? Clamp01(match) : 0.5f;
}

float Canvas::ScaleFactorFor(const Vec2& screenSize) const {
    if (IsWorldSpace()) {
        return 1.0f;
    }
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) {
        return constantScale_;
    }
    // Blend in log space, so that a screen twice as wide and half as high keeps scale 1 at 0.5.
    const float byWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float byHeight = std::log2(screenSize.y / referenceResolution_.y);
    // A 2560 x 720 screen against a 1280 x 720 reference gives logs 1 and 0, so match 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(System<Ui>().ScreenSize());
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, since this canvas would otherwise find itself.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    return rectTransform().rootCanvas();
}

RectLayout Canvas::RootLayout(const UiScreen& screen) const {
    const RectTransform& rect = rectTransform();
    const Vec2 pivot = rect.pivot();
    RectLayout layout;
    if (IsWorldSpace()) {
        const Vec2 size = rect.sizeDelta();
        // toCanvas stays the identity: canvas space is the rectangle's own space, with its origin
        // at the pivot.
        layout.local = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        return layout;
    }
    // Covers the screen: local (0, 0) at the pivot, pixels = (local + pivot * size) * scale.
    const float scale = ScaleFactorFor(screen.size);
    const Vec2 size = screen.size / scale;
    layout.local = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    glm::mat3 m(scale);
    // mat3(scale) also puts the scale in the bottom-right cell, which must be 1 for points to map
    // correctly. At scale 2 on 1280 x 720 with a centred pivot, local x runs from -320 to 320 and
    // maps to 0..1280.
    m[2] = Vec3(pivot * size * scale, 1.0f);  // replaces the whole last column
    layout.toCanvas = m;
    return layout;
}

void Canvas::OnActivate() {
    System<Ui>().Register(*this);
}

void Canvas::OnDeactivate() {
    System<Ui>().Unregister(*this);
}

}  // namespace platform
