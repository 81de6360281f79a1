#pragma once

#include "platform/scene/Component.h"

// Shares its rectangle among its active children in equal parts, side by side on a wide screen
// and one under the other on a tall one, with `Spacing` between them. Laid out on activation and
// again whenever the screen's shape changes.
class StripLayout : public platform::Component {
public:
    float Spacing = 16.0f;  // canvas units

    // The direction the children run in: along the longer side of the screen's safe area.
    [[nodiscard]] bool IsHorizontal() const;
    void Arrange();

protected:
    void OnActivate() override { Arrange(); }
    void OnLateUpdate() override;

private:
    bool _arranged = false;
    bool _horizontal = true;
};
