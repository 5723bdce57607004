#pragma once
#include <initializer_list>
#include <vector>

namespace host {

// Tangents are slopes (value per unit time). An infinite tangent holds the left value (a step).
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
public:
    // Kept sorted by time; Evaluate relies on it.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> list);

    float Evaluate(float t) const;
    // Returns the index the key landed at; a key at an existing time goes after it.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    int length() const { return static_cast<int>(keys.size()); }

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
};

} // namespace host
