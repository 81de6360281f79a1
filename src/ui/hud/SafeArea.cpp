/*
 * Turns the safe area's pixel rectangle into anchors, which are fractions of a size, when the
 * object is created.
 */
#include "ui/hud/SafeArea.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace Scripts::UI {

void SafeArea::OnCreate() {
    _canvas = GetComponent<platform::Canvas>();
    _area = GetComponent<platform::RectTransform>();
    if (!_canvas || !_area) {
        return;
    }
    const platform::Canvas* root = _canvas->rootCanvas();
    // A nested canvas is measured by its root; one without a root is measured itself.
    const platform::Rect canvas = (root != nullptr ? root : _canvas.get())->PixelRect();
    // A canvas of no size (a window minimised at start) would give infinite anchors.
    if (canvas.width <= 0.0f || canvas.height <= 0.0f) {
        return;
    }
    const platform::Rect& safe = System<platform::Ui>().SafeAreaRect();
    // In a 1000 by 2000 canvas, a safe area at (0, 100) of 1000 by 1800 gives anchors (0, 0.05)
    // and (1, 0.95).
    _area->SetAnchorMin(AlignCenter({safe.x, safe.y}, canvas));
    _area->SetAnchorMax(AlignCenter({safe.x + safe.width, safe.y + safe.height}, canvas));
}

platform::Vec2 SafeArea::AlignCenter(const platform::Vec2& point, const platform::Rect& rect) {
    return {point.x / rect.width, point.y / rect.height};
}

}  // namespace Scripts::UI
