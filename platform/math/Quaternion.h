/*
 * A quaternion value type that defaults to no rotation, with static functions that build, compare
 * and blend rotations and return new values. The constructor stores its numbers as given, so
 * callers passing raw components must supply unit length or call Normalize. For unit values (a *
 * b) * v matches a * (b * v) up to rounding.
 */
#pragma once
#include "platform/math/Vector3.h"

namespace host {

// Unit quaternion rotation. Euler angles are degrees applied z first, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Each component in [0, 360).
    Vector3 EulerAngles() const;

    // Order matters: the result turns by r first, then by this.
    Quaternion operator*(const Quaternion& r) const;
    Vector3 operator*(const Vector3& v) const;
    // Approximate: the same rotation up to float noise (sign matters).
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 0.999999f; }

    // For unit quaternions this is the cosine of half the angle between them, up to sign, which is
    // why Angle doubles its acos.
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(const Quaternion& q);
    static Quaternion Normalize(const Quaternion& q);
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns at an even rate, where Lerp runs faster in the middle of a wide turn.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
};

} // namespace host
