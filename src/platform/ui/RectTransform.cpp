/*
 * Computes where UI rectangles lie, in canvas space, on screen and in the world. Layout finds the
 * topmost canvas, takes its root layout and applies LayoutIn once for each rectangle on the way
 * down, so every step builds on its parent's result. The other geometry queries start from that
 * layout; world-space results then pass through the canvas's transform and, for screen positions,
 * the main camera. Nothing is cached, so each query walks the parents again and sees the present
 * values.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Ui.h"

namespace platform {

namespace {

glm::mat3 Translation(const Vec2& t) {
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column, so the third column holds the translation.
    m[2] = Vec3(t, 1.0f);
    return m;
}

// Counter-clockwise on a y-down screen.
glm::mat3 Rotation(float degrees) {
    const float c = std::cos(degrees * Deg2Rad);
    const float s = std::sin(degrees * Deg2Rad);
    glm::mat3 m(1.0f);
    // At 90 degrees local x (1, 0) maps to (0, -1), which is up when y points down.
    m[0] = Vec3(c, -s, 0.0f);
    m[1] = Vec3(s, c, 0.0f);
    return m;
}

glm::mat3 Scaling(const Vec2& s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

float ZAngle(const Quat& rotation) {
    return ToEuler(rotation).z;
}

Rect Bounds(const std::array<Vec2, 4>& corners) {
    // Starts from a real corner, since starting at zero would pull the origin into the box.
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::FromMinMax(lo, hi);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// RectLayout

Vec2 RectLayout::ToCanvas(const Vec2& localPoint) const {
    // The third component 1 lets the matrix's translation take effect.
    const Vec3 p = toCanvas * Vec3(localPoint, 1.0f);
    return {p.x, p.y};
}

std::array<Vec2, 4> RectLayout::Corners() const {
    return Corners(local);
}

std::array<Vec2, 4> RectLayout::Corners(const Rect& part) const {
    const Vec2 lo = part.min();
    const Vec2 hi = part.max();
    // Each corner is mapped on its own, so a rotated rectangle keeps its true outline rather than
    // a bounding box.
    return {ToCanvas(lo), ToCanvas({hi.x, lo.y}), ToCanvas(hi), ToCanvas({lo.x, hi.y})};
}

// ---------------------------------------------------------------------------------------------
// RectTransform

RectTransform& RectTransform::Require(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) {
        return *existing;
    }
    return object.AddComponent<RectTransform>();
}

void RectTransform::SetOffsetMin(const Vec2& offset) {
    // Read before the size changes, because offsetMax is derived from both fields rewritten below.
    const Vec2 max = offsetMax();
    sizeDelta_ = max - offset;
    // Solves offsetMin for the position. With pivot 0.5, size 100 and position 0, an offset of -70
    // gives size 120 and position -10, and the far corner stays at 50.
    anchoredPosition_ = offset + sizeDelta_ * pivot_;
}

void RectTransform::SetOffsetMax(const Vec2& offset) {
    const Vec2 min = offsetMin();
    sizeDelta_ = offset - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
}

void RectTransform::Stretch(const Vec2& marginMin, const Vec2& marginMax) {
    anchorMin_ = Vec2{0.0f};
    anchorMax_ = Vec2{1.0f};
    SetOffsetMin(marginMin);
    // Margins count inwards but offsetMax counts towards the bottom right, hence the sign. Margins
    // of 10 all round give a sizeDelta of -20.
    SetOffsetMax(-marginMax);
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) {
            // No early exit: the last canvas found is the topmost one.
            root = canvas;
        }
    }
    return root;
}

bool RectTransform::IsWorldSpace() const {
    const Canvas* root = rootCanvas();
    return root != nullptr && root->IsWorldSpace();
}

RectLayout RectTransform::LayoutIn(const RectLayout& parent, const UiScreen& screen,
                                   bool screenSpace) const {
    // The parent's rectangle is measured from its pivot, so its min corner is added to reach the
    // anchors.
    Vec2 boxMin = parent.local.min() + anchorMin_ * parent.local.size();
    Vec2 boxMax = parent.local.min() + anchorMax_ * parent.local.size();
    // Anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give 180; equal anchors span
    // nothing, so the size is sizeDelta itself.
    Vec2 size = boxMax - boxMin + sizeDelta_;
    Vec2 pivotAt = boxMin + (boxMax - boxMin) * pivot_ + anchoredPosition_;

    // The safe area is in screen pixels, which match canvas space on a screen-space canvas alone.
    const SafeArea* safe = screenSpace ? GetComponent<SafeArea>() : nullptr;
    if (safe != nullptr && safe->enabled() &&
        std::abs(glm::determinant(parent.toCanvas)) > 1e-12f) {
        // The anchors span the safe area, seen from the parent, with no offsets.
        const glm::mat3 toParent = glm::inverse(parent.toCanvas);
        const Vec3 a = toParent * Vec3(screen.safeArea.min(), 1.0f);
        const Vec3 b = toParent * Vec3(screen.safeArea.max(), 1.0f);
        // A rotated or mirrored parent can swap the two corners, so they are sorted again.
        boxMin = glm::min(Vec2(a), Vec2(b));
        boxMax = glm::max(Vec2(a), Vec2(b));
        size = boxMax - boxMin;
        pivotAt = boxMin + size * pivot_;
    }

    const Transform& t = transform();
    RectLayout out;
    out.local = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // Applied from right to left: scale and rotate about the pivot, which is the local origin,
    // then move the pivot into place in the parent, then map to canvas space. The size in local
    // stays unscaled.
    out.toCanvas = parent.toCanvas * Translation(pivotAt) * Rotation(ZAngle(t.localRotation())) *
                   Scaling(Vec2(t.localScale()));
    return out;
}

RectLayout RectTransform::Layout() const {
    Canvas* root = rootCanvas();
    if (root == nullptr) {
        return RectLayout{glm::mat3(1.0f), Rect{}};
    }
    const UiScreen& screen = System<Ui>().Screen();
    // The rectangles from just below the root down to this one.
    std::vector<const RectTransform*> chain;
    const Transform* rootTransform = &root->transform();
    // rootCanvas climbed this same parent chain, so the loop is sure to meet the root. The root is
    // left out because RootLayout supplies its rectangle; when this is the root, the chain stays
    // empty.
    for (const Transform* t = &transform(); t != rootTransform; t = t->parent()) {
        if (const RectTransform* rect = t->gameObject().GetComponent<RectTransform>()) {
            chain.push_back(rect);
        }
    }
    RectLayout layout = root->RootLayout(screen);
    const bool screenSpace = !root->IsWorldSpace();
    // The chain was gathered from the bottom up, but a child needs its parent's finished layout,
    // so it is walked in reverse.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        layout = (*it)->LayoutIn(layout, screen, screenSpace);
    }
    return layout;
}

Rect RectTransform::CanvasRect() const {
    return Bounds(Layout().Corners());
}

Rect RectTransform::ScreenRect() const {
    const Canvas* root = rootCanvas();
    if (root == nullptr) {
        return Rect{};
    }
    if (!root->IsWorldSpace()) {
        // Canvas space is already screen pixels here, as RootLayout put the scale into the matrix.
        return CanvasRect();
    }
    const Camera* camera = Camera::Main(scene());
    if (camera == nullptr) {
        return Rect{};
    }
    const std::array<Vec3, 4> world = WorldCorners();
    std::array<Vec2, 4> screen{};
    for (std::size_t i = 0; i < world.size(); ++i) {
        // Each corner is projected separately, since perspective can make the projected shape
        // uneven.
        screen[i] = Vec2(camera->WorldToScreenPoint(world[i]));
    }
    return Bounds(screen);
}

Vec2 RectTransform::ScreenPosition() const {
    const Canvas* root = rootCanvas();
    if (root == nullptr) {
        return Vec2{0.0f};
    }
    const RectLayout layout = Layout();
    // Local (0, 0) is the pivot, which is the centre only when the pivot is 0.5 both ways.
    const Vec2 pivotPoint = layout.ToCanvas(Vec2{0.0f});
    if (!root->IsWorldSpace()) {
        return pivotPoint;
    }
    const Camera* camera = Camera::Main(scene());
    return camera != nullptr ? Vec2(camera->WorldToScreenPoint(CanvasToWorld(*root, pivotPoint)))
                             : Vec2{0.0f};
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    const RectLayout layout = Layout();
    const std::array<Vec2, 4> corners = layout.Corners();
    const Canvas* root = rootCanvas();
    std::array<Vec3, 4> out{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Without a canvas the layout is an empty rectangle under the identity, which takes this
        // pixel branch too.
        out[i] = root != nullptr && root->IsWorldSpace() ? CanvasToWorld(*root, corners[i])
                                                         : Vec3(corners[i], 0.0f);
    }
    return out;
}

Vec3 CanvasToWorld(const Canvas& root, const Vec2& canvasPoint) {
    // Canvas point (0, 10) lies 10 units below the pivot, so it becomes (0, -10, 0) in the canvas
    // object's space before its transform applies.
    return root.transform().TransformPoint(Vec3(canvasPoint.x, -canvasPoint.y, 0.0f));
}

}  // namespace platform
