/*
 * Maps progress to an eased factor through Ease, which picks a pure function by its Easing value
 * and throws for a value it does not know. Curves whose formulas can miss their end values test
 * for the ends first, several of them through SnapEnds. The out-in variants, apart from the warp
 * one, are put together by OutIn from the matching out and in curves, so a change to either of
 * those also changes the combined curve.
 */
#include "kit/tweens/EasingFunc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "kit/tweens/EaseCurves.h"

namespace {

// Elastic curves are written over this time base; with Period 0.0003 they match Easer's.
constexpr float kTimeBase = 0.001f;

// The tolerance is relative, so it depends on what is compared. Near 1 it is about 0.000001, so
// 0.9999999 counts as 1. Against 0 the scale shrinks with the value, and only numbers within a few
// of the smallest denormals match: 0.0000001 does not count as 0.
bool ApproxEqual(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(0.000001f * scale, 8.0f * std::numeric_limits<float>::denorm_min());
}

// Runs the out curve squeezed into the first half and the in curve into the second, each scaled to
// half height. With the quadratic curves, t = 0.25 gives 0.75 / 2 = 0.375 and t = 0.75 gives 0.5 +
// 0.25 / 2 = 0.625. At exactly 0.5 the second branch runs with in(0).
float OutIn(float (*out)(float), float (*in)(float), float t) {
    if (t < 0.5f) return out(2.0f * t) / 2.0f;
    return 0.5f + in(2.0f * t - 1.0f) / 2.0f;
}

using EaseCurves::PowIn;
using EaseCurves::PowInOut;
using EaseCurves::PowOut;

// Snaps the ends so tweens land exactly on their start and target.
bool SnapEnds(float t, float& result) {
    if (ApproxEqual(t, 0.0f)) {
        result = 0.0f;
        return true;
    }
    if (ApproxEqual(t, 1.0f)) {
        result = 1.0f;
        return true;
    }
    return false;
}

} // namespace

float EasingFunc::Ease(float t, Easing ease) {
    switch (ease) {
    case Easing::Linear:
        return Linear(t);
    case Easing::SineIn:
        return SineIn(t);
    case Easing::SineOut:
        return SineOut(t);
    case Easing::SineInOut:
        return SineInOut(t);
    case Easing::SineOutIn:
        return SineOutIn(t);
    case Easing::QuadIn:
        return QuadIn(t);
    case Easing::QuadOut:
        return QuadOut(t);
    case Easing::QuadInOut:
        return QuadInOut(t);
    case Easing::QuadOutIn:
        return QuadOutIn(t);
    case Easing::CubicIn:
        return CubicIn(t);
    case Easing::CubicOut:
        return CubicOut(t);
    case Easing::CubicInOut:
        return CubicInOut(t);
    case Easing::CubicOutIn:
        return CubicOutIn(t);
    case Easing::QuartIn:
        return QuartIn(t);
    case Easing::QuartOut:
        return QuartOut(t);
    case Easing::QuartInOut:
        return QuartInOut(t);
    case Easing::QuartOutIn:
        return QuartOutIn(t);
    case Easing::QuintIn:
        return QuintIn(t);
    case Easing::QuintOut:
        return QuintOut(t);
    case Easing::QuintInOut:
        return QuintInOut(t);
    case Easing::QuintOutIn:
        return QuintOutIn(t);
    case Easing::ExpoIn:
        return ExpoIn(t);
    case Easing::ExpoOut:
        return ExpoOut(t);
    case Easing::ExpoInOut:
        return ExpoInOut(t);
    case Easing::ExpoOutIn:
        return ExpoOutIn(t);
    case Easing::CircIn:
        return CircIn(t);
    case Easing::CircOut:
        return CircOut(t);
    case Easing::CircInOut:
        return CircInOut(t);
    case Easing::CircOutIn:
        return CircOutIn(t);
    case Easing::BounceIn:
        return BounceIn(t);
    case Easing::BounceOut:
        return BounceOut(t);
    case Easing::BounceInOut:
        return BounceInOut(t);
    case Easing::BounceOutIn:
        return BounceOutIn(t);
    case Easing::BackIn:
        return BackIn(t);
    case Easing::BackOut:
        return BackOut(t);
    case Easing::BackInOut:
        return BackInOut(t);
    case Easing::BackOutIn:
        return BackOutIn(t);
    case Easing::ElasticIn:
        return ElasticIn(t);
    case Easing::ElasticOut:
        return ElasticOut(t);
    case Easing::ElasticInOut:
        return ElasticInOut(t);
    case Easing::ElasticOutIn:
        return ElasticOutIn(t);
    case Easing::WarpIn:
        return WarpIn(t);
    case Easing::WarpOut:
        return WarpOut(t);
    case Easing::WarpInOut:
        return WarpInOut(t);
    case Easing::WarpOutIn:
        return WarpOutIn(t);
    }
    // Each case returns, so this is reached only by a number cast to Easing that has no case.
    // Easer::Apply returns 0 there instead.
    throw std::out_of_range("ease: " + std::to_string(static_cast<int>(ease)) + " is not an Easing value");
}

