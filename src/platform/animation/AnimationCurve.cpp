/*
 * Builds keyframe curves and evaluates them with cubic Hermite interpolation. The constructor and
 * the factories put their keys in through AddKey, which keeps the list in ascending time without
 * duplicates. Evaluate depends on that order for its binary search and on distinct times for a
 * span above zero.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace platform {

namespace {
// Tangents are not tested, because an infinite one is legal and marks a step.
bool IsFinite(const Keyframe& key) {
    return std::isfinite(key.time) && std::isfinite(key.value);
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& key : keys) {
        if (AddKey(key) < 0) {
            LogWarning("AnimationCurve: key at time " + std::to_string(key.time) +
                       " dropped (not finite, or a second key at that time)");
        }
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
    // Equal times would divide by zero in the slope, so the curve becomes one key holding the end
    // value.
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe{timeStart, valueEnd, 0.0f, 0.0f}});
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
    if (timeStart == timeEnd) {
        return AnimationCurve({Keyframe{timeStart, valueEnd, 0.0f, 0.0f}});
    }
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, 0.0f}, Keyframe{timeEnd, valueEnd, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // NaN must be caught here: it fails both range tests, and the search would then return end().
    // Past these two returns, time lies strictly between the first and last key, so next has a key
    // before it.
    if (std::isnan(time) || time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // First key after `time`; the segment runs from the key before it.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    // Tangents are slopes per unit of time, so they are scaled by span to fit s in 0..1.
    // EaseInOut(0, 0, 2, 10) at time 0.5 gives s = 0.25, h01 = 0.15625 and a result of 1.5625.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (!IsFinite(key)) {
        return -1;
    }
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    // lower_bound stops at the first key not earlier than the new one, so a duplicate can sit
    // nowhere else.
    if (at != keys_.end() && at->time == key.time) {
        return -1;
    }
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= keys_.size()) {
        return false;
    }
    keys_.erase(keys_.begin() + index);
    return true;
}

}  // namespace platform
