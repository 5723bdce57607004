/*
 * Evaluates a smooth curve through time-sorted keys and builds a few common shapes. The
 * constructor sorts its list and AddKey inserts in place, so Evaluate can find its segment by
 * binary search. Code that edits the keys directly must keep that order itself. Outside the keyed
 * range the nearest end value holds.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> list) : keys(list) {
    // Stable, so keys that share a time keep their list order, as they would when added one by one
    // with AddKey.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float time, const Keyframe& k) { return time < k.time; });
    // With t strictly between the first and last times, right is neither begin() nor end(), so
    // right - 1 is valid too.
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0 || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float s = (t - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights. Tangents are slopes per unit time while s runs 0..1, hence the factor
    // dt. At s = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0, 0});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::upper_bound(keys.begin(), keys.end(), key, EarlierThan);
    auto placed = keys.insert(at, key); // may reallocate, so begin() is read after
    return static_cast<int>(placed - keys.begin());
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return {Keyframe{t0, v0, 0, 0}};
    // The same slope at both ends reduces the cubic to a straight line: (0, 0) to (2, 6) gives
    // slope 3 and the value 3 at t = 1.
    float slope = (v1 - v0) / (t1 - t0);
    return {Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return {Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return {Keyframe{t0, v0, 0, 0}};
    return {Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}};
}

} // namespace host
