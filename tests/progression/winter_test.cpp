/*
 * Exercises the winter season on a simulated host: the one snow manager, its falling particles,
 * and scenery that changes with the season. The snow tests register a manager template, ask for
 * the instance, step frames and then inspect the pool and the particle list. Two numbered scenes
 * with cameras of different size show what survives a scene change and what is rescaled. The
 * season is fixed by the registered template, so it has to be registered before the instance or
 * any seasonal object is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/winter/WinterContent.h"
#include "driving/camera/CameraFollowController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "progression/WinterManager.h"
#include "progression/winter/WinterScenery.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace vroomtest {

namespace {

// Two scenes, each with its own main camera of the given size at the origin.
class WinterTest : public HostTest {
protected:
    // The scene builders run on every load and read withCamera at that moment. A test can thus
    // clear the flag and get a scene without a camera from its next Load. The sizes 5 and 10 give
    // the factor of two that the rescaling test relies on.
    void SetUp() override {
        HostTest::SetUp();
        for (int n : {1, 2})
            host().scenes().Register(n, "Scene" + std::to_string(n), [this, n](Scene&) {
                if (!withCamera) return;
                auto& cam = SceneObject::Create("Main Camera");
                cam.tag = "MainCamera";
                cam.transform().SetLocalPosition({0, 0, -10});
                cam.AddComponent<Camera>().orthographicSize = n == 1 ? 5.0f : 10.0f;
            });
        host().scenes().Load(1);
    }

    // Registers the template the manager is built from when it is first asked for; nothing is
    // created here. The season is captured by value and stays fixed for that template.
    void Season(bool winter) {
        host().assets().RegisterTemplate(
            "WinterManager", [winter](SceneObject& root) { content::BuildWinterManager(root, winter); });
    }

    // The live manager once its camera is measured and the snow is falling.
    WinterManager& Snowing() {
        // The wait of 0.4 s matters: the camera is measured some time after creation, and before
        // that there may be no particles to look at.
        Season(true);
        WinterManager* m = WinterManager::Instance();
        EXPECT_NE(m, nullptr);
        StepSeconds(0.4f);
        return *m;
    }

    // Collects the renderers now in use, skipping empty references. The raw pointers own nothing
    // and are only good while the pooled objects exist.
    std::vector<SpriteRenderer*> Live(WinterManager& m) {
        std::vector<SpriteRenderer*> out;
        for (auto& r : m.snowsObjectPool()->GetAllActive())
            if (r) out.push_back(r.get());
        return out;
    }

    // Looked at on each scene load, not at registration; clear it before calling Load.
    bool withCamera = true;
};

// Covers both ways of having no snow: no template at all, and a template built for summer. Asking
// repeatedly must keep giving null and leave neither a manager nor a snow container behind.
TEST_F(WinterTest, OutsideWinterThereIsNoManager) {
    EXPECT_EQ(WinterManager::Instance(), nullptr); // no template at all: summer, no crash
    Season(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WinterManager::Instance(), nullptr);
    Step(5);
    EXPECT_EQ(FindComponent<WinterManager>(true), nullptr);
    EXPECT_EQ(FindObject("SnowContainer"), nullptr);
}

// The manager, its container and the falling snow must be the same objects after a scene change,
// and there must never be two managers snowing at once.
TEST_F(WinterTest, OneManagerKeepsSnowingAcrossScenes) {
    WinterManager& m = Snowing();
    EXPECT_EQ(WinterManager::Instance(), &m);
    // A second copy made while one lives removes itself.
    Instantiate(*host().assets().LoadTemplate("WinterManager"));
    // The copy is only gone after a frame, so the count is taken after this step.
    Step();
    EXPECT_EQ(FindComponents<WinterManager>().size(), 1u);

    ASSERT_FALSE(Live(m).empty());
    SceneObject* container = FindObject("SnowContainer");
    ASSERT_NE(container, nullptr);
    for (auto* r : Live(m))
        EXPECT_EQ(r->transform().parent(), &container->transform());

    host().scenes().Load(2);
    StepSeconds(1);
    EXPECT_EQ(WinterManager::Instance(), &m);
    EXPECT_FALSE(Live(m).empty());
    // Compares addresses: finding a new container of the same name would mean the snow had been
    // rebuilt.
    EXPECT_EQ(FindObject("SnowContainer"), container);
}

TEST_F(WinterTest, SpawnsTwoEverySecondUpdateAndAtMostFourFlakes) {
    // Set before the manager is created, so its first measurement already sees the tall view.
    Camera::main()->orthographicSize = 50; // tall enough that nothing leaves while we count
    WinterManager& m = Snowing();
    ASSERT_TRUE(m.circlesSnows.has_value());
    std::vector<int> growth;
    // Records how much the particle list grows per frame. The series runs 2, 0, 2, 0 or the other
    // way round, so the check adds neighbours and needn't know which frame spawns.
    for (int i = 0; i < 8; ++i) {
        int before = int(m.circlesSnows->size());
        Step();
        growth.push_back(int(m.circlesSnows->size()) - before);
    }
    // Frames of 1/60 s outlast the 0.01 s interval: spawn, clear, spawn, ...
    for (int i = 0; i + 1 < int(growth.size()); ++i)
        EXPECT_EQ(growth[i] + growth[i + 1], 2) << i;

    // Ten seconds at 60 frames per second. Flakes are counted by object name and compared with the
    // manager's own counter every frame, so the counter must go down when a flake leaves as well
    // as up when one spawns.
    for (int i = 0; i < 600; ++i) {
        Step();
        int flakes = 0;
        for (auto* r : Live(m))
            flakes += r->object().name == "SnowFlake";
        ASSERT_LE(flakes, 4) << "frame " << i;
        ASSERT_EQ(flakes, m.snowFlakesCount);
    }
}

TEST_F(WinterTest, PauseHidesAndFreezesTheSnow) {
    WinterManager& m = Snowing();
    // Taken before the pause, so the same renderers can be checked while hidden and again after
    // the snow resumes.
    std::vector<SpriteRenderer*> live = Live(m);
    ASSERT_FALSE(live.empty());
    m.Pause(true);
    std::vector<Vector3> at;
    for (auto* r : live)
        at.push_back(r->transform().position());
    // Half a second of frames in which hidden snow must not sink. Only the height is compared, as
    // that is the direction of the fall.
    Step(30);
    for (std::size_t i = 0; i < live.size(); ++i) {
        EXPECT_FALSE(live[i]->enabled());
        EXPECT_EQ(live[i]->transform().position().y, at[i].y);
    }
    m.Pause(false);
    // One frame is enough to show the renderers again and to move the first particle down.
    Step();
    for (auto* r : live)
        EXPECT_TRUE(r->enabled());
    EXPECT_LT(live[0]->transform().position().y, at[0].y);
}

// Switching off moveWithCamera stops the fall too, not just the sideways following: after the
// camera jumps and 20 frames pass, both x and y are unchanged.
TEST_F(WinterTest, WithoutFollowingTheCameraTheSnowStands) {
    WinterManager& m = Snowing();
    m.moveWithCamera = false;
    std::vector<SpriteRenderer*> live = Live(m);
    ASSERT_FALSE(live.empty());
    Vector3 at = live[0]->transform().position();
    Camera::main()->transform().SetLocalPosition({20, 5, -10});
    Step(20);
    EXPECT_EQ(live[0]->transform().position().x, at.x);
    EXPECT_EQ(live[0]->transform().position().y, at.y);
}

// Snow already falling must fit the new view. The template's scaler of 5 over a camera size of 10
// gives a scale of 0.5, and dividing by 0.5 doubles the size and speed of each particle.
TEST_F(WinterTest, ASceneChangeRescalesTheLiveSnow) {
    WinterManager& m = Snowing();
    ASSERT_FALSE(m.circlesSnows->empty());
    m.Pause(true); // keeps the particles where they are
    // A copy, not a reference, because the scene change rewrites the particle in place and the old
    // values are needed for comparison.
    ParticleInfo first = m.circlesSnows->front();
    host().scenes().Load(2); // camera size 10 against the template's scaler 5
    StepSeconds(0.3f);
    EXPECT_TRUE(Logged("scale : 0.5"));
    EXPECT_FLOAT_EQ(m.currentScale, 0.5f);
    const ParticleInfo& now = m.circlesSnows->front();
    EXPECT_FLOAT_EQ(now.finalScale.x, first.finalScale.x * 2);
    EXPECT_FLOAT_EQ(now.speed, first.speed * 2);
    // The visible object has to be resized along with the stored value, or the two would drift
    // apart.
    EXPECT_FLOAT_EQ(now.transform->localScale().x, first.finalScale.x * 2);
    EXPECT_FLOAT_EQ(now.startPosition.y, 10.0f); // the new view's top edge
}

// A camera that survives scene changes is met again after every load. Hooking it each time would
// move the snow several times per camera update, so the listener count has to stay at one.
TEST_F(WinterTest, AKeptCameraIsHookedOnce) {
    auto& cam = *Camera::main();
    auto& follow = cam.object().AddComponent<CameraFollowController>();
    cam.object().KeepAcrossScenes();
    // Stops the later scenes from adding a second main camera beside the kept one.
    withCamera = false; // the kept camera stays the main one
    WinterManager& m = Snowing();
    // Three loads, each with time for the camera to be found again; a hook per load would show up
    // as a count above one.
    for (int n : {2, 1, 2}) {
        host().scenes().Load(n);
        StepSeconds(0.3f);
    }
    EXPECT_EQ(follow.cameraPositionUpdate.Count(), 1u);
    EXPECT_EQ(m.cameraFollowing.get(), &follow);
}

TEST_F(WinterTest, NoFlakePicturesAndACameralessSceneDoNotBreakTheSnow) {
    // Built like the usual winter template but with the flake pictures removed, so picking a
    // random picture has an empty list to deal with.
    host().assets().RegisterTemplate("WinterManager", [](SceneObject& root) {
        content::BuildWinterManager(root, true);
        root.GetComponent<WinterManager>()->snowFlakesSprites.clear();
    });
    WinterManager* m = WinterManager::Instance();
    ASSERT_NE(m, nullptr);
    StepSeconds(3); // flakes drawn with no pictures to pick from keep their own
    // Paused so that the front particle is still the same one when its scale is compared after the
    // load.
    m->Pause(true);
    ASSERT_FALSE(m->circlesSnows->empty());
    float scale = m->circlesSnows->front().finalScale.x;
    withCamera = false;
    host().scenes().Load(2); // nothing to measure or scale against
    StepSeconds(0.3f);
    ASSERT_TRUE(WinterManager::Instance());
    // With no camera there is no ratio to apply, so the old size has to stay; a zero or undefined
    // scale here would make the snow vanish.
    EXPECT_FLOAT_EQ(m->circlesSnows->front().finalScale.x, scale);
    withCamera = true;
    // Back in a scene with a camera the same manager has to pick it up and go on snowing.
    host().scenes().Load(1);
    m->Pause(false);
    StepSeconds(1);
    EXPECT_FALSE(Live(*m).empty());
}

// --- scenery ---------------------------------------------------------------------------

struct SceneryCase {
    // One row of the table: the season, the kind of renderer, which of the two pictures are
    // assigned, and the expected result. Rows with a sprite renderer are judged by picture, plain
    // ones by rendererOn.
    bool winter;
    bool spriteRenderer;
    bool normalSet;
    bool winterSet;
    std::string picture; // expected sprite name ("" for the plain renderer)
    bool rendererOn;     // plain renderer: switched on
};

// A sprite object swaps its picture only if one is set for the current season. An object with a
// plain renderer has nothing to swap: in winter its own renderer goes off and the child WinterTree
// is shown instead.
TEST_F(WinterTest, ObjectWinterModeFollowsTheSeason) {
    const SceneryCase cases[] = {
        {false, true, true, true, "summer", true},
        {false, true, false, true, "authored", true}, // nothing to swap to: keeps its picture
        {true, true, true, true, "winter", true},
        {true, true, true, false, "authored", true}, // no winter picture: keeps its picture
        {false, false, false, false, "", true},
        {true, false, false, false, "", false},
    };
    for (const auto& c : cases) {
        // The manager outlives scene changes, so each row starts on a restarted host; otherwise
        // the season of the row before would still apply. The scene and season have to be set up
        // again after it.
        Restart();
        OpenEmptyScene(1, "Scene1");
        Season(c.winter);
        auto& o = SceneObject::Create("Tree");
        // Kept inactive while its parts are added, because the mode acts on being enabled and must
        // find its pictures, renderer and child in place.
        o.SetActive(false);
        auto& mode = o.AddComponent<ObjectWinterMode>();
        if (c.normalSet) mode.normalMode = MakeSprite("summer");
        if (c.winterSet) mode.winterMode = MakeSprite("winter");
        SpriteRenderer* sr = nullptr;
        Renderer* plain = nullptr;
        Renderer* childRenderer = nullptr;
        SceneObject& child = SceneObject::Create("WinterTree", &o.transform());
        if (c.spriteRenderer) {
            sr = &o.AddComponent<SpriteRenderer>();
            sr->sprite = MakeSprite("authored");
        } else {
            plain = &o.AddComponent<Renderer>();
            // An arbitrary value that the child must take over in winter, so the replacement is
            // drawn at the same depth as the original.
            plain->sortingOrder = 7;
            childRenderer = &child.AddComponent<Renderer>();
            child.SetActive(false);
        }
        o.SetActive(true); // first enabling, before any start step
        Step();
        SCOPED_TRACE(testing::Message() << "winter " << c.winter << " sprite " << c.spriteRenderer
                                        << " normal " << c.normalSet << " winterPic " << c.winterSet);
        if (sr) {
            ASSERT_TRUE(sr->sprite);
            EXPECT_EQ(sr->sprite->name, c.picture);
        } else {
            EXPECT_EQ(plain->enabled(), c.rendererOn);
            EXPECT_EQ(child.activeSelf(), c.winter);
            if (c.winter) {
                EXPECT_EQ(childRenderer->sortingOrder, 7);
            }
        }
    }
}

// The lumps hold still as kinematic bodies until something drives into the pile, and then all
// three become dynamic.
TEST_F(WinterTest, ACarThroughASnowPileLoosensEveryLump) {
    content::InstallWinter(host());
    SceneObject& pile = Instantiate(*host().assets().LoadTemplate("Winter/SnowPile"));
    Sugrob* sugrob = pile.GetComponent<Sugrob>();
    ASSERT_NE(sugrob, nullptr);
    ASSERT_EQ(sugrob->snow.size(), 3u);
    Step(10);
    for (auto& lump : sugrob->snow)
        EXPECT_EQ(lump->type(), BodyType::Kinematic); // the pile stands by itself

    auto& car = SceneObject::Create("Car");
    car.transform().SetLocalPosition({-5, 0, 0});
    auto& body = car.AddComponent<Body>();
    // Without gravity the car keeps its height. From x = -5 at 10 units per second it reaches
    // about x = 5 after one second, passing right through the pile.
    body.SetGravityScale(0);
    car.AddComponent<BoxCollider>();
    body.SetVelocity({10, 0});
    StepSeconds(1);
    for (auto& lump : sugrob->snow)
        EXPECT_EQ(lump->type(), BodyType::Dynamic);
}

// Decorations are found by the tag winter, not by name, at any depth and while inactive. The
// Icicle sits one level further down to prove the search isn't limited to direct children.
TEST_F(WinterTest, WinterNatureShowsItsWinterDecorations) {
    auto& root = SceneObject::Create("Nature");
    auto& deco = SceneObject::Create("Snowman", &root.transform());
    auto& deep = SceneObject::Create("Icicle", &SceneObject::Create("Roof", &root.transform()).transform());
    auto& other = SceneObject::Create("Flower", &root.transform());
    for (auto* o : {&deco, &deep, &other})
        o->SetActive(false);
    deco.tag = deep.tag = "winter";
    root.AddComponent<WinterModeNature>();
    Step();
    EXPECT_TRUE(deco.activeSelf());
    EXPECT_TRUE(deep.activeSelf());
    EXPECT_FALSE(other.activeSelf());
}

} // namespace

} // namespace vroomtest
