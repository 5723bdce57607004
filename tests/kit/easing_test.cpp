/*
 * Checks two easing libraries, Easer and EasingFunc, against one set of reference curves computed
 * in double precision. Two tables tie each enum value to its name, and that name is the key under
 * which the reference curve is looked up. The general tests walk these tables at five sample
 * times, while the others pin what sampling cannot show: exact ends, unknown enum values, times
 * outside 0 to 1 and the points where step curves jump. The libraries differ outside the normal
 * range, so an expectation for one must not be copied to the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/tweens/Easer.h"
#include "kit/tweens/EasingFunc.h"

namespace {

using Curve = std::function<double(double)>;
constexpr double kPi = std::numbers::pi;
// These values are exact in float as well as double, so the cast in the tests adds no error. One
// half is included because the two-part curves change formula there.
const std::vector<double> kSamples = {0.0, 0.25, 0.5, 0.75, 1.0};

// Reference curves in double precision, written straight from the published equations.
std::map<std::string, Curve> ReferenceCurves() {
    // The keys must match the enumerator names letter for letter, since the tables below create
    // their names from the enumerators and the tests look them up with at(), which throws on an
    // unknown key.
    std::map<std::string, Curve> c;
    c["Linear"] = [](double t) { return t; };
    c["SineIn"] = [](double t) { return 1 - std::cos(t * kPi / 2); };
    c["SineOut"] = [](double t) { return std::sin(t * kPi / 2); };
    c["SineInOut"] = [](double t) { return -(std::cos(kPi * t) - 1) / 2; };
    const std::pair<const char*, int> powers[] = {{"Quad", 2}, {"Cubic", 3}, {"Quart", 4}, {"Quint", 5}};
    for (auto [name, p] : powers) {
        const std::string n = name;
        c[n + "In"] = [p](double t) { return std::pow(t, p); };
        c[n + "Out"] = [p](double t) { return 1 - std::pow(1 - t, p); };
        // The factor makes the halves meet at 0.5. For the square, t = 0.25 gives 2 x 0.0625 =
        // 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875. The power is captured by value because
        // the loop variable is gone when the curve runs.
        c[n + "InOut"] = [p](double t) {
            return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(2 - 2 * t, p) / 2;
        };
    }
    // The bare formula gives 2^-10, about 0.001, at t = 0, so that end is set by hand. At t = 1
    // the exponent is 0 and the result is 1 without help.
    c["ExpoIn"] = [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); };
    c["ExpoOut"] = [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); };
    c["ExpoInOut"] = [](double t) {
        if (t == 0 || t == 1) return t;
        return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
    };
    // The circle formulas have no guard against a negative root. They are valid for the samples,
    // which stay within 0 to 1.
    c["CircIn"] = [](double t) { return 1 - std::sqrt(1 - t * t); };
    c["CircOut"] = [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); };
    c["CircInOut"] = [](double t) {
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                       : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    };
    // c3 is c1 + 1 so that the in curve ends at c3 - c1 = 1. The in-out curve uses the larger c2
    // in both halves.
    const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
    c["BackIn"] = [=](double t) { return c3 * t * t * t - c1 * t * t; };
    c["BackOut"] = [=](double t) { return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2); };
    c["BackInOut"] = [=](double t) {
        return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                       : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
    };
    const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
    c["ElasticIn"] = [=](double t) {
        // Both ends are returned directly. At t = 0 the formula would leave about -0.0005 instead
        // of 0.
        if (t == 0 || t == 1) return t;
        return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * c4);
    };
    c["ElasticOut"] = [=](double t) {
        if (t == 0 || t == 1) return t;
        return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
    };
    c["ElasticInOut"] = [=](double t) {
        if (t == 0 || t == 1) return t;
        return t < 0.5 ? -std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5) / 2
                       : std::pow(2, 10 - 20 * t) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
    };
    const Curve bounceOut = [](double t) {
        const double n = 7.5625, d = 2.75;
        // The tests must stay in rising order, since each branch relies on the earlier ones having
        // failed. Each of the first three arcs reaches 1 at its upper border: at t = 1 / 2.75 the
        // first gives 7.5625 / 7.5625 = 1.
        if (t < 1 / d) return n * t * t;
        if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
        if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
        return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
    };
    c["BounceOut"] = bounceOut;
    // The in curve is the out curve mirrored in time and value. The capture copies the function
    // object, so the stored curve does not depend on the local one.
    c["BounceIn"] = [=](double t) { return 1 - bounceOut(1 - t); };
    c["BounceInOut"] = [=](double t) {
        return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    };
    // Must run after the in and out curves of these families are stored: indexing the map with an
    // absent name would insert an empty function that throws when called. For the square, t = 0.25
    // gives out(0.5) / 2 = 0.75 / 2 = 0.375.
    for (const char* family :
         {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Bounce", "Back", "Elastic"}) {
        const std::string f = family;
        const Curve in = c[f + "In"], out = c[f + "Out"];
        c[f + "OutIn"] = [=](double t) { return t < 0.5 ? out(2 * t) / 2 : 0.5 + in(2 * t - 1) / 2; };
    }
    c["WarpIn"] = [](double t) { return t < 1 ? 0.0 : 1.0; };
    c["WarpOut"] = [](double t) { return t <= 0 ? 0.0 : 1.0; };
    c["WarpInOut"] = [](double t) { return t < 0.5 ? 0.0 : 1.0; };
    // Has two jumps: 0 up to and including t = 0, one half in between, and 1 from t = 1.
    c["WarpOutIn"] = [](double t) { return t <= 0 ? 0.0 : (t < 1 ? 0.5 : 1.0); };
    return c;
}

struct EaseTypeRow {
    EaseType ease;
    // Written out because the codes leave gaps between families, so they cannot be derived from a
    // row's position.
    int code;
    const char* name;
};

// clang-format off
#define ROW(n, code) {EaseType::n, code, #n}
// The macro turns the enumerator into its own name, so the value and the lookup key cannot drift
// apart. This enum has no out-in or warp curves, and its back and elastic families come before
// bounce, unlike the table further down.
const EaseTypeRow kEaseTypes[] = {
    ROW(Linear, 0),
    ROW(SineIn, 10),    ROW(SineOut, 11),    ROW(SineInOut, 12),
    ROW(QuadIn, 20),    ROW(QuadOut, 21),    ROW(QuadInOut, 22),
    ROW(CubicIn, 30),   ROW(CubicOut, 31),   ROW(CubicInOut, 32),
    ROW(QuartIn, 40),   ROW(QuartOut, 41),   ROW(QuartInOut, 42),
    ROW(QuintIn, 50),   ROW(QuintOut, 51),   ROW(QuintInOut, 52),
    ROW(ExpoIn, 60),    ROW(ExpoOut, 61),    ROW(ExpoInOut, 62),
    ROW(CircIn, 70),    ROW(CircOut, 71),    ROW(CircInOut, 72),
    ROW(BackIn, 80),    ROW(BackOut, 81),    ROW(BackInOut, 82),
    ROW(ElasticIn, 90), ROW(ElasticOut, 91), ROW(ElasticInOut, 92),
    ROW(BounceIn, 100), ROW(BounceOut, 101), ROW(BounceInOut, 102),
};
#undef ROW
// clang-format on

struct EasingRow {
    Easing ease;
    // Points at the curve's own function, so that a direct call and the selection by enum value
    // are checked separately.
    float (*direct)(float);
    const char* name;
};

// Listed in enum order, so a row's index is its numeric value.
// clang-format off
#define ROW(n) {Easing::n, &EasingFunc::n, #n}
// Linear plus eleven families of four make 45 rows. Inserting or moving a row shifts the index of
// those after it, which the test compares with the enum value.
const EasingRow kEasings[] = {
    ROW(Linear),
    ROW(SineIn),    ROW(SineOut),    ROW(SineInOut),    ROW(SineOutIn),
    ROW(QuadIn),    ROW(QuadOut),    ROW(QuadInOut),    ROW(QuadOutIn),
    ROW(CubicIn),   ROW(CubicOut),   ROW(CubicInOut),   ROW(CubicOutIn),
    ROW(QuartIn),   ROW(QuartOut),   ROW(QuartInOut),   ROW(QuartOutIn),
    ROW(QuintIn),   ROW(QuintOut),   ROW(QuintInOut),   ROW(QuintOutIn),
    ROW(ExpoIn),    ROW(ExpoOut),    ROW(ExpoInOut),    ROW(ExpoOutIn),
    ROW(CircIn),    ROW(CircOut),    ROW(CircInOut),    ROW(CircOutIn),
    ROW(BounceIn),  ROW(BounceOut),  ROW(BounceInOut),  ROW(BounceOutIn),
    ROW(BackIn),    ROW(BackOut),    ROW(BackInOut),    ROW(BackOutIn),
    ROW(ElasticIn), ROW(ElasticOut), ROW(ElasticInOut), ROW(ElasticOutIn),
    ROW(WarpIn),    ROW(WarpOut),    ROW(WarpInOut),    ROW(WarpOutIn),
};
#undef ROW
// clang-format on

TEST(Easer, EveryCurveMatchesItsEquation) {
    const auto reference = ReferenceCurves();
    for (const auto& row : kEaseTypes) {
        EXPECT_EQ(static_cast<int>(row.ease), row.code) << row.name;
        for (double t : kSamples) {
            // The tolerance is absolute and allows for float arithmetic against a double
            // reference. The row name and time in the message identify the failing curve.
            EXPECT_NEAR(Easer::Apply(row.ease, static_cast<float>(t)), reference.at(row.name)(t), 1e-5)
                << row.name << " at " << t;
        }
    }
}

TEST(Easer, UnknownCodesGiveZero) {
    // 1, 13, 63 and 103 fall into the gaps between families, while -1 and 1000 lie outside the
    // range altogether. Such a code gives 0 even at t = 1, so a value eased with it would not
    // arrive at its end.
    for (int code : {-1, 1, 13, 63, 103, 1000}) {
        EXPECT_EQ(Easer::Apply(static_cast<EaseType>(code), 0.5f), 0.0f) << code;
        EXPECT_EQ(Easer::Apply(static_cast<EaseType>(code), 1.0f), 0.0f) << code;
    }
}

// Compared for equality, not within a tolerance. Without special handling ExpoOut would end at 1 -
// 2^-10, about 0.999, and ElasticOut slightly above 1.
TEST(Easer, EndsAreExactWhereTheFormulaWouldMissThem) {
    EXPECT_EQ(Easer::Apply(EaseType::ExpoIn, 0.0f), 0.0f);
    EXPECT_EQ(Easer::Apply(EaseType::ExpoOut, 1.0f), 1.0f);
    EXPECT_EQ(Easer::Apply(EaseType::ExpoInOut, 0.0f), 0.0f);
    EXPECT_EQ(Easer::Apply(EaseType::ExpoInOut, 1.0f), 1.0f);
    for (EaseType e : {EaseType::ElasticIn, EaseType::ElasticOut, EaseType::ElasticInOut}) {
        EXPECT_EQ(Easer::Apply(e, 0.0f), 0.0f);
        EXPECT_EQ(Easer::Apply(e, 1.0f), 1.0f);
    }
}

TEST(Easer, TimesOutsideTheUnitRangeAreNotClamped) {
    EXPECT_FLOAT_EQ(Easer::Apply(EaseType::Linear, 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(Easer::Apply(EaseType::QuadIn, -2.0f), 4.0f);
    // The formula simply continues: 2.70158 x 8 - 1.70158 x 4 is about 14.81.
    EXPECT_NEAR(Easer::Apply(EaseType::BackIn, 2.0f), 2.70158 * 8 - 1.70158 * 4, 1e-5);
    // 1 - 1.5 x 1.5 is negative, so the root is not a number. EasingFunc returns 0 for its CircIn
    // beyond 1 instead.
    EXPECT_TRUE(std::isnan(Easer::Apply(EaseType::CircIn, 1.5f)));
    // Mid-curve the back ease overshoots its target.
    EXPECT_GT(Easer::Apply(EaseType::BackOut, 0.75f), 1.0f);
}

TEST(EasingFunc, EveryCurveMatchesItsEquationByNameAndByValue) {
    const auto reference = ReferenceCurves();
    // Stops the test if a row was lost or added, since the index comparison below would not notice
    // a row dropped from the end.
    ASSERT_EQ(std::size(kEasings), 45u);
    for (std::size_t i = 0; i < std::size(kEasings); ++i) {
        const auto& row = kEasings[i];
        EXPECT_EQ(static_cast<int>(row.ease), static_cast<int>(i)) << row.name;
        for (double t : kSamples) {
            const double expected = reference.at(row.name)(t);
            const float tf = static_cast<float>(t);
            // The same expectation is applied twice, through the enum and through the function
            // pointer, so a wrong branch in the selection shows up even when the curve itself is
            // right.
            EXPECT_NEAR(EasingFunc::Ease(tf, row.ease), expected, 1e-5) << row.name << " at " << t;
            EXPECT_NEAR(row.direct(tf), expected, 1e-5) << row.name << " at " << t;
        }
    }
}

TEST(EasingFunc, ValuesOutsideTheEnumThrowNamingTheParameter) {
    // 45 is the first value after the last curve, and -1 covers the negative side.
    for (int value : {45, -1, 100}) {
        try {
            EasingFunc::Ease(0.5f, static_cast<Easing>(value));
            // Reached only if the call returned normally; the test would otherwise pass without
            // any exception.
            ADD_FAILURE() << "no throw for " << value;
        } catch (const std::out_of_range& e) {
            const std::string message = e.what();
            // The message has to contain both the parameter name and the rejected number.
            EXPECT_NE(message.find("ease"), std::string::npos) << message;
            EXPECT_NE(message.find(std::to_string(value)), std::string::npos) << message;
        }
    }
}

TEST(EasingFunc, NearEndsSnapExactlyOnlyWhereTheRulesSay) {
    // Together these two bracket the tolerance: 5e-7 away from 1 must snap and 5e-6 away must not.
    // Both differences are far larger than the float spacing just below 1, about 6e-8, so neither
    // rounds to 1.
    const float nearOne = 1.0f - 5e-7f;    // within the relative tolerance of 1
    const float notNearOne = 1.0f - 5e-6f; // outside it
    const float nearHalf = 0.5f + 2e-7f;
    // A few of the smallest steps above zero, so not equal to 0 but still expected to be treated
    // as 0.
    const float tiny = 4 * std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* name;
        float (*curve)(float);
        float t;
        float exact;
    };
    // Equality is needed here to tell a snap from a close result. Without one, SineIn at nearOne
    // would give about 1 - 7.9e-7, which a normal tolerance would accept as 1.
    const Case snapped[] = {
        {"SineIn", EasingFunc::SineIn, nearOne, 1.0f},
        {"SineOutIn", EasingFunc::SineOutIn, nearOne, 1.0f},
        {"BackIn", EasingFunc::BackIn, nearOne, 1.0f},
        {"BackOutIn", EasingFunc::BackOutIn, nearOne, 1.0f},
        {"ElasticIn", EasingFunc::ElasticIn, nearOne, 1.0f},
        {"ElasticInOut", EasingFunc::ElasticInOut, nearOne, 1.0f},
        {"ElasticOutIn", EasingFunc::ElasticOutIn, nearOne, 1.0f},
        {"ExpoOut", EasingFunc::ExpoOut, nearOne, 1.0f},
        {"ExpoInOut", EasingFunc::ExpoInOut, nearOne, 1.0f},
        {"ExpoIn", EasingFunc::ExpoIn, 0.0f, 0.0f},
        {"ExpoIn tiny", EasingFunc::ExpoIn, tiny, 0.0f},
        {"ExpoInOut tiny", EasingFunc::ExpoInOut, tiny, 0.0f},
        {"ExpoOutIn", EasingFunc::ExpoOutIn, nearHalf, 0.5f},
        {"ElasticOutIn", EasingFunc::ElasticOutIn, nearHalf, 0.5f},
        {"ElasticOut", EasingFunc::ElasticOut, 1.0f, 1.0f},
    };
    for (const auto& c : snapped)
        EXPECT_EQ(c.curve(c.t), c.exact) << c.name;

    // In these rows the last field is the value the curve must not return. ExpoIn near 1 is about
    // 1 - 3.5e-6, for example, which shows that its rule covers the zero end alone.
    const Case unsnapped[] = {
        {"SineIn", EasingFunc::SineIn, notNearOne, 1.0f},
        {"ElasticIn", EasingFunc::ElasticIn, notNearOne, 1.0f},
        {"ExpoIn keeps its 1 end", EasingFunc::ExpoIn, nearOne, 1.0f},
        {"ExpoOutIn has only its middle rule", EasingFunc::ExpoOutIn, nearOne, 1.0f},
        {"ElasticOutIn", EasingFunc::ElasticOutIn, 0.5f + 2e-6f, 0.5f},
    };
    for (const auto& c : unsnapped)
        EXPECT_NE(c.curve(c.t), c.exact) << c.name;
}

TEST(EasingFunc, OutInRunsOutThenInOverHalves) {
    // At exactly one half the In curve starts, so the value is its start plus a half.
    EXPECT_FLOAT_EQ(EasingFunc::QuadOutIn(0.1f), (1 - 0.8f * 0.8f) / 2);
    // Checks the border itself, which belongs to the second half: in(0) is 0, so the result is one
    // half. At 0.6 the in curve runs at 0.2 and adds 0.04 / 2, giving 0.52.
    EXPECT_FLOAT_EQ(EasingFunc::QuadOutIn(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EasingFunc::QuadOutIn(0.6f), 0.5f + 0.2f * 0.2f / 2);
    EXPECT_FLOAT_EQ(EasingFunc::CubicOutIn(0.4f), (1 - 0.2f * 0.2f * 0.2f) / 2);
    EXPECT_FLOAT_EQ(EasingFunc::BounceOutIn(0.5f), 0.5f);
}

// Outside its domain a circle curve returns a fixed number here, not an invalid one. The domain
// depends on the curve: -1 to 1 for in, 0 to 2 for out and -0.5 to 1.5 for in-out.
TEST(EasingFunc, CircCurvesOutsideTheirDomain) {
    struct Case {
        const char* name;
        float (*curve)(float);
        float t;
        float expected;
    };
    // The domain borders still follow the formula, so CircIn gives 1 at -1 but 0 at -1.01.
    // CircOutIn past its end is not built from CircIn: that would give 0 at 1.02 and so 0.5 in
    // total, while 1 is expected.
    const Case cases[] = {
        {"CircIn", EasingFunc::CircIn, -1.01f, 0.0f},
        {"CircIn", EasingFunc::CircIn, 1.01f, 0.0f},
        {"CircIn", EasingFunc::CircIn, -1.0f, 1.0f},
        {"CircOut", EasingFunc::CircOut, -0.01f, 0.0f},
        {"CircOut", EasingFunc::CircOut, 2.01f, 0.0f},
        {"CircOut", EasingFunc::CircOut, 2.0f, 0.0f},
        {"CircInOut", EasingFunc::CircInOut, -0.51f, 0.5f},
        {"CircInOut", EasingFunc::CircInOut, 1.51f, 0.5f},
        {"CircInOut", EasingFunc::CircInOut, 1.5f, 0.5f},
        {"CircOutIn", EasingFunc::CircOutIn, -0.01f, 0.0f},
        {"CircOutIn", EasingFunc::CircOutIn, 1.01f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.curve(c.t), c.expected) << c.name << " at " << c.t;
}

TEST(EasingFunc, WarpCurvesAreSteps) {
    struct Case {
        Easing ease;
        float t;
        float expected;
    };
    // The times sit on and right beside the jumps, which shows which side owns the border: WarpOut
    // is still 0 at exactly 0, while WarpIn is already 1 at exactly 1 and WarpInOut at exactly
    // 0.5.
    const Case cases[] = {
        {Easing::WarpIn, 0.999f, 0.0f},    {Easing::WarpIn, 1.0f, 1.0f},     {Easing::WarpOut, 0.0f, 0.0f},
        {Easing::WarpOut, 1e-6f, 1.0f},    {Easing::WarpInOut, 0.49f, 0.0f}, {Easing::WarpInOut, 0.5f, 1.0f},
        {Easing::WarpOutIn, -1.0f, 0.0f},  {Easing::WarpOutIn, 0.0f, 0.0f},  {Easing::WarpOutIn, 0.3f, 0.5f},
        {Easing::WarpOutIn, 0.999f, 0.5f}, {Easing::WarpOutIn, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EasingFunc::Ease(c.t, c.ease), c.expected) << static_cast<int>(c.ease) << " at " << c.t;
}

} // namespace
