#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// One key of a curve. The tangents are slopes (value per unit of time) on either side of the
// key; an infinite tangent holds the previous key's value up to the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A value over time: Hermite segments between keys, clamped to the first and last key outside
// their range. One key is a constant; no key reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two points (tangents set to its slope).
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd,
                                               float valueEnd);
    [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat tangents at both ends: slow out, slow in.
    [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd,
                                                  float valueEnd);

    [[nodiscard]] float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1 if a key already sits at that time
    // or the key is not finite in time or value.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Returns false for an index out of range.
    bool RemoveKey(int index);
    void Clear() { keys_.clear(); }

    [[nodiscard]] const std::vector<Keyframe>& keys() const { return keys_; }
    [[nodiscard]] std::size_t length() const { return keys_.size(); }
    [[nodiscard]] const Keyframe& operator[](std::size_t index) const { return keys_[index]; }

private:
    std::vector<Keyframe> keys_;  // ascending time, no two at the same time
};

}  // namespace platform
