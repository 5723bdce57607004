/*
 * Maps a tween's progress to an eased factor: Apply picks one pure function by its EaseType, and
 * no state is kept between calls. Power and bounce curves delegate to EaseCurves, while the sine,
 * exponential, circular, back and elastic ones are written out here. In-out curves use one formula
 * for each half or a single symmetric one, and their halves meet at 0.5.
 */
#include "kit/tweens/Easer.h"

#include <cmath>
#include <numbers>

#include "kit/tweens/EaseCurves.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

using EaseCurves::PowIn;
using EaseCurves::PowInOut;
using EaseCurves::PowOut;

} // namespace

float Easer::Apply(EaseType ease, float time) {
    switch (ease) {
    case EaseType::Linear:
        return Linear(time);
    case EaseType::SineIn:
        return SineIn(time);
    case EaseType::SineOut:
        return SineOut(time);
    case EaseType::SineInOut:
        return SineInOut(time);
    case EaseType::QuadIn:
        return QuadIn(time);
    case EaseType::QuadOut:
        return QuadOut(time);
    case EaseType::QuadInOut:
        return QuadInOut(time);
    case EaseType::CubicIn:
        return CubicIn(time);
    case EaseType::CubicOut:
        return CubicOut(time);
    case EaseType::CubicInOut:
        return CubicInOut(time);
    case EaseType::QuartIn:
        return QuartIn(time);
    case EaseType::QuartOut:
        return QuartOut(time);
    case EaseType::QuartInOut:
        return QuartInOut(time);
    case EaseType::QuintIn:
        return QuintIn(time);
    case EaseType::QuintOut:
        return QuintOut(time);
    case EaseType::QuintInOut:
        return QuintInOut(time);
    case EaseType::ExpoIn:
        return ExpoIn(time);
    case EaseType::ExpoOut:
        return ExpoOut(time);
    case EaseType::ExpoInOut:
        return ExpoInOut(time);
    case EaseType::CircIn:
        return CircIn(time);
    case EaseType::CircOut:
        return CircOut(time);
    case EaseType::CircInOut:
        return CircInOut(time);
    case EaseType::BackIn:
        return BackIn(time);
    case EaseType::BackOut:
        return BackOut(time);
    case EaseType::BackInOut:
        return BackInOut(time);
    case EaseType::ElasticIn:
        return ElasticIn(time);
    case EaseType::ElasticOut:
        return ElasticOut(time);
    case EaseType::ElasticInOut:
        return ElasticInOut(time);
    case EaseType::BounceIn:
        return BounceIn(time);
    case EaseType::BounceOut:
        return BounceOut(time);
    case EaseType::BounceInOut:
        return BounceInOut(time);
    }
    // Reached only by a value without a case above, since each case returns.
    return 0.0f;
}

float Easer::Linear(float t) {
    return t;
}

float Easer::SineIn(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
float Easer::SineOut(float t) {
    return std::sin(t * kPi / 2.0f);
}
float Easer::SineInOut(float t) {
    // One cosine covers both halves: t = 0.25 gives (1 - 0.7071) / 2, about 0.146.
    return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}

float Easer::QuadIn(float t) {
    return PowIn(t, 2);
}
float Easer::QuadOut(float t) {
    return PowOut(t, 2);
}
float Easer::QuadInOut(float t) {
    // At t = 0.25 the first half gives 2 * 0.0625 = 0.125; the factor 2^(p-1) makes the halves
    // meet at 0.5.
    return PowInOut(t, 2);
}
float Easer::CubicIn(float t) {
    return PowIn(t, 3);
}
float Easer::CubicOut(float t) {
    return PowOut(t, 3);
}
float Easer::CubicInOut(float t) {
    return PowInOut(t, 3);
}
float Easer::QuartIn(float t) {
    return PowIn(t, 4);
}
float Easer::QuartOut(float t) {
    return PowOut(t, 4);
}
float Easer::QuartInOut(float t) {
    return PowInOut(t, 4);
}
float Easer::QuintIn(float t) {
    return PowIn(t, 5);
}
float Easer::QuintOut(float t) {
    return PowOut(t, 5);
}
float Easer::QuintInOut(float t) {
    return PowInOut(t, 5);
}

// The exact end values matter: 2^-10 would leave a visible gap at the start or end.
float Easer::ExpoIn(float t) {
    return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
}
float Easer::ExpoOut(float t) {
    return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float Easer::ExpoInOut(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // At t = 0.25 this is 2^-5 / 2 = 0.015625, and at 0.75 the other half mirrors it with
    // 0.984375.
    if (t < 0.5f) return std::exp2(20.0f * t - 10.0f) / 2.0f;
    return (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
}

float Easer::CircIn(float t) {
    // Needs t within -1..1, or the root's argument turns negative; t = 0.6 gives 1 - 0.8 = 0.2.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float Easer::CircOut(float t) {
    // The root is real for t in 0..2.
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float Easer::CircInOut(float t) {
    if (t < 0.5f) return (1.0f - std::sqrt(1.0f - (2.0f * t) * (2.0f * t))) / 2.0f;
    return (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}

float Easer::BackIn(float t) {
    // constantC is constantA + 1, so the curve ends at 1. It dips below 0 first: t = 0.5 gives
    // about 0.338 - 0.425 = -0.088.
    return constantC * t * t * t - constantA * t * t;
}
float Easer::BackOut(float t) {
    const float u = t - 1.0f;
    return 1.0f + constantC * u * u * u + constantA * u * u;
}
float Easer::BackInOut(float t) {
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((constantB + 1.0f) * u - constantB) / 2.0f;
    }
    // Here u runs from -1 to 0, so the curve goes from 0.5 to 1, rising above 1 on the way.
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((constantB + 1.0f) * u + constantB) + 2.0f) / 2.0f;
}

float Easer::ElasticIn(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // The power of two is the growing envelope and the sine the swing. At t = 0 the formula leaves
    // a small remainder, hence the exact return above.
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * constantD);
}
float Easer::ElasticOut(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    // The 0.75 is a quarter of the 3-unit period, so the sine starts at -1 and the curve at 0. It
    // first crosses 1 at t = 0.075.
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * constantD) + 1.0f;
}
float Easer::ElasticInOut(float t) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * constantE) / 2.0f;
    // At t = 0.5 the sine's argument is -1.125 of a 4.5-unit period, a quarter turn back, so the
    // result is -1 / 2 + 1 = 0.5.
    return std::exp2(10.0f - 20.0f * t) * std::sin((20.0f * t - 11.125f) * constantE) / 2.0f + 1.0f;
}

float Easer::BounceOut(float t) {
    // The qualifier is needed: a plain BounceOut would name this member and call itself without
    // end.
    return EaseCurves::BounceOut(t);
}
float Easer::BounceIn(float t) {
    return EaseCurves::BounceIn(t);
}
float Easer::BounceInOut(float t) {
    return EaseCurves::BounceInOut(t);
}