float EasingFunc::Linear(float t) {
    return t;
}

float EasingFunc::SineIn(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    return 1.0f - std::cos(t * Pi2);
}
float EasingFunc::SineOut(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    return std::sin(t * Pi2);
}
float EasingFunc::SineInOut(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    return -(std::cos(Pi * t) - 1.0f) / 2.0f;
}
float EasingFunc::SineOutIn(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    // Both parts snap their own ends, so the middle comes out as exactly 0.5.
    return OutIn(SineOut, SineIn, t);
}

float EasingFunc::QuadIn(float t) {
    // Powers give exactly 0 and 1 at the ends, so no snap is needed. Outside 0..1 the curve runs
    // on: t = 1.5 gives 2.25.
    return PowIn(t, 2);
}
float EasingFunc::QuadOut(float t) {
    return PowOut(t, 2);
}
float EasingFunc::QuadInOut(float t) {
    return PowInOut(t, 2);
}
float EasingFunc::QuadOutIn(float t) {
    return OutIn(QuadOut, QuadIn, t);
}
float EasingFunc::CubicIn(float t) {
    return PowIn(t, 3);
}
float EasingFunc::CubicOut(float t) {
    return PowOut(t, 3);
}
float EasingFunc::CubicInOut(float t) {
    return PowInOut(t, 3);
}
float EasingFunc::CubicOutIn(float t) {
    return OutIn(CubicOut, CubicIn, t);
}
float EasingFunc::QuartIn(float t) {
    return PowIn(t, 4);
}
float EasingFunc::QuartOut(float t) {
    return PowOut(t, 4);
}
float EasingFunc::QuartInOut(float t) {
    return PowInOut(t, 4);
}
float EasingFunc::QuartOutIn(float t) {
    return OutIn(QuartOut, QuartIn, t);
}
float EasingFunc::QuintIn(float t) {
    return PowIn(t, 5);
}
float EasingFunc::QuintOut(float t) {
    return PowOut(t, 5);
}
float EasingFunc::QuintInOut(float t) {
    return PowInOut(t, 5);
}
float EasingFunc::QuintOutIn(float t) {
    return OutIn(QuintOut, QuintIn, t);
}

float EasingFunc::ExpoIn(float t) {
    // Only the start needs a test: at t = 1 the exponent is 0 and exp gives exactly 1. ExpoOut is
    // the mirror case and tests only its end.
    if (ApproxEqual(t, 0.0f)) return 0.0f;
    return std::exp((t - 1.0f) * Ln2Ten);
}
float EasingFunc::ExpoOut(float t) {
    if (ApproxEqual(t, 1.0f)) return 1.0f;
    return 1.0f - std::exp(-t * Ln2Ten);
}
float EasingFunc::ExpoInOut(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    if (t < 0.5f) return std::exp((2.0f * t - 1.0f) * Ln2Ten) / 2.0f;
    // At t = 0.5 the exponent is 0, giving (2 - 1) / 2 = 0.5, where the first half also arrives.
    return (2.0f - std::exp(-(2.0f * t - 1.0f) * Ln2Ten)) / 2.0f;
}
float EasingFunc::ExpoOutIn(float t) {
    // Catches values a rounding step above 0.5. For them ExpoIn would get a tiny t that its own
    // zero test does not match, and would add its nonzero start value.
    if (ApproxEqual(t, 0.5f)) return 0.5f;
    return OutIn(ExpoOut, ExpoIn, t);
}

