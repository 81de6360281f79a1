#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class FillMethod : std::uint8_t {
    None,  // the whole image; the fill amount is kept but not drawn
    Horizontal,
    Vertical,
    Radial360,
};

// Where a fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones, and
// the direction from the centre at which a radial fill starts.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

// A coloured rectangle, textured with a sprite if it names one, optionally filled in part.
class Image : public Graphic {
public:
    // The renderer's name for a texture; empty draws the plain colour.
    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    [[nodiscard]] FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    [[nodiscard]] FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // Radial fills only.
    [[nodiscard]] bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    // Keeps the sprite's width-to-height ratio inside the rectangle (when the renderer told the
    // UI the sprite's size).
    [[nodiscard]] bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    // The visible part of a radial fill as a polygon in the rectangle's unit square (0..1, y
    // down): the centre first, then the boundary points in fill order. Empty when nothing shows.
    [[nodiscard]] static std::vector<Vec2> RadialFillPolygon(float amount, FillOrigin origin,
                                                             bool clockwise);

private:
    std::string sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace platform
