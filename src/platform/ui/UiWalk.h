#pragma once

#include <array>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

// The UI's walk over a canvas, shared by its hit test and its drawing.
namespace platform::ui_walk {

// What a subtree inherits from the canvas groups above it.
struct Inherited {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

inline float Cross(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

inline float QuadArea(const std::array<Vec2, 4>& c) {
    return 0.5f * (Cross(c[1] - c[0], c[2] - c[0]) + Cross(c[2] - c[0], c[3] - c[0]));
}

// Pre-order over the visible part of a canvas: each UI object with its layout, parents before
// children, children in sibling order, so later visits draw on top.
template <class Visit>
void Walk(const GameObject& object, const RectLayout& parentLayout, Inherited inherited,
          const UiScreen& screen, bool screenSpace, bool isRoot, Visit& visit) {
    if (!object.activeInHierarchy()) {
        return;
    }
    const RectTransform* rect = nullptr;
    for (const auto& component : object.components()) {
        if (const auto* found = dynamic_cast<const RectTransform*>(component.get())) {
            rect = rect != nullptr ? rect : found;
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            if (group->enabled()) {
                inherited.alpha *= group->alpha();
                inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts();
            }
        } else if (const auto* nested = dynamic_cast<const Canvas*>(component.get())) {
            if (!isRoot && !nested->enabled()) {
                return;
            }
        }
    }
    if (!(inherited.alpha > 0.0f)) {
        return;
    }
    RectLayout layout = parentLayout;
    if (rect != nullptr && !isRoot) {
        layout = rect->LayoutIn(parentLayout, screen, screenSpace);
    }
    if (rect != nullptr) {
        visit(object, *rect, layout, inherited);
    }
    for (const Transform* child : object.transform().children()) {
        Walk(child->gameObject(), layout, inherited, screen, screenSpace, false, visit);
    }
}

template <class Visit>
void WalkCanvas(const Canvas& canvas, const UiScreen& screen, Visit& visit) {
    Walk(canvas.gameObject(), canvas.RootLayout(screen), Inherited{}, screen,
         !canvas.IsWorldSpace(), true, visit);
}

}  // namespace platform::ui_walk
