/*
 * Pins down the numeric rules of the maths types: vectors, quaternions, scalar helpers, colours,
 * rectangles, curves and random numbers. Most tests run a table of inputs and expected results
 * through one function, with the edge cases as rows of the table. Values that pass through
 * trigonometry or interpolation are compared with a tolerance, while clamped or special results
 * are often compared exactly. The random tests seed their generators with fixed numbers, so each
 * run sees the same draws.
 */
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace host;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 0.99999f;
}

// --- vectors ---------------------------------------------------------------------------

TEST(VectorTest, Vector2AndVector3ConvertBothWays) {
    // These checks run at compile time, so a broken conversion stops the build. Widening fills z
    // with 0, and narrowing drops z.
    constexpr Vector3 v = Vector2{1, 2};
    static_assert(v == Vector3{1, 2, 0});
    constexpr Vector2 back = Vector3{4, 5, 6};
    static_assert(back == Vector2{4, 5} && Vector3{4, 5, 6}.xy() == back);
    static_assert(Vector3(Vector2{1, 2}, 3) == Vector3{1, 2, 3});
    // The left operand decides the result type.
    static_assert(Vector3{1, 1, 1} + Vector2{1, 1} == Vector3{2, 2, 1});
}

// A vector as short as 1e-6 gives zero instead of a unit vector, so callers must not count on
// length 1 when the input may be tiny.
TEST(VectorTest, NormalizedLeavesTinyVectorsAtZero) {
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2::zero());
    EXPECT_EQ(Vector3::zero().Normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3(3, 4, 12).Normalized().Magnitude(), 1.0f, 1e-6f);
    Vector2 v{0, -5};
    v.Normalize();
    EXPECT_EQ(v, Vector2::down());
}

// Each row goes through the 3D, 2D and scalar versions. That works because z is the same at both
// ends of each row, and because the x values alone lead to the same x result.
TEST(VectorTest, MoveTowardsRules) {
    struct Case {
        Vector3 from, to;
        float maxDelta;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},   // partial step
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},    // exactly the distance reaches
        {{0, 0, 0}, {3, 4, 0}, 100, {3, 4, 0}},  // never overshoots
        {{0, 0, 0}, {10, 0, 0}, -2, {-2, 0, 0}}, // negative moves away
        {{1, 1, 1}, {1, 1, 1}, -2, {1, 1, 1}},   // already there: stays even when pushed away
    };
    for (const auto& c : cases) {
        ExpectNear(Vector3::MoveTowards(c.from, c.to, c.maxDelta), c.expected, 1e-6f);
        Vector2 flat = Vector2::MoveTowards(c.from, c.to, c.maxDelta);
        EXPECT_NEAR(flat.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(flat.y, c.expected.y, 1e-6f);
        EXPECT_EQ(Mathf::MoveTowards(c.from.x, c.to.x, c.maxDelta), c.expected.x);
    }
}

TEST(VectorTest, AngleLerpAndCross) {
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::right(), Vector3::left()), 180, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 rather than coming out as
    // not-a-number.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    // The plain form clamps the factor 2 to 1 and stops at the end point; the unclamped form
    // follows -1 past the start.
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 2), Vector2(10, 20));
    EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 20}, -1), Vector2(-10, -20));
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
}

// --- quaternions -----------------------------------------------------------------------

TEST(QuaternionTest, EulerRoundTrips) {
    // The second vector is what comes back, brought into 0 to 360: -45 returns as 315 and 450 as
    // 90. With x at 90 or -90, the y and z turns share one axis, and the rows expect the whole
    // turn in y with z at 0.
    struct Case {
        Vector3 in, reported;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},       {{0, 0, 90}, {0, 0, 90}},     {{0, 0, 180}, {0, 0, 180}},
        {{0, 0, 270}, {0, 0, 270}},   {{0, 0, -45}, {0, 0, 315}},   {{0, 0, 450}, {0, 0, 90}},
        {{0, 0, 360}, {0, 0, 0}},     {{30, 45, 60}, {30, 45, 60}}, {{-30, 200, 10}, {330, 200, 10}},
        {{10, -90, 0}, {10, 270, 0}}, {{90, 30, 0}, {90, 30, 0}},   {{-90, 30, 0}, {270, 30, 0}},
    };
    for (const auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z << " -> " << e.x << ","
                                        << e.y << "," << e.z);
        // Compared as an angle difference, so that 359.9999 counts as close to 0.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.reported.x), 0, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.reported.y), 0, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.reported.z), 0, 1e-3f);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in)));
    }
}

