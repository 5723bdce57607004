/*
 * Offers easing curves as static functions from one float to another, with Easing as the run-time
 * way to name one of them. A caller that knows its curve calls the function directly; one that
 * keeps the choice as data stores an Easing and hands it to Ease together with the time. The class
 * declares constants but no changing data, so the calls need no set-up and no order.
 */
#pragma once

// Curve selector of EasingFunc. Unlike EaseType, Bounce comes before Back here.
enum class Easing : int {
    // Linear stands alone at 0; after it each family takes four numbers in the order In, Out,
    // InOut, OutIn. A value is 1 + 4 x family + variant, both counted from 0: Back is family 8, so
    // BackOut is 1 + 32 + 1 = 34.
    Linear = 0,
    SineIn = 1,
    SineOut = 2,
    SineInOut = 3,
    SineOutIn = 4,
    QuadIn = 5,
    QuadOut = 6,
    QuadInOut = 7,
    QuadOutIn = 8,
    CubicIn = 9,
    CubicOut = 10,
    CubicInOut = 11,
    CubicOutIn = 12,
    QuartIn = 13,
    QuartOut = 14,
    QuartInOut = 15,
    QuartOutIn = 16,
    QuintIn = 17,
    QuintOut = 18,
    QuintInOut = 19,
    QuintOutIn = 20,
    ExpoIn = 21,
    ExpoOut = 22,
    ExpoInOut = 23,
    ExpoOutIn = 24,
    CircIn = 25,
    CircOut = 26,
    CircInOut = 27,
    CircOutIn = 28,
    BounceIn = 29,
    BounceOut = 30,
    BounceInOut = 31,
    BounceOutIn = 32,
    BackIn = 33,
    BackOut = 34,
    BackInOut = 35,
    BackOutIn = 36,
    ElasticIn = 37,
    ElasticOut = 38,
    ElasticInOut = 39,
    ElasticOutIn = 40,
    WarpIn = 41,
    WarpOut = 42,
    WarpInOut = 43,
    WarpOutIn = 44,
};

// Penner-style easing curves with an OutIn variant for every family, plus step curves.
class EasingFunc {
public:
    static constexpr float Pi = 3.1415927f;
    static constexpr float Pi2 = 1.5707964f; // pi / 2
    static constexpr float Ln2 = 0.6931472f;
    // With x = -1 the factor is 2^-10, about 0.001, so a curve built on it alone starts near 0 but
    // not exactly there.
    static constexpr float Ln2Ten = 6.931472f; // 10 ln 2, so e^(x Ln2Ten) = 2^(10 x)
    static constexpr float Overshoot = 1.70158f;
    static constexpr float Amplitude = 1.0f; // elastic swing height
    // Only the ratio to the time base matters: 0.0003 / 0.001 = 0.3, so one swing takes 0.3 of it.
    static constexpr float Period = 0.0003f; // elastic period over a time base of 0.001

    // Throws std::out_of_range for a value outside the enum.
    static float Ease(float t, Easing ease);

    static float Linear(float t);
    static float SineIn(float t);
    static float SineOut(float t);
    static float SineInOut(float t);
    static float SineOutIn(float t);
    static float QuadIn(float t);
    static float QuadOut(float t);
    static float QuadInOut(float t);
    static float QuadOutIn(float t);
    static float CubicIn(float t);
    static float CubicOut(float t);
    static float CubicInOut(float t);
    static float CubicOutIn(float t);
    static float QuartIn(float t);
    static float QuartOut(float t);
    static float QuartInOut(float t);
    static float QuartOutIn(float t);
    static float QuintIn(float t);
    static float QuintOut(float t);
    static float QuintInOut(float t);
    static float QuintOutIn(float t);
    static float ExpoIn(float t);
    static float ExpoOut(float t);
    static float ExpoInOut(float t);
    static float ExpoOutIn(float t);
    static float CircIn(float t);
    static float CircOut(float t);
    static float CircInOut(float t);
    static float CircOutIn(float t);
    static float BounceIn(float t);
    static float BounceOut(float t);
    static float BounceInOut(float t);
    static float BounceOutIn(float t);
    static float BackIn(float t);
    static float BackOut(float t);
    static float BackInOut(float t);
    static float BackOutIn(float t);
    static float ElasticIn(float t);
    static float ElasticOut(float t);
    static float ElasticInOut(float t);
    static float ElasticOutIn(float t);
    static float WarpIn(float t);
    static float WarpOut(float t);
    static float WarpInOut(float t);
    static float WarpOutIn(float t);

    // The curves and constants are all static, so an object would serve no purpose.
    EasingFunc() = delete;
};
