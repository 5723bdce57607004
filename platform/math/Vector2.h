/*
 * A 2D float vector with arithmetic by component, lengths, angles, blending and stepping. The
 * compound operators and Normalize are built on the plain forms, so a change to one of those
 * carries through to them. Operations return new values, apart from the compound operators and
 * Normalize, which change the vector in place.
 */
#pragma once
#include <cmath>

#include "platform/math/Mathf.h"

namespace host {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    // Members rather than free functions, so mixing with Vector3 picks the left operand's type.
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Exact comparison, with no tolerance: results reached by different arithmetic may differ in
    // the last bit.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }

    // Needs no square root, so it suits comparing lengths, as MoveTowards does with the square of
    // its step.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        float m = Magnitude();
        // A vector of length 1e-5 or less has no reliable direction and gives zero instead, which
        // also avoids dividing by zero. (3, 4) gives (0.6, 0.8).
        return m > 1e-5f ? *this / m : zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // t outside 0..1 carries on past the ends: from 0 to 10, t = 1.5 gives 15.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        Vector2 to = target - current;
        float sqr = to.SqrMagnitude();
        // Squaring would hide the sign of a negative maxDelta, so that is tested first; a negative
        // step moves away from the target.
        if (sqr == 0 || (maxDelta >= 0 && sqr <= maxDelta * maxDelta)) return target;
        // sqr is not zero here, so the division is defined. From (0, 0) towards (3, 4), a step of
        // 2.5 gives (1.5, 2).
        return current + to / std::sqrt(sqr) * maxDelta;
    }
    // Unsigned angle in degrees; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& a, const Vector2& b) {
        float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
        if (denom < 1e-15f) return 0;
        // Rounding can take the quotient of parallel vectors just past 1, where acos gives NaN.
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

} // namespace host