TEST(QuaternionTest, EulerAnglesAlwaysInZeroTo360AndDescribeTheSameRotation) {
    Rng rng(7);
    for (int i = 0; i < 2000; ++i) {
        // Each angle is drawn from -720 up to 720, two full turns either way, so wrapping is
        // tested well beyond a single turn.
        Vector3 in{float(rng.NextDouble() * 1440 - 720), float(rng.NextDouble() * 1440 - 720),
                   float(rng.NextDouble() * 1440 - 720)};
        Quaternion q = Quaternion::Euler(in);
        Vector3 e = q.EulerAngles();
        for (float c : {e.x, e.y, e.z}) {
            ASSERT_GE(c, 0.0f);
            // The upper bound is strict: an angle that rounds up to exactly 360 would fail and has
            // to be reported as 0.
            ASSERT_LT(c, 360.0f);
        }
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << in.x << "," << in.y << "," << in.z;
    }
}

// In the second line, z turns right into up, and x then turns up into forward. In the third, x
// turns forward into down, which the y turn leaves alone. In the product below, the rightmost
// factor acts first.
TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
    Quaternion q = Quaternion::Euler(20, 30, 40);
    EXPECT_TRUE(q == Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 40));
    EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::Identity());
}

// The dot is the cosine of half the angle. For 0.1 degrees it is about 0.9999996, above the limit,
// so the result is exactly 0; for 0.2 degrees it is about 0.9999985 and the angle is measured.
TEST(QuaternionTest, AngleTreatsNearlyEqualAsZero) {
    Quaternion id = Quaternion::Identity();
    EXPECT_EQ(Quaternion::Angle(id, Quaternion::Euler(0, 0, 0.1f)), 0); // dot above 0.999999
    EXPECT_NEAR(Quaternion::Angle(id, Quaternion::Euler(0, 0, 0.2f)), 0.2f, 0.02f);
    EXPECT_NEAR(Quaternion::Angle(id, Quaternion::Euler(0, 0, 90)), 90, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0); // same rotation, other sign
}

// 10 and 350 degrees are 20 apart through 0. Halfway is therefore 0, a quarter of the way is 5,
// and half a step backwards is 20; the long way round would give 180 for the first. The negative
// dot confirms that the inputs really need the sign handling.
TEST(QuaternionTest, InterpolationTakesTheShorterWay) {
    Quaternion a = Quaternion::Euler(0, 0, 10);
    Quaternion b = Quaternion::Euler(0, 0, 350);
    ASSERT_LT(Quaternion::Dot(a, b), 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity()), 0, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 0, 5)), 0, 1e-2f);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3), b));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::LerpUnclamped(a, b, -0.5f), Quaternion::Euler(0, 0, 20)), 0,
                0.1f);
}

TEST(QuaternionTest, RotateTowardsStepsAndStops) {
    Quaternion from = Quaternion::Identity();
    Quaternion to = Quaternion::Euler(0, 0, 90);
    EXPECT_NEAR(Quaternion::RotateTowards(from, to, 30).EulerAngles().z, 30, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 500) == to);
    // A negative step turns away from the target, and -30 is reported as 330.
    EXPECT_NEAR(Quaternion::RotateTowards(from, to, -30).EulerAngles().z, 330, 1e-3f);
}

TEST(QuaternionTest, FromToRotationAndAngleAxis) {
    // Opposite vectors have a zero cross product and so no axis of their own; one has to be
    // chosen, and two rows cover that. Lengths differ on purpose, since only the direction should
    // matter.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::right(), Vector3::up()},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {Vector3::up(), Vector3::down()},        // opposite
        {Vector3::right(), Vector3::left() * 4}, // opposite, along the fallback axis
        {Vector3::forward(), Vector3::forward() * 2},
    };
    for (const auto& [from, to] : cases)
        ExpectNear(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    ExpectNear(Quaternion::AngleAxis(90, {0, 0, 5}) * Vector3::right(), Vector3::up());
    // With no axis to turn about, the result is no rotation at all.
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero()) == Quaternion::Identity());
}

