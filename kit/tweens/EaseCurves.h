#pragma once

// The curves both easing tables write the same way: powers and bounces. One copy, so the
// two tables cannot drift apart.
namespace EaseCurves {

constexpr float PowIn(float t, int p) {
    float r = 1.0f;
    for (int i = 0; i < p; ++i)
        r *= t;
    return r;
}

constexpr float PowOut(float t, int p) {
    return 1.0f - PowIn(1.0f - t, p);
}

constexpr float PowInOut(float t, int p) {
    if (t < 0.5f) return PowIn(2.0f, p - 1) * PowIn(t, p);
    return 1.0f - PowIn(2.0f - 2.0f * t, p) / 2.0f;
}

// Four parabolas whose vertices sit at 0.75, 0.9375 and 0.984375: each bounce loses height.
constexpr float BounceOut(float t) {
    constexpr float f = 7.5625f;
    constexpr float g = 2.75f;
    if (t < 1.0f / g) return f * t * t;
    if (t < 2.0f / g) {
        const float u = t - 1.5f / g;
        return f * u * u + 0.75f;
    }
    if (t < 2.5f / g) {
        const float u = t - 2.25f / g;
        return f * u * u + 0.9375f;
    }
    const float u = t - 2.625f / g;
    return f * u * u + 0.984375f;
}

constexpr float BounceIn(float t) {
    return 1.0f - BounceOut(1.0f - t);
}

constexpr float BounceInOut(float t) {
    if (t < 0.5f) return (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f;
    return (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
}

} // namespace EaseCurves
