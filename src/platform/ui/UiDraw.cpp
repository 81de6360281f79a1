// The UI's drawing: what the renderer draws, collected in its order.
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiWalk.h"

namespace platform {

using ui_walk::Inherited;
using ui_walk::QuadArea;
using ui_walk::WalkCanvas;

namespace {

// Rotation of the layout's x axis, counter-clockwise on a y-down screen, in degrees.
float LayoutRotation(const glm::mat3& m) {
    // The first column of the matrix is where the x axis ends up. Its y is negated because y
    // points down: an axis pointing up the screen, (0, -1), gives atan2(1, 0), which is 90
    // degrees.
    return std::atan2(-m[0][1], m[0][0]) * Rad2Deg;
}

// The scale is the length of the transformed x axis, so rotation does not affect it and a stretch
// along y alone is not counted. An axis of (0, 2) gives 2, which turns a font size of 24 into 48.
float LayoutScale(const glm::mat3& m) {
    return glm::length(Vec2(m[0]));
}

// The image's rectangle fitted to its sprite's aspect, centred.
Rect FitAspect(const Rect& r, const Vec2& spriteSize) {
    // Sizes of zero would divide by zero below, so the rectangle is returned as it is.
    if (!(spriteSize.x > 0.0f && spriteSize.y > 0.0f) || !(r.width != 0.0f && r.height != 0.0f)) {
        return r;
    }
    const float sprite = spriteSize.x / spriteSize.y;
    Vec2 size = r.size();
    // The side that is too long is shortened. A square sprite in a 200 x 100 rectangle becomes 100
    // x 100, moved in by 50 on the left. Using copysign keeps the sign of a negative width or
    // height.
    if (std::abs(size.x / size.y) > sprite) {
        size.x = std::copysign(std::abs(size.y) * sprite, size.x);
    } else {
        size.y = std::copysign(std::abs(size.x) / sprite, size.y);
    }
    const Vec2 min = r.center() - 0.5f * size;
    return {min.x, min.y, size.x, size.y};
}

// Cuts a linear fill out of the rectangle, with the matching part of the sprite.
void CutFill(const Image& image, Rect& part, Vec4& uv) {
    const float a = image.fillAmount();
    if (image.fillMethod() == FillMethod::Horizontal) {
        const bool fromRight = image.fillOrigin() == FillOrigin::Right;
        const float width = part.width * a;
        // The position must be worked out before the width is overwritten. With a width of 200 and
        // an amount of 0.25, a fill from the right moves x by 150, keeps a width of 50 and takes u
        // from 0.75 to 1.
        part.x = fromRight ? part.x + part.width - width : part.x;
        part.width = width;
        uv = fromRight ? Vec4{1.0f - a, 0.0f, 1.0f, 1.0f} : Vec4{0.0f, 0.0f, a, 1.0f};
    } else if (image.fillMethod() == FillMethod::Vertical) {
        // y points down: a fill from the bottom keeps the lower part
        const bool fromTop = image.fillOrigin() == FillOrigin::Top;
        const float height = part.height * a;
        // With a height of 100 and an amount of 0.3, a fill from the bottom moves y by 70 and
        // takes v from 0.7 to 1. Other fill methods leave the rectangle and uv whole and are
        // passed on through the item's fill fields.
        part.y = fromTop ? part.y : part.y + part.height - height;
        part.height = height;
        uv = fromTop ? Vec4{0.0f, 0.0f, 1.0f, a} : Vec4{0.0f, 1.0f - a, 1.0f, 1.0f};
    }
}

// A dragged joystick's disc and knob, on a screen-space canvas, whose units are pixels.
void AddJoystick(const Canvas& canvas, const Joystick& joystick, float alpha,
                 std::vector<UiDrawItem>& out) {
    const auto disc = [&](const Vec2& centre, float radius, Vec4 color) {
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::Image;
        item.canvas = &canvas;
        item.sprite = Joystick::Sprite;
        item.color = color;
        item.color.w *= alpha;
        item.corners = {centre + Vec2{-radius, -radius}, centre + Vec2{radius, -radius},
                        centre + Vec2{radius, radius}, centre + Vec2{-radius, radius}};
        for (std::size_t i = 0; i < item.corners.size(); ++i) {
            item.worldCorners[i] = Vec3(item.corners[i], 0.0f);
        }
        // A disc that is fully transparent or has no radius is left out.
        if (item.color.w > 0.0f && radius > 0.0f) {
            out.push_back(item);
        }
    };
    const float radius = joystick.HandleRadiusPixels();
    // The base goes in first so that the knob is drawn over it.
    disc(joystick.BasePosition(), radius, joystick.baseColor());
    disc(joystick.KnobPosition(), radius * joystick.knobSize(), joystick.knobColor());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// drawing

void Ui::CollectDrawItems(std::vector<UiDrawItem>& out) const {
    // The caller's vector is emptied, not replaced, so one kept between frames can reuse its
    // storage.
    out.clear();
    for (const Canvas* canvas : Canvases()) {
        const bool world = canvas->IsWorldSpace();
        auto visit = [&](const GameObject& object, const RectTransform& /*rect*/,
                         const RectLayout& layout, const Inherited& inherited) {
            for (const auto& component : object.components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                if (graphic == nullptr || !graphic->enabled()) {
                    continue;
                }
                UiDrawItem item;
                item.canvas = canvas;
                item.graphic = graphic;
                item.worldSpace = world;
                item.color = graphic->TintedColor();
                item.color.w *= inherited.alpha;
                // Fully faded graphics are dropped here, whether the alpha comes from their own
                // colour or from a canvas group. The negated test drops NaN as well.
                if (!(item.color.w > 0.0f)) {
                    continue;
                }
                Rect part = layout.local;
                if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                    // An empty fill shows nothing; without a fill method the amount is ignored.
                    if (image->fillMethod() != FillMethod::None && !(image->fillAmount() > 0.0f)) {
                        continue;
                    }
                    item.kind = UiDrawItem::Kind::Image;
                    item.sprite = image->sprite();
                    item.fillMethod = image->fillMethod();
                    item.fillAmount = image->fillAmount();
                    item.fillOrigin = image->fillOrigin();
                    item.fillClockwise = image->fillClockwise();
                    if (image->preserveAspect()) {
                        // Until the sprite's size is known, the image fills its whole rectangle.
                        if (const auto size = SpriteSize(image->sprite())) {
                            part = FitAspect(part, *size);
                        }
                    }
                    // The cut comes after the aspect fit. A half fill of a square sprite in 200 x
                    // 100 is first fitted to 100 x 100 and then cut to 50 x 100; in the other
                    // order, half the sprite would be stretched over 100 x 100.
                    CutFill(*image, part, item.uv);
                } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                    if (text->text().empty()) {
                        continue;
                    }
                    item.kind = UiDrawItem::Kind::Text;
                    item.text = text->text();
                    item.fontSize = text->fontSize() * LayoutScale(layout.toCanvas);
                    item.alignment = text->alignment();
                } else {
                    continue;
                }
                item.corners = layout.Corners(part);
                // A quad collapsed by a zero size or scale has nothing to draw.
                if (std::abs(QuadArea(item.corners)) < 1e-9f) {
                    continue;
                }
                item.rotation = LayoutRotation(layout.toCanvas);
                for (std::size_t i = 0; i < item.corners.size(); ++i) {
                    item.worldCorners[i] = world ? CanvasToWorld(*canvas, item.corners[i])
                                                 : Vec3(item.corners[i], 0.0f);
                }
                out.push_back(item);
            }
            // The joystick's discs follow the object's own graphics, so they lie over them, though
            // elements visited later can still cover them.
            if (const auto* joystick = object.GetComponent<Joystick>();
                joystick != nullptr && !world && joystick->isActiveAndEnabled() &&
                joystick->IsDragging()) {
                AddJoystick(*canvas, *joystick, inherited.alpha, out);
            }
        };
        // Raycast uses this same walk with the same screen, which keeps what is drawn on top and
        // what is hit in agreement.
        WalkCanvas(*canvas, screen_, visit);
    }
}

std::vector<UiDrawItem> Ui::DrawItems() const {
    std::vector<UiDrawItem> out;
    // This allocates a new list on each call; CollectDrawItems suits callers that run every frame.
    CollectDrawItems(out);
    return out;
}

}  // namespace platform