// --- Mathf -----------------------------------------------------------------------------

TEST(MathfTest, Approximately) {
    struct Case {
        float a, b;
        bool same;
    };
    // The tolerance grows with the values: at 1e6 a gap of 0.5 passes and 2 fails, while at 1 a
    // gap of 0.00001 already fails. Near zero it is so small that 1e-30 differs from 0.
    const Case cases[] = {
        {1, 1 + 1e-7f, true},    {1, 1.00001f, false}, {0, 0, true},
        {0, 1e-44f, true},       {0, 1e-30f, false},   {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2, false}, {-2, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST(MathfTest, WrappingAndAngles) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
    // The value climbs to 2 and comes back, so 3.5 lands at 4 - 3.5 = 0.5.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.5f, 2), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // The result is not wrapped: halfway along the 20 degrees from 350 is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 25), 1);
    // An empty range gives 0 instead of dividing zero by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 5), 0);
}

TEST(MathfTest, IntegerHelpers) {
    // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
    const std::pair<float, int> rounds[] = {{0.5f, 0},   {1.5f, 2}, {2.5f, 2},  {-0.5f, 0},
                                            {-1.5f, -2}, {1.4f, 1}, {-1.6f, -2}};
    for (auto [f, n] : rounds)
        EXPECT_EQ(Mathf::RoundToInt(f), n) << f;
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    // If -3 were converted to the unsigned type of size(), it would become a huge number and clamp
    // to 4 instead of 0.
    EXPECT_EQ(Mathf::Clamp(-3, 0, std::vector<int>(4).size()), 0); // signed against unsigned
    EXPECT_EQ(Mathf::Clamp(9, 0, std::vector<int>(4).size()), 4);
    EXPECT_FLOAT_EQ(Mathf::Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Mathf::Sign(0), 1);
}

TEST(MathfTest, SmoothDampSettlesWithoutOvershoot) {
    // The velocity is passed by reference and carries over from call to call, so it has to start
    // at 0 for each new movement. 300 steps of 1/60 make five seconds.
    float pos = 0, vel = 0;
    for (int i = 0; i < 300; ++i) {
        pos = Mathf::SmoothDamp(pos, 10, vel, 0.3f, 1.0f / 60);
        ASSERT_LE(pos, 10.0f);
    }
    EXPECT_NEAR(pos, 10, 1e-3f);
    pos = 0, vel = 0;
    Mathf::SmoothDamp(pos, 10, vel, 0.3f, 1.0f / 60, 2);
    EXPECT_LE(vel, 2.0f + 1e-4f); // capped speed
}

// --- colour and rect -------------------------------------------------------------------

TEST(ColorTest, BytesRoundTripAndLerpClamps) {
    Color32 c32 = Color::FromBytes(200, 0, 255, 17);
    EXPECT_EQ(c32, Color32(200, 0, 255, 17));
    // Channels are clamped before they become bytes: 2 gives 255 and -1 gives 0, while 0.5 * 255 =
    // 127.5 rounds up to 128.
    EXPECT_EQ(Color32(Color(2, -1, 0.5f, 1)), Color32(255, 0, 128, 255));
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 5), Color::white());
    EXPECT_EQ(Color::clear().a, 0);
}

// Leaving out the far edges means that a point on the border between two adjoining rectangles
// belongs to just one of them.
TEST(RectTest, ContainsIncludesMinEdgesOnly) {
    Rect r{1, 2, 4, 3}; // x 1..5, y 2..5
    const std::pair<Vector2, bool> cases[] = {
        {{1, 2}, true},  {{3, 3}, true},  {{4.999f, 4.999f}, true}, {{5, 3}, false},
        {{3, 5}, false}, {{5, 5}, false}, {{0.999f, 3}, false},     {{1, 4.999f}, true},
    };
    for (const auto& [p, in] : cases)
        EXPECT_EQ(r.Contains(p), in) << p.x << "," << p.y;
    // 1 + 4 / 2 = 3 and 2 + 3 / 2 = 3.5: the last two constructor arguments are sizes, whereas
    // MinMaxRect takes the far corner.
    EXPECT_EQ(r.center(), Vector2(3, 3.5f));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    EXPECT_TRUE(r.Overlaps({4, 4, 10, 10}));
    EXPECT_FALSE(r.Overlaps({5, 2, 1, 1})); // touching edge only
}

