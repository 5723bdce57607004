#pragma once
#include "kit/tweens/EaseType.h"

// Easing curves for tweens. Times outside 0..1 are evaluated as they stand, so back and
// elastic curves overshoot on purpose.
class Easer {
public:
    static constexpr float constantA = 1.70158f;   // back overshoot
    static constexpr float constantB = 2.5949094f; // constantA * 1.525, back in-out
    static constexpr float constantC = 2.70158f;   // constantA + 1
    static constexpr float constantD = 2.0943952f; // 2 pi / 3, elastic
    static constexpr float constantE = 1.3962635f; // 2 pi / 4.5, elastic in-out
    static constexpr float constantF = 7.5625f;    // bounce
    static constexpr float constantG = 2.75f;      // bounce

    // Unknown codes give 0 rather than failing: the tween then holds its start until the final snap.
    static float Apply(EaseType ease, float time);

    Easer() = delete;

private:
    static float Linear(float t);
    static float SineIn(float t);
    static float SineOut(float t);
    static float SineInOut(float t);
    static float QuadIn(float t);
    static float QuadOut(float t);
    static float QuadInOut(float t);
    static float CubicIn(float t);
    static float CubicOut(float t);
    static float CubicInOut(float t);
    static float QuartIn(float t);
    static float QuartOut(float t);
    static float QuartInOut(float t);
    static float QuintIn(float t);
    static float QuintOut(float t);
    static float QuintInOut(float t);
    static float ExpoIn(float t);
    static float ExpoOut(float t);
    static float ExpoInOut(float t);
    static float CircIn(float t);
    static float CircOut(float t);
    static float CircInOut(float t);
    static float BackIn(float t);
    static float BackOut(float t);
    static float BackInOut(float t);
    static float ElasticIn(float t);
    static float ElasticOut(float t);
    static float ElasticInOut(float t);
    static float BounceIn(float t);
    static float BounceOut(float t);
    static float BounceInOut(float t);
};
