/*
 * Checks sprite particles: bursts fired straight from an object, effect assets played by hand or
 * through a spawner by name, and the platform's own particle systems. Effects keep their live
 * particles in a public list, which the tests read to see what was made and when it was removed.
 * Countdowns of one effect add to a single elapsed time, so the number running at once changes how
 * long a play lasts. Frame counts in the tests follow from that.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "content/kit/ParticleContent.h"
#include "kit/particles/ParticleEfectBase.h"
#include "kit/particles/ParticleObject.h"
#include "kit/particles/ParticleObjectEffect.h"
#include "kit/particles/ParticleSpawner.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// The particle content is installed before the scene is loaded, and the camera is taken
// afterwards, since the scene's builder creates it. piece refers to the renderer on the template
// itself, which the effects copy for their particles.
class SpriteParticlesTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::InstallParticles(host());
        host().scenes().Register(2, "Road", [](Scene&) {
            auto& cam = SceneObject::Create("Main Camera");
            cam.tag = "MainCamera";
            cam.transform().SetPosition({4, 1, -10});
            cam.AddComponent<Camera>();
        });
        host().scenes().Load(2);
        camera = Camera::main();
        assets().RegisterTemplate("Piece", [](SceneObject& root) { root.AddComponent<SpriteRenderer>(); });
        piece = assets().LoadTemplate("Piece")->GetComponent<SpriteRenderer>();
    }
    // Gives an effect that is not yet initialised, so a test can still change its fields before
    // calling Init(). A lifeTime of 0 means that the particles run no countdown of their own.
    std::shared_ptr<ParticleEffect> Effect(int count, float lifeTime) {
        auto e = std::make_shared<ParticleEffect>();
        e->template_ = piece;
        e->partcleSprites = {MakeSprite("a"), MakeSprite("b")};
        e->count = count;
        e->lifeTime = lifeTime;
        e->speed = 2;
        return e;
    }
    // The flag is taken by reference because a callback sets it during Step(); a copy would never
    // change. Gives 0 if it is already set and -1 if it is still clear after the limit.
    int Frames(const bool& flag, int limit = 1200) {
        for (int n = 0; n <= limit; ++n) {
            if (flag) return n;
            Step();
        }
        return -1;
    }
    // Degrees from straight up, growing toward negative x: a direction of {-1, 0} gives atan2(1,
    // 0), which is 90. Rounding to whole degrees lets the result serve as a map key.
    static float AngleOf(const Vector3& d) { return std::round(std::atan2(-d.x, d.y) * Mathf::Rad2Deg); }
    Camera* camera = nullptr;
    Ref<SpriteRenderer> piece;
};

TEST_F(SpriteParticlesTest, TheDefaultBurstFiresTwoFansAndClearsThemTwoSecondsLater) {
    auto& nitro = SceneObject::Create("nitro").AddComponent<ParticleObject>();
    nitro.template_ = piece;
    nitro.partilesVariants = {MakeSprite("spark")};
    nitro.CreateShot({1, 2, 0}, nullptr);
    // Five rows of 3 and three rows of 5 make 15 particles for each fan.
    ASSERT_EQ(nitro.transforms.size(), 30u);
    EXPECT_TRUE(nitro.inAnimation);
    EXPECT_EQ(nitro.clearColor, Color(1, 1, 1, 0));

    // Fan A: 5 rows at 76, 88, 100, rows 0, 2, 4 five degrees more; fan B: 3 rows at 55..103.
    std::map<float, int> fanA, fanB;
    // The fans are stored one after the other, so the index alone tells them apart. In fan A the
    // three shifted rows count 3 at 81, 93 and 105, and the two others count 2 at 76, 88 and 100.
    for (std::size_t k = 0; k < 30; ++k)
        (k < 15 ? fanA : fanB)[AngleOf(nitro.transforms[k].direction)]++;
    EXPECT_EQ(fanA, (std::map<float, int>{{76, 2}, {81, 3}, {88, 2}, {93, 3}, {100, 2}, {105, 3}}));
    EXPECT_EQ(
        fanB,
        (std::map<float, int>{
            {55, 1}, {60, 2}, {67, 1}, {72, 2}, {79, 1}, {84, 2}, {91, 1}, {96, 2}, {103, 1}, {108, 2}}));
    // The speeds below fit a base of 5: 5 * 1.3 = 6.5, 5 * (1 + 0.4 + 0.3) = 8.5 and 5 * 1.4 = 7.
    // Index 3 opens row 1 because fan A has three columns.
    const ParticleInfo& first = nitro.transforms[0];
    // Speed grows by 40 % per row, plus 30 % on even columns.
    EXPECT_FLOAT_EQ(first.speed, 6.5f);               // row 0, column 0
    EXPECT_FLOAT_EQ(nitro.transforms[3].speed, 8.5f); // row 1, column 0
    EXPECT_FLOAT_EQ(nitro.transforms[4].speed, 7.0f); // row 1, column 1
    EXPECT_LE(Vector3::Distance(first.startPosition, {1, 2, 0}), 0.1f);
    EXPECT_EQ(first.transform->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(first.swing, 3);

    // The list is emptied at the end of the burst, so a separate reference is kept to see the
    // object itself go.
    Ref<Transform> particle = first.transform;
    // Checked on both sides of the two seconds, at 1.95 and 2.05.
    StepSeconds(1.95f);
    EXPECT_TRUE(particle);
    StepSeconds(0.1f);
    EXPECT_FALSE(particle);
    EXPECT_TRUE(nitro.transforms.empty());
    EXPECT_FALSE(nitro.inAnimation);
}

TEST_F(SpriteParticlesTest, AnEffectWithoutSpritesOrTemplateMakesNothing) {
    auto& nitro = SceneObject::Create("nitro").AddComponent<ParticleObject>();
    nitro.template_ = piece;
    nitro.CreateShot({0, 0, 0}, nullptr);
    EXPECT_TRUE(nitro.transforms.empty());
    EXPECT_TRUE(Logged("May be you forgot add some partilesVariants "));

    auto effect = Effect(4, 0);
    // The template stays set, so the missing sprites alone stop the effect.
    effect->partcleSprites.clear();
    effect->Init();
    effect->Play(nullptr, {}, nullptr);
    EXPECT_TRUE(effect->particles.empty());
    EXPECT_TRUE(Logged("May be you forgot add some partcleSprites "));
}

TEST_F(SpriteParticlesTest, CountdownsOnOneTimerShareOneClock) {
    // Two particles with their own one-second countdowns and the play countdown: the shared
    // elapsed time runs three times as fast, so the play ends after about a third of a second.
    auto effect = Effect(2, 1);
    effect->Init();
    bool done = false;
    effect->Play(nullptr, {0, 0, 0}, [&] { done = true; });
    EXPECT_EQ(effect->particles.size(), 2u);
    EXPECT_EQ(effect->duration, 1);
    // Three countdowns each add a frame's time, so one second is reached after 60 / 3 = 20 frames.
    int frames = Frames(done);
    EXPECT_GE(frames, 19);
    EXPECT_LE(frames, 22);
    EXPECT_TRUE(effect->particles.empty());

    // Without particle countdowns the play lasts the duration.
    auto still = Effect(2, 0);
    // Only the play countdown runs here, so 0.5 s takes the plain 30 frames.
    still->duration = 0.5f;
    still->Init();
    done = false;
    still->Play(nullptr, {0, 0, 0}, [&] { done = true; });
    int stillFrames = Frames(done);
    EXPECT_GE(stillFrames, 30);
    EXPECT_LE(stillFrames, 31);
}

TEST_F(SpriteParticlesTest, TheFirstOfTwoOverlappingPlaysRemovesTheParticlesOfBoth) {
    auto effect = Effect(2, 0);
    effect->duration = 0.5f;
    effect->Init();
    int ends = 0;
    effect->Play(nullptr, {0, 0, 0}, [&] { ++ends; });
    // Puts the second play a quarter of a second into the first, while both particles of the first
    // are still alive.
    Step(15);
    effect->Play(nullptr, {0, 0, 0}, [&] { ++ends; });
    // Both plays add to the same list, two particles each; that is why the end of one can remove
    // the particles of the other.
    ASSERT_EQ(effect->particles.size(), 4u);
    Ref<Transform> second = effect->particles.back()->transform;
    // Two countdowns now feed the clock, so 0.5 s passes in 15 frames. A clock for the second play
    // alone would need 30 and still be running.
    Step(20); // the second play restarted the shared clock: both end together
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(effect->particles.empty());
    Step();
    EXPECT_FALSE(second);
}

TEST_F(SpriteParticlesTest, SalutRainsConfettiFromTheTopEdgeAndMovesHalfTheParticlesEachTick) {
    auto& spawner = content::particles::AddParticleSpawner(SceneObject::Create("effects"));
    bool done = false;
    spawner.SpawnParticle("Salut", {0, 0, 0}, [&] { done = true; });
    // The play went through the spawner, yet its particles show up here: this call gives the same
    // effect object that the spawner plays.
    auto salut = std::static_pointer_cast<SalutParticleEffect>(content::particles::Salut());
    ASSERT_EQ(salut->particles.size(), 6u); // 10 sprites: 3 per pass
    EXPECT_TRUE(Logged("upperLeft :10"));
    Vector3 top = camera->ViewportToWorldPoint({0, 1, 1});
    std::vector<Vector3> before;
    for (auto& p : salut->particles) {
        EXPECT_EQ(p->transform->parent(), &camera->transform());
        EXPECT_GE(p->transform->position().y, top.y);
        EXPECT_EQ(p->renderer->sortingOrder, 12);
        EXPECT_EQ(p->renderer->sortingLayerName, "Prize");
        before.push_back(p->transform->localPosition());
    }
    // Lists the particles that moved since the last call and then stores their new positions, so
    // it has to be called once after each step for its answers to mean one tick.
    auto moved = [&] {
        std::vector<int> out;
        for (std::size_t i = 0; i < salut->particles.size(); ++i) {
            Vector3 now = salut->particles[i]->transform->localPosition();
            if (!(now == before[i])) out.push_back(int(i));
            before[i] = now;
        }
        return out;
    };
    // The first tick ran inside the play: particles 0-4 left their spot 10 in front of the
    // camera's plane (local z 20) for local z 10; particle 5 has not moved yet.
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(before[std::size_t(i)].z, i < 5 ? 10 : 20) << i;
    // From here the two halves take turns, so a single particle moves in every second frame.
    Step();
    EXPECT_EQ(moved(), (std::vector<int>{0, 1, 2}));
    Step();
    EXPECT_EQ(moved(), (std::vector<int>{3, 4, 5}));
    Step();
    EXPECT_EQ(moved(), (std::vector<int>{0, 1, 2}));
    Ref<Transform> one = salut->particles[0]->transform;
    StepSeconds(5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(one);
}

TEST_F(SpriteParticlesTest, CoinSparklesPlayByNameAndUnknownNamesDoNothing) {
    auto& spawner = content::particles::AddParticleSpawner(SceneObject::Create("effects"));
    int done = 0;
    // The callback is not run for an unknown name. If it were, the wait below would end at once
    // and the count would not be 1.
    spawner.SpawnParticle("Nothing", {0, 0, 0}, [&] { ++done; });
    EXPECT_EQ(camera->transform().childCount(), 0);
    spawner.SpawnParticle("CoinAdd", {2, 3, 7}, [&] { ++done; });
    auto coin = content::particles::CoinAdd();
    ASSERT_FALSE(coin->particles.empty());
    // The spawn point has z = 7, but the particles are placed around z = 0.
    EXPECT_NEAR(coin->particles[0]->transform->position().z, 0, 0.11f);
    int frames = 0;
    while (done == 0 && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_EQ(done, 1);
    EXPECT_GT(frames, 20); // visible for a while
    // The camera's children are counted a frame after the end was reported.
    Step();
    EXPECT_EQ(camera->transform().childCount(), 0);
}

TEST_F(SpriteParticlesTest, HostParticleSystemsSpawnAtAPointAndGoOnceTheirBurstIsOver) {
    assets().RegisterTemplate("Spend", [](SceneObject& root) {
        auto& ps = root.AddComponent<ParticleSystem>();
        ps.burstCount = 5;
        ps.duration = 0.5f;
        ps.startLifetime = 0.5f;
    });
    auto& spawner = SceneObject::Create("effects").AddComponent<ParticleSpawner>();
    // The entry type decides the path: this one makes the spawner copy a platform particle system
    // instead of playing an effect asset.
    spawner.particleAddons.push_back(
        {"Spend", Ref<ParticleSystem>(assets().LoadTemplate("Spend")->GetComponent<ParticleSystem>()),
         ParticleType::EngineStandart});
    bool done = false;
    spawner.SpawnParticle("Spend", {3, 4, 0}, [&] { done = true; });
    auto systems = FindComponents<ParticleSystem>();
    // Only the spawned copy is found; the template does not count as an object in the scene.
    ASSERT_EQ(systems.size(), 1u);
    Ref<ParticleSystem> copy = systems[0];
    EXPECT_EQ(copy->transform().position(), (Vector3{3, 4, 0}));
    Step();
    EXPECT_EQ(copy->emittedCount(), 5);
    // Half a second of duration and half a second of particle life make 1 s, after which the copy
    // removes itself.
    StepSeconds(1.05f);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(done); // a platform system never reports its end

    auto& own = SceneObject::Create("spend").AddComponent<ParticleSystem>();
    // Keeps the system from emitting by itself, so the 7 particles can come only from the call.
    own.playOnStart = false;
    // This overload makes no copy: it moves the given system to the point with z set to 0 and
    // emits the number asked for.
    spawner.SpawnParticle(own, {5, 6, 9}, 7);
    EXPECT_EQ(own.transform().position(), (Vector3{5, 6, 0}));
    EXPECT_EQ(own.particleCount(), 7);
}

TEST_F(SpriteParticlesTest, KeyXPlaysTheConfettiAtTheCamera) {
    content::particles::AddParticleSpawner(SceneObject::Create("effects"));
    // Lets the spawner run a frame before the key goes down; the press is then read in the next
    // step.
    Step();
    Input::Get().PressKey("X");
    Step();
    EXPECT_EQ(content::particles::Salut()->particles.size(), 6u);
}

TEST_F(SpriteParticlesTest, AnEffectObjectPlaysItsAssetsWhereItStands) {
    auto& holder = SceneObject::Create("fountain");
    holder.transform().SetPosition({10, 0, 0});
    auto& effects = holder.AddComponent<ParticleObjectEffect>();
    auto effect = Effect(2, 0);
    // An offset from the holder: {10, 0, 0} and {0, 1, 0} give the {10, 1, 0} checked below,
    // within the random spread.
    effect->position = {0, 1, 0};
    effect->duration = 1;
    effects.particleEffect.push_back(effect);
    // Nothing here calls Init() or Play(); the component does both for its effects when it starts.
    Step();
    ASSERT_EQ(effect->particles.size(), 2u);
    EXPECT_LE(Vector3::Distance(effect->particles[0]->transform->position(), {10, 1, 0}), 0.2f);
    StepSeconds(1.1f);
    EXPECT_TRUE(effect->particles.empty());
}

} // namespace
