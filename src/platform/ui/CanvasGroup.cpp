/*
 * Clamps a group's alpha, turning NaN and infinities into 0.
 */
#include "platform/ui/CanvasGroup.h"

#include <cmath>

#include "platform/core/Math.h"

namespace platform {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::isfinite(alpha) ? Clamp01(alpha) : 0.0f;
}

}  // namespace platform
