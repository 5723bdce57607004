/*
 * Checks how particles are emitted, age and die, and how large a sprite is in the world, by
 * stepping a scene frame by frame. Three cases turn playOnStart off so that only their own calls
 * emit; the burst case lets an activated copy start by itself. Frames last 1/60 s, so a lifetime
 * of 0.5 s is 30 frames of game time.
 */
#include <cmath>

#include "platform/core/Host.h"
#include "platform/math/Mathf.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class ParticlesTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        OpenEmptyScene(1, "Game");
    }
};

TEST_F(ParticlesTest, EmitPutsParticlesAtAPointInAColourAndTheyDieOnGameTime) {
    auto& o = SceneObject::Create("sparks");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnStart = false;
    ps.startLifetime = 0.5f;
    ps.Emit(4, {3, 2, 0}, Color::red());
    ASSERT_EQ(ps.particleCount(), 4);
    EXPECT_EQ(ps.particles()[0].position, (Vector3{3, 2, 0}));
    EXPECT_EQ(ps.particles()[0].color, Color::red());
    EXPECT_FALSE(ps.isPlaying()); // emitting by hand is not playing
    Step(10);
    EXPECT_GT(Vector3::Distance(ps.particles()[0].position, {3, 2, 0}), 0.1f);
    // At time scale 0 the 60 frames add no age. The 10 frames before and the 20 after make 30, or
    // 0.5 s, which is the whole lifetime.
    Time::SetTimeScale(0);
    Step(60);
    EXPECT_EQ(ps.particleCount(), 4);
    Time::SetTimeScale(1);
    Step(20);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(ps.emittedCount(), 4);

    o.transform().SetLocalPosition({1, 1, 0});
    ps.startColor = Color::blue();
    // Without a place or colour, Emit takes them from the transform and startColor. The total ends
    // at 4 + 2 = 6 because Clear empties the live list only.
    ps.Emit(2);
    EXPECT_EQ(ps.particles()[1].position, (Vector3{1, 1, 0}));
    EXPECT_EQ(ps.particles()[1].color, Color::blue());
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_EQ(ps.emittedCount(), 6);
}

// A cone sends every particle within half its angle of the emitter's right axis, and turns
// with the emitter; copies keep the cone.
TEST_F(ParticlesTest, AConeSprayAlongTheEmittersTurnedRightAxis) {
    auto& o = SceneObject::Create("nozzle");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnStart = false;
    ps.coneAngle = 20;
    ps.startSpeed = 5;
    o.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90)); // aimed straight up
    ps.Emit(200);
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.velocity.Magnitude(), 5, 1e-3f);
        // Measured from straight up: a cone of 20 allows 10 degrees to either side, and the extra
        // 0.01 covers rounding.
        float off = std::fabs(std::atan2(p.velocity.y, p.velocity.x) * Mathf::Rad2Deg - 90);
        EXPECT_LE(off, 10.01f);
    }
    auto& copy = Instantiate(o);
    EXPECT_EQ(copy.GetComponent<ParticleSystem>()->coneAngle, 20);
}

TEST_F(ParticlesTest, PlayBurstsInTheColourSetAfterTheCopyAndEndsWhenTheLastParticleDies) {
    auto* prefab = &SceneObject::Create("firework");
    auto& settings = prefab->AddComponent<ParticleSystem>();
    settings.burstCount = 12;
    settings.duration = 0.5f;
    settings.startLifetime = 1;
    prefab->SetActive(false);

    SceneObject& copy = Instantiate(*prefab);
    copy.SetActive(true);
    auto& ps = *copy.GetComponent<ParticleSystem>();
    ps.startColor = Color::green(); // set right after the copy, as the fireworks do
    Step();
    EXPECT_TRUE(ps.isPlaying());
    ASSERT_EQ(ps.particleCount(), 12);
    EXPECT_EQ(ps.particles()[5].color, Color::green());
    // Now 31 frames have run, past the duration of 0.5 s but short of the 60 frames a particle
    // lives. The next 30 make 61 and outlast them.
    Step(30);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()); // its particles still fly
    Step(30);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.emittedCount(), 12);
    EXPECT_EQ(settings.emittedCount(), 0); // the template itself never ran
}

TEST_F(ParticlesTest, ALoopEmitsAtItsRateUntilStopped) {
    auto& ps = SceneObject::Create("spray").AddComponent<ParticleSystem>();
    ps.playOnStart = false;
    ps.loop = true;
    ps.burstCount = 0;
    ps.rateOverTime = 30;
    ps.startLifetime = 10;
    ps.Play();
    StepSeconds(2);
    // 30 a second for 2 s gives 60, give or take one at a frame edge. No particle reaches its 10 s
    // here, so live and emitted counts stay equal.
    EXPECT_NEAR(double(ps.emittedCount()), 60, 1);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    long long before = ps.emittedCount();
    Step(30);
    EXPECT_EQ(ps.emittedCount(), before);
    EXPECT_EQ(ps.particleCount(), before); // stopping leaves the live ones flying
}

// Sprite bounds: the drawn rectangle of a particle or any sprite in world units.
TEST_F(ParticlesTest, SpriteBoundsFollowSizeScaleAndRotation) {
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetLocalScale({2, 2, 1});
    auto& o = SceneObject::Create("sprite", &parent.transform());
    o.transform().SetLocalPosition({1, 0, 0});
    auto& sr = o.AddComponent<SpriteRenderer>();
    EXPECT_EQ(sr.bounds().size, Vector3::zero()); // nothing drawn yet
    sr.sprite = MakeSprite("plank", {2, 0.5f});
    // The parent's scale of 2 moves the centre from 1 to 2 and makes the 2 by 0.5 sprite 4 by 1.
    // It spans x from 0 to 4, so 3.9 is inside and 4.1 is not.
    Bounds b = sr.bounds();
    EXPECT_EQ(b.center, (Vector3{2, 0, 0}));
    EXPECT_NEAR(b.size.x, 4, 1e-5);
    EXPECT_NEAR(b.size.y, 1, 1e-5);
    EXPECT_TRUE(b.Contains({3.9f, 0.4f, 0}));
    EXPECT_FALSE(b.Contains({4.1f, 0, 0}));
    o.transform().SetEulerAngles({0, 0, 90});
    b = sr.bounds();
    EXPECT_NEAR(b.size.x, 1, 1e-5);
    EXPECT_NEAR(b.size.y, 4, 1e-5);
}

} // namespace