// --- curves ----------------------------------------------------------------------------

TEST(AnimationCurveTest, EvaluateAtBetweenAndOutsideKeys) {
    AnimationCurve curve{{2, 10, 0, 0}, {0, 0, 0, 0}, {4, 10, 0, 0}}; // unsorted on purpose
    struct Case {
        float t, value;
    };
    // Between keys with flat tangents the curve eases by 3t² - 2t³. At time 0.5, t is 0.25, which
    // gives 0.15625, and times 10 that is 1.5625. Outside the keys the nearest end value holds.
    const Case cases[] = {{-5, 0}, {0, 0}, {0.5f, 1.5625f}, {1, 5}, {2, 10}, {3, 10}, {4, 10}, {9, 10}};
    for (const auto& c : cases)
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << c.t;

    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1, 1e-5f);
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-5f);
    EXPECT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.3f), 7);
    // A curve without keys gives 0, and one with a single key gives that key's value at other
    // times too.
    EXPECT_EQ(AnimationCurve{}.Evaluate(1), 0);
    AnimationCurve single{{3, 8, 0, 0}};
    EXPECT_EQ(single.Evaluate(-1), 8);
    // An infinite tangent makes a step: the first value holds until the next key instead of
    // blending towards it.
    AnimationCurve step{{0, 1, 0, INFINITY}, {1, 2, 0, 0}};
    EXPECT_EQ(step.Evaluate(0.9f), 1);
}

TEST(AnimationCurveTest, AddKeyKeepsOrder) {
    AnimationCurve curve;
    curve.AddKey(2, 20);
    curve.AddKey(0, 0);
    // The return value is the index where the key ended up: time 1 falls between 0 and 2, so it is
    // 1.
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    ASSERT_EQ(curve.length(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(curve.keys[i].time, float(i));
}

// --- random ----------------------------------------------------------------------------

TEST(RandomTest, IntRangeStaysInBoundsAndCoversThem) {
    Random::Seed(1);
    std::vector<int> counts(6);
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        // The upper bound is excluded, so the six values run from -2 to 3 and each should come up
        // about 10000 times, give or take 1000. Adding 2 turns a value into its index.
        int k = Random::Range(-2, 4);
        ASSERT_GE(k, -2);
        ASSERT_LT(k, 4);
        ++counts[k + 2];
    }
    for (int c : counts)
        EXPECT_NEAR(c, draws / 6, draws / 60); // roughly even, every value hit
    // An empty or reversed range returns its first argument rather than failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    Rng rng(3);
    EXPECT_EQ(rng.Next(0), 0);
    EXPECT_EQ(rng.Next(-4), 0);
    EXPECT_EQ(rng.Next(1), 0);
    EXPECT_EQ(rng.Next(7, 7), 7);
    EXPECT_EQ(rng.Next(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(RandomTest, FloatRangeIncludesBothBounds) {
    Random::Seed(2);
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    // Started at the wrong ends, so that the draws pull the lowest value down and the highest up.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        float u = Random::Value();
        lo = std::fmin(lo, u), hi = std::fmax(hi, u);
        double d = Random::Shared().NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        ASSERT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        ASSERT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
    }
    // About 20 of 20000 even draws should fall below 0.001 and as many above 0.999, so both ends
    // are expected to be reached.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(0, 1.5f) <= 1.5f, true); // mixed arguments take the float form
}

TEST(RandomTest, SameSeedSameSequence) {
    Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        std::uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        // The third generator must advance in every round to stay in step with the others; |=
        // evaluates its right side even after a difference has been found.
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);

    // The same promise for the shared generator: seeding it again restarts the sequence from the
    // beginning.
    Random::Seed(9);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random::Range(0, 1000));
    Random::Seed(9);
    for (int v : first)
        EXPECT_EQ(Random::Range(0, 1000), v);
}

} // namespace
