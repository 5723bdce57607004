/*
 * Feeds a ground shadow from a scripted ground provider and calls its position update by hand. The
 * fixture adds the shadow component to a car sprite, gives it the provider and initialises it; the
 * tests then edit the provider's fields, call UpdatePosition and read the shadow object's active
 * flag, colour, scale and position. The reference sprite and width are static, so SetUp writes
 * them again before each test, which also undoes the zero width set by the second one.
 */
#include <cmath>

#include "kit/shadows/CastShadow2D.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

struct Ground : IGroundedProvider {
    bool close = true;
    Vector3 normal{0, 1, 0};
    Vector3 hit{0, -2, 0};
    float distance = 0;
    // Derived from the distance, so a test can't set the two at odds; exact equality works because
    // the tests assign literals.
    bool IsGrounded() const override { return distance == 0; }
    bool IsClose() const override { return close; }
    Vector3 GroundNormal() const override { return normal; }
    Vector3 GroundHitPoint() const override { return hit; }
    float GroundDistance() const override { return distance; }
};

// A car-like sprite 2 units wide over a shadow picture of width 2 (so r = 1).
class ShadowTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Road");
        CastShadow2D::shadowReferenceSprite() = MakeSprite("Shadow", {2, 0.5f});
        CastShadow2D::shadowReferenceWidth() = 2;
        auto& car = SceneObject::Create("Car");
        car.AddComponent<SpriteRenderer>().sprite = MakeSprite("Car", {2, 1});
        shadow = &car.AddComponent<CastShadow2D>();
        shadow->shadowColor = Color::white();
        shadow->groundProvider = &ground;
        shadow->canCast = true;
        shadow->Init();
    }
    SceneObject& Shadow() { return shadow->shadowTransform->object(); }

    Ground ground;
    CastShadow2D* shadow = nullptr;
};

TEST_F(ShadowTest, TheShadowFadesWithHeightAndHidesFromThreeUnitsUp) {
    EXPECT_EQ(Shadow().name, "Car_shadow");
    EXPECT_EQ(shadow->objectSize, 2);
    // SetUp assigned white with alpha 1, so the 0.1 comes from the component; the fade below
    // multiplies this value.
    EXPECT_NEAR(shadow->shadowColor.a, 0.1f, 1e-6f);
    struct Case {
        float distance;
        bool shown;
        float factor;
    };
    // The factor is 1 - distance / 3: 1.5 gives 0.5 and 2.9 gives 0.1 / 3. Going from 3 to 2.9
    // also shows that a hidden shadow comes back.
    for (Case c : {Case{1.5f, true, 0.5f}, Case{0, true, 1}, Case{3, false, 0}, Case{2.9f, true, 0.1f / 3}}) {
        ground.distance = c.distance;
        shadow->UpdatePosition({});
        EXPECT_EQ(Shadow().activeSelf(), c.shown) << c.distance;
        if (!c.shown) continue;
        Color k = shadow->spriteRenderer->color;
        EXPECT_NEAR(k.r, c.factor, 1e-4f) << c.distance;
        EXPECT_NEAR(k.a, 0.1f * c.factor, 1e-5f) << c.distance;
    }
    // Distance 0 would give the full shadow, so being not close is enough to hide it.
    ground.distance = 0;
    ground.close = false;
    shadow->UpdatePosition({});
    EXPECT_FALSE(Shadow().activeSelf());
}

TEST_F(ShadowTest, AtTheSteepestAngleSeenTheShadowLiesFlatAtTheHitPointWithItsFullSize) {
    // The ground tilted 1 degree from the down vector, which equals the starting steepest angle.
    const float a = 1 * 0.017453292f;
    ground.normal = {std::sin(a), -std::cos(a), 0};
    shadow->UpdatePosition({});
    Vector3 s = shadow->shadowTransform->localScale();
    EXPECT_NEAR(s.x, 0.9f, 0.01f); // the angle of a 1-degree turn carries float rounding
    EXPECT_NEAR(s.y, 0.1f, 0.01f);
    EXPECT_NEAR(s.z, 1.0f, 0.01f);
    EXPECT_NEAR(shadow->shadowTransform->localPosition().y, -2.0f, 0.01f);

    // Without a reference width there is nothing to size by: no size rather than NaN.
    CastShadow2D::shadowReferenceWidth() = 0;
    shadow->UpdatePosition({});
    s = shadow->shadowTransform->localScale();
    EXPECT_EQ(s.x, 0.0f);
    EXPECT_FALSE(std::isnan(s.y));

    // Removing the component removes its shadow.
    Ref<SceneObject> gone(Shadow());
    Destroy(*shadow);
    Step();
    EXPECT_FALSE(gone);
}

} // namespace
