/*
 * Scalar helpers for clamping, blending, wrapping, stepping towards a goal and rounding to int.
 * Angles are in degrees, and the functions that move or blend them go through DeltaAngle, so they
 * take the short way round. SmoothDamp keeps its state between calls in the caller's velocity,
 * which must be passed back in on the next step.
 */
#pragma once
#include <cmath>
#include <concepts>
#include <limits>
#include <utility>

namespace host::Mathf {

inline constexpr float PI = 3.1415927f;
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;
// The smallest positive float, about 1.4e-45, not the gap between 1 and the next float. It is far
// too small to serve as a general tolerance.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Integer form; safe comparisons so Clamp(i, 0, list.size()) does what it reads.
template <std::integral V, std::integral A, std::integral B> constexpr V Clamp(V value, A min, B max) {
    if (std::cmp_less(value, min)) return static_cast<V>(min);
    if (std::cmp_greater(value, max)) return static_cast<V>(max);
    return value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
constexpr float InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero, so they give 0. Reversed ends work: (20, 10, 15) gives -5 /
    // -10 = 0.5.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
constexpr float Sign(float f) {
    // Zero counts as positive, so the result is not 0 for a zero input.
    return f >= 0 ? 1.0f : -1.0f;
}

constexpr float MoveTowards(float current, float target, float maxDelta) {
    float diff = target - current;
    // Already there stays there, even when a negative delta pushes away.
    if (diff == 0 || (diff < 0 ? -diff : diff) <= maxDelta) return target;
    // The target is farther away than maxDelta here, so a positive step cannot pass it. A negative
    // maxDelta moves away from it.
    return current + Sign(diff) * maxDelta;
}

inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, about 0.001 near 1000. The Epsilon
    // floor keeps it above zero, without which the strict comparison would call 0 and 0 different.
    return std::fabs(b - a) < std::fmax(0.000001f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8);
}

inline float Repeat(float t, float length) {
    // floor, unlike truncation, wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp absorbs rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    // Folds a cycle of twice the length: t = 4 with length 3 gives 3 - |4 - 3| = 2.
    return length - std::fabs(Repeat(t, length * 2) - length);
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Returns target as given, not current + delta, so the number may jump a full turn: from 350
    // to 10, a step of 30 gives 10, while a step of 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

inline float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// Critically damped spring, the polynomial approximation of exp() from Game Programming Gems 4.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = Infinity) {
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    float change = Clamp(current - target, -maxChange, maxChange);
    float goal = target;
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real goal.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

// Halves go to the even neighbour, so rounding is unbiased.
inline int RoundToInt(float f) {
    float lower = std::floor(f);
    float frac = f - lower;
    // n comes from floor, so the fraction is never negative: -2.5 gives n = -3 and fraction 0.5,
    // and odd n moves up to -2.
    int n = static_cast<int>(lower);
    if (frac > 0.5f) return n + 1;
    if (frac < 0.5f) return n;
    return (n % 2 == 0) ? n : n + 1;
}
inline int FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
inline int CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}

} // namespace host::Mathf
