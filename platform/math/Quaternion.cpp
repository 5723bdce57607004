/*
 * Builds rotations from angles, an axis or a pair of directions, then composes, applies, compares
 * and blends them. A product applies its right operand first. Since q and -q are the same
 * rotation, Angle ignores the sign of the dot product and the blends flip one end to take the
 * short way. Blends finish in Normalize, and inputs with no direction, such as a zero axis, fall
 * back to Identity.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Wraps into [0, 360); float noise just below a full turn reads as 0.
float Wrap360(double deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and needs the added turn to become
    // 270.
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    if (r >= 360.0 - 1e-4) r = 0;
    return static_cast<float>(r);
}

Quaternion Scaled(const Quaternion& q, float s) {
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}
Quaternion Sum(const Quaternion& a, const Quaternion& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    auto half = [](float deg, double& s, double& c) {
        // Quaternions store the sine and cosine of half the angle: Euler(0, 90, 0) uses 45 degrees
        // and gives y = w = 0.7071.
        double h = double(deg * Mathf::Deg2Rad) * 0.5;
        s = std::sin(h);
        c = std::cos(h);
    };
    double sx, cx, sy, cy, sz, cz;
    half(xDeg, sx, cx);
    half(yDeg, sy, cy);
    half(zDeg, sz, cz);
    // qy * qx * qz expanded.
    return {float(cy * sx * cz + sy * cx * sz), float(sy * cx * cz - cy * sx * sz),
            float(cy * cx * sz - sy * sx * cz), float(cy * cx * cz + sy * sx * sz)};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = qx * qx + qy * qy + qz * qz + qw * qw;
    if (n == 0) return {};
    // Dividing by the squared length makes the matrix entries right for a quaternion that is not
    // of unit length.
    double s = 2.0 / n;
    // Matrix entries of R = Ry * Rx * Rz.
    double m00 = 1 - s * (qy * qy + qz * qz);
    double m02 = s * (qx * qz + qw * qy);
    double m10 = s * (qx * qy + qw * qz);
    double m11 = 1 - s * (qx * qx + qz * qz);
    double m12 = s * (qy * qz - qw * qx);
    double m20 = s * (qx * qz - qw * qy);
    double m22 = 1 - s * (qx * qx + qy * qy);
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    // m10 and m11 are cos x times sin z and cos z, so their length is |cos x|. This puts x within
    // -90..90 before wrapping, so angles may return as another triple for the same rotation: (100,
    // 0, 0) comes back as about (80, 180, 180).
    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-5) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so z takes 0.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {Wrap360(ex * toDeg), Wrap360(ey * toDeg), Wrap360(ez * toDeg)};
}

Quaternion Quaternion::operator*(const Quaternion& r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
            w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v + 2w(q x v) + 2 q x (q x v), with q the vector part.
    Vector3 q{x, y, z};
    // Rotates without building a matrix. The shortcut holds only for a unit quaternion.
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n == 0) return Identity();
    // The conjugate divided by the squared length, so this also inverts a quaternion that is not
    // of unit length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-6f) return Identity();
    return Scaled(q, 1.0f / m);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Rounding can push the dot product of equal rotations above 1, where acos gives NaN.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // A dot product of 0.999999 is about 0.16 degrees, so smaller differences read as 0.
    // RotateTowards then returns its goal exactly.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Negating b keeps its rotation but puts it on the same side as a; without this the blend
    // would go the long way round.
    Quaternion end = Dot(a, b) < 0 ? Scaled(b, -1) : b;
    return Normalize(Sum(Scaled(a, 1 - t), Scaled(end, t)));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    if (d < 0) {
        end = Scaled(b, -1);
        d = -d;
    }
    // Nearly equal: sin(theta) is too small to divide by, and a straight blend is exact enough.
    if (d > 0.9995f) return Normalize(Sum(Scaled(a, 1 - t), Scaled(end, t)));
    float theta = std::acos(d);
    float sinTheta = std::sin(theta);
    // theta is half the turn between the rotations. With theta at 60 degrees and t = 0.5, both
    // weights are sin 30 / sin 60 = 0.577.
    float wa = std::sin((1 - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Normalize(Sum(Scaled(a, wa), Scaled(end, wb)));
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    // Normalized gives zero for an axis too short to have a direction.
    if (n.SqrMagnitude() == 0) return Identity();
    double h = double(degrees * Mathf::Deg2Rad) * 0.5;
    float s = float(std::sin(h));
    return {n.x * s, n.y * s, n.z * s, float(std::cos(h))};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 f = from.Normalized();
    Vector3 t = to.Normalized();
    if (f.SqrMagnitude() == 0 || t.SqrMagnitude() == 0) return Identity();
    float d = Vector3::Dot(f, t);
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        // Opposite: any axis at right angles to `from` gives the half turn.
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        // The first cross product vanishes when `from` lies along the x axis, so up takes over:
        // (1, 0, 0) gives the axis (0, 0, -1).
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), f);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0};
    }
    Vector3 c = Vector3::Cross(f, t);
    // The cross product has length sin and w is 1 + cos, which are in the ratio of the half
    // angle's sine and cosine. At 90 degrees both are 1, normalised to 0.7071. Opposite vectors
    // would make all four zero, hence the case above.
    return Normalize({c.x, c.y, c.z, 1 + d});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // The cap stops the turn at the goal: 30 degrees out of 90 gives t = 1/3, and 120 out of 90
    // gives 1. A negative maxDegrees turns away.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

} // namespace host
