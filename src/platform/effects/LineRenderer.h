#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Effects;

// A strip through a list of points, drawn facing the camera, its width and colour running from
// the start values at the first point to the end values at the last. Only a line switched on
// (enabled, on an active object) is in the effects system's list the renderer reads.
class LineRenderer : public Component {
public:
    LineRenderer();
    ~LineRenderer() override;

    // points
    [[nodiscard]] const std::vector<Vec3>& Positions() const { return positions_; }
    [[nodiscard]] int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositions(const std::vector<Vec3>& positions) { positions_ = positions; }
    // Replaces one point; an index outside the list is refused with a warning.
    void SetPosition(int index, const Vec3& position);
    // Points in world space, or in the object's space (moving with it).
    [[nodiscard]] bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    // A point as the renderer places it in the world.
    [[nodiscard]] Vec3 WorldPosition(int index) const;

    // widths, world units, >= 0 (negative ones are refused with a warning)
    [[nodiscard]] float StartWidth() const { return startWidth_; }
    [[nodiscard]] float EndWidth() const { return endWidth_; }
    void SetStartWidth(float width);
    void SetEndWidth(float width);
    // Width at `t` along the line, 0 at the first point and 1 at the last.
    [[nodiscard]] float WidthAt(float t) const;

    // colours, RGBA, each 0..1
    [[nodiscard]] const Vec4& StartColour() const { return startColour_; }
    [[nodiscard]] const Vec4& EndColour() const { return endColour_; }
    void SetColours(const Vec4& start, const Vec4& end);
    [[nodiscard]] Vec4 ColourAt(float t) const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class Effects;
    [[nodiscard]] float CheckedWidth(float width, float kept, const char* name) const;

    Effects* effects_;

    std::vector<Vec3> positions_;
    bool useWorldSpace_ = true;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Vec4 startColour_{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 endColour_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace platform
