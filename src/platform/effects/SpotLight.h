#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Effects;

// A cone of light along the object's forward. Switching the component off, or its object, puts
// the light out: only a light switched on is in the effects system's list the renderer reads.
class SpotLight : public Component {
public:
    SpotLight();
    ~SpotLight() override;

    static constexpr float MinSpotAngle = 1.0f;    // degrees
    static constexpr float MaxSpotAngle = 179.0f;  // degrees

    // Full opening angle of the cone, edge to edge.
    [[nodiscard]] float SpotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees) {
        spotAngle_ = Checked(degrees, MinSpotAngle, MaxSpotAngle, "spot angle");
    }
    // world units the light reaches
    [[nodiscard]] float Range() const { return range_; }
    void SetRange(float range) { range_ = Checked(range, 0.0f, 1e6f, "range"); }
    [[nodiscard]] float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = Checked(intensity, 0.0f, 1e6f, "intensity"); }
    // RGB, each 0..1
    [[nodiscard]] const Vec3& Colour() const { return colour_; }
    void SetColour(const Vec3& colour) { colour_ = glm::clamp(colour, Vec3(0.0f), Vec3(1.0f)); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class Effects;
    // Out-of-range values are brought into range with a warning naming the setting.
    [[nodiscard]] float Checked(float value, float low, float high, const char* name) const;

    Effects* effects_;
    float spotAngle_ = 30.0f;
    float range_ = 10.0f;
    float intensity_ = 1.0f;
    Vec3 colour_{1.0f, 1.0f, 1.0f};
};

}  // namespace platform