// Outside the unit circle the square root has no value; these fall back to flat ends.
float EasingFunc::CircIn(float t) {
    if (t < -1.0f || t > 1.0f) return 0.0f;
    return 1.0f - std::sqrt(1.0f - t * t);
}
float EasingFunc::CircOut(float t) {
    if (t < 0.0f || t > 2.0f) return 0.0f;
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float EasingFunc::CircInOut(float t) {
    // Within these limits 2t in the first half and 2 - 2t in the second stay inside -1..1, so both
    // roots are real.
    if (t < -0.5f || t > 1.5f) return 0.5f;
    if (t < 0.5f) return (1.0f - std::sqrt(1.0f - (2.0f * t) * (2.0f * t))) / 2.0f;
    return (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;
}
float EasingFunc::CircOutIn(float t) {
    if (t < 0.0f) return 0.0f;
    // Needed because CircIn falls back to 0 past its range: t = 1.1 would call CircIn(1.2) and
    // drop the result to 0.5.
    if (t > 1.0f) return 1.0f;
    return OutIn(CircOut, CircIn, t);
}

float EasingFunc::BounceOut(float t) {
    return EaseCurves::BounceOut(t);
}
float EasingFunc::BounceIn(float t) {
    return EaseCurves::BounceIn(t);
}
float EasingFunc::BounceInOut(float t) {
    return EaseCurves::BounceInOut(t);
}
float EasingFunc::BounceOutIn(float t) {
    return OutIn(BounceOut, BounceIn, t);
}

float EasingFunc::BackIn(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    // With a positive Overshoot, the bracket is negative until t reaches Overshoot / (Overshoot +
    // 1), which makes the dip below 0.
    return t * t * ((Overshoot + 1.0f) * t - Overshoot);
}
float EasingFunc::BackOut(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    const float u = t - 1.0f;
    return u * u * ((Overshoot + 1.0f) * u + Overshoot) + 1.0f;
}
float EasingFunc::BackInOut(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    // The same 1.525 widening as in Easer's constantB. The halves meet at 0.5 for any s, because s
    // cancels out at u = 1 and u = -1.
    const float s = Overshoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) / 2.0f;
    }
    const float u = 2.0f * t - 2.0f;
    return (u * u * ((s + 1.0f) * u + s) + 2.0f) / 2.0f;
}
float EasingFunc::BackOutIn(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    return OutIn(BackOut, BackIn, t);
}

// A swing height of 1 puts the phase shift at a quarter period.
float EasingFunc::ElasticIn(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    const float u = t - 1.0f;
    const float shift = Period / 4.0f;
    // u runs from -1 to 0, so the envelope grows to 1 at the end. With Period 0.0003 the sine's
    // argument becomes (10u - 0.75) * 2 pi / 3, which is Easer's 10t - 10.75 form.
    return -(Amplitude * std::exp(u * Ln2Ten) * std::sin((u * kTimeBase - shift) * (2.0f * Pi) / Period));
}
float EasingFunc::ElasticOut(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    const float shift = Period / 4.0f;
    return Amplitude * std::exp(-t * Ln2Ten) * std::sin((t * kTimeBase - shift) * (2.0f * Pi) / Period) +
           1.0f;
}
float EasingFunc::ElasticInOut(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    // 1.5 times the period, matching Easer's constantE.
    const float period = Period * 1.5f;
    const float shift = period / 4.0f;
    const float u = 2.0f * t - 1.0f;
    // One wave serves both halves; only the envelope changes direction at the middle. With Period
    // 0.0003 the period here is 0.00045, and the argument is (10u - 1.125) * 2 pi / 4.5.
    const float wave = std::sin((u * kTimeBase - shift) * (2.0f * Pi) / period);
    if (t < 0.5f) return -0.5f * Amplitude * std::exp(u * Ln2Ten) * wave;
    return 0.5f * Amplitude * std::exp(-u * Ln2Ten) * wave + 1.0f;
}
float EasingFunc::ElasticOutIn(float t) {
    float r;
    if (SnapEnds(t, r)) return r;
    // Same reason as in ExpoOutIn: just above the middle, ElasticIn would get a t too large for
    // its zero snap.
    if (ApproxEqual(t, 0.5f)) return 0.5f;
    return OutIn(ElasticOut, ElasticIn, t);
}

float EasingFunc::WarpIn(float t) {
    // A step, not a blend: it holds 0 until t reaches 1. WarpOut leaves 0 as soon as t is
    // positive.
    return t < 1.0f ? 0.0f : 1.0f;
}
float EasingFunc::WarpOut(float t) {
    return t <= 0.0f ? 0.0f : 1.0f;
}
float EasingFunc::WarpInOut(float t) {
    return t < 0.5f ? 0.0f : 1.0f;
}
float EasingFunc::WarpOutIn(float t) {
    if (t <= 0.0f) return 0.0f;
    // Holds the middle value for the whole open range, the same result OutIn would give from
    // WarpOut and WarpIn.
    if (t < 1.0f) return 0.5f;
    return 1.0f;
}
