/*
 * Divides the rectangle by anchors: child i of n spans i/n to (i+1)/n along the chosen axis and
 * the full extent across it. Arrange records the direction it used, and OnLateUpdate compares that
 * with the safe area to decide whether to lay out again.
 */
#include "ui/windows/StripLayout.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

bool StripLayout::IsHorizontal() const {
    const platform::Rect& area = System<platform::Ui>().SafeAreaRect();
    return area.width >= area.height;
}

void StripLayout::Arrange() {
    _horizontal = IsHorizontal();
    _arranged = true;
    std::vector<platform::RectTransform*> parts;
    for (platform::Transform* child : transform().children()) {
        if (child->gameObject().activeSelf()) {
            if (auto* rect = child->gameObject().GetComponent<platform::RectTransform>()) {
                parts.push_back(rect);
            }
        }
    }
    const float count = static_cast<float>(parts.size());
    const float half = Spacing * 0.5f;
    // Three children with Spacing 16 take 0 to 1/3, 1/3 to 2/3 and 2/3 to 1. Neighbours each give
    // up 8 at their shared edge, and the outer ends stay flush. With no children the loop is
    // skipped, so nothing is divided by zero.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const float from = static_cast<float>(i) / count;
        const float to = static_cast<float>(i + 1) / count;
        const float before = i == 0 ? 0.0f : half;
        const float after = i + 1 == parts.size() ? 0.0f : half;
        platform::RectTransform& rect = *parts[i];
        if (_horizontal) {
            rect.SetAnchors({from, 0.0f}, {to, 1.0f});
            rect.SetOffsetMin({before, 0.0f});
            rect.SetOffsetMax({-after, 0.0f});
        } else {
            rect.SetAnchors({0.0f, from}, {1.0f, to});
            rect.SetOffsetMin({0.0f, before});
            rect.SetOffsetMax({0.0f, -after});
        }
    }
}

void StripLayout::OnLateUpdate() {
    if (!_arranged || IsHorizontal() != _horizontal) {
        Arrange();
    }
}
