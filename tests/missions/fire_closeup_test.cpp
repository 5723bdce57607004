#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/BackKey.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "shell/BackButtonController.h"
#include "shell/ResponsiveCamera.h"
#include "tests/missions/FireFixture.h"
#include "tests/support/SoundManager.h"

namespace missiontest {
namespace {

using host::Vector3;

// The drawn objects of that name in the loaded scenes.
std::vector<host::SceneObject*> Drawn(const std::string& name) {
    std::vector<host::SceneObject*> out;
    for (auto* r : host::FindComponents<host::Renderer>())
        if (r->object().name == name) out.push_back(&r->object());
    return out;
}

// Runs the close-up's frame step every frame, as the truck does.
class CloseUpDriver : public host::Component {
public:
    std::shared_ptr<FirePutOutBehavior> closeUp;
    void OnFrame() override {
        if (closeUp) closeUp->Update();
    }
};

// A close-up on the fixture truck, its tool and back buttons pressed by finger.
class CloseUpTest : public FireTest {
protected:
    void SetUp() override {
        FireTest::SetUp();
        analytics = RecordProductAnalytics();
        vroomtest::AddSoundManager(vroomtest::SilentEffects(5));
        MakeTruck();
        closeUp = MakeCloseUp();
        camera->AddComponent<CloseUpDriver>().closeUp = closeUp;
        auto* tools = stage.toolPanel;
        tools->GetChild(0)->object().GetComponent<host::Button>()->onClick.Add([this] { closeUp->FireSp(); });
        tools->GetChild(1)->object().GetComponent<host::Button>()->onClick.Add(
            [this] { closeUp->FireSprae(); });
        stage.backButton->object().GetComponent<host::Button>()->onClick.Add(
            [this] { closeUp->HomeFireClear(); });
    }

    // A burning house ahead of the truck and `firemen` firemen aboard, named like their
    // figure; the close-up is asked to open.
    host::Transform& Begin(int flames, int firemen) {
        house = &MakeHouse(flames, truck->transform().position() + Vector3{6, 0, 0});
        auto aboard = std::make_shared<std::vector<host::Ref<host::Transform>>>();
        for (int k = 0; k < firemen; ++k)
            aboard->emplace_back(host::SceneObject::Create("Fireman", &truck->transform()).transform());
        closeUp->Start(
            *house, aboard, stage.home, [this] { ++done; }, [this] { ++gone; });
        return *house;
    }
    void Open(int flames, int firemen) {
        Begin(flames, firemen);
        StepSeconds(1.6f);
        ASSERT_TRUE(copy());
    }
    // The tool in hand, its spray started by itself.
    void Spray(int tool = 0) {
        StepSeconds(1);
        PressToolButton(tool);
        StepSeconds(0.6f);
    }

    host::Transform* copy() const { return closeUp->homeTransform.get(); }
    bool Closed() const { return !stage.home->object().activeSelf() && done + closes() > 0; }
    int closes() const {
        int n = 0;
        for (auto& e : analytics->events)
            n += e.name == "put_down_fire_duration";
        return n;
    }
    bool LastBack() const {
        for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
            if (it->name == "put_down_fire_duration") return std::get<bool>(it->properties[1].second);
        return false;
    }
    FireController* Flame(int i) const {
        return i < int(closeUp->fireControllers.size()) ? closeUp->fireControllers[std::size_t(i)].get()
                                                        : nullptr;
    }
    bool WheelsDrawn() const {
        for (auto& w : truck->wheels)
            for (auto* r : w->object().GetComponentsInChildren<host::SpriteRenderer>(true))
                if (!r->enabled()) return false;
        return true;
    }
    int Playing() const {
        int n = 0;
        for (auto& e : closeUp->instrumentsParticle)
            n += e && e->isPlaying();
        return n;
    }

    std::shared_ptr<FirePutOutBehavior> closeUp;
    host::RecordingProductAnalytics* analytics = nullptr;
    host::Transform* house = nullptr;
    int done = 0, gone = 0;
};

// The opening waits 0.5 s of game time and then 1 s of real time: at half speed the first
// wait takes a whole second. The truck stands meanwhile.
TEST_F(CloseUpTest, OpensAfterHalfASecondOfGameTimeThenASecondOfRealTime) {
    struct Case {
        float timeScale, shutAt, openAt;
    } cases[] = {{1, 1.4f, 1.6f}, {0.5f, 1.9f, 2.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeScale);
        host::Time::SetTimeScale(c.timeScale);
        const float start = host::Time::realtimeSinceStartup();
        Begin(2, 0);
        EXPECT_FALSE(truck->engineControlls->motor());
        ASSERT_TRUE(StepUntil([&] { return host::Time::realtimeSinceStartup() - start >= c.shutAt; }));
        EXPECT_FALSE(stage.home->object().activeSelf());
        EXPECT_FALSE(truck->engineControlls->motor());
        ASSERT_TRUE(StepUntil([&] { return host::Time::realtimeSinceStartup() - start >= c.openAt; }));
        EXPECT_TRUE(stage.home->object().activeSelf());
        host::Time::SetTimeScale(1);
        closeUp->HomeFireClear();
        Step(2);
    }
}

// What the open close-up shows: the 12-unit copy at "HomePoint" with its flames measured,
// the frozen camera, the stage and tools in place of the bar, the truck hidden and held.
TEST_F(CloseUpTest, TheOpenCloseUpShowsTheBigHouseInPlaceOfTheRoadGame) {
    host::Transform& road = Begin(2, 0);
    road.object().AddComponent<host::AudioSource>();
    StepSeconds(1.6f);
    host::Transform* big = copy();
    ASSERT_TRUE(big);
    EXPECT_EQ(big->object().name, "fireHome_House");
    EXPECT_EQ(big->parent(), stage.home);
    EXPECT_NEAR(big->object().GetComponent<host::SpriteRenderer>()->bounds().size.y, 12, 1e-3f);
    EXPECT_NEAR(big->position().x, stage.homePoint->position().x, 1e-3f);
    EXPECT_NEAR(big->position().y, stage.homePoint->position().y, 1e-3f);
    ASSERT_EQ(closeUp->fireControllers.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(&Flame(i)->transform(), big->GetChild(i));
        const Vector3 size = Flame(i)->GetComponent<host::SpriteRenderer>()->bounds().size;
        EXPECT_NEAR(Flame(i)->startSize, size.x * size.y, 1e-3f);
        ASSERT_TRUE(Flame(i)->collider);
        EXPECT_TRUE(Flame(i)->collider->isTrigger);
    }
    EXPECT_FALSE(big->FindChild("Smoke")->object().GetComponent<FireController>());
    EXPECT_FALSE(road.object().GetComponent<host::AudioSource>());
    auto* loop = big->object().GetComponent<host::AudioSource>();
    ASSERT_TRUE(loop);
    EXPECT_TRUE(loop->loop && loop->isPlaying());
    EXPECT_EQ(loop->spatialBlend, 0);
    EXPECT_EQ(loop->clip()->name, "homeFire");

    EXPECT_FALSE(follow->update);
    EXPECT_FLOAT_EQ(follow->cameraAspect->zoomFactor, 0.7f);
    EXPECT_FALSE(WheelsDrawn());
    EXPECT_FALSE(panel->isActiveControlls());
    EXPECT_TRUE(stage.home->object().activeInHierarchy());
    EXPECT_TRUE(stage.toolPanel->object().activeInHierarchy());
    EXPECT_NEAR(stage.root->position().x, camera->transform().position().x, 0.5f);
    EXPECT_FALSE(truck->body()->object().activeSelf());
    EXPECT_EQ(truck->rigidbody()->type(), host::BodyType::Kinematic);
    EXPECT_FALSE(truck->engineControlls->motor());
    // No app back button here: the fire's sits at its own corner of a landscape screen.
    EXPECT_TRUE(stage.backButton->object().activeInHierarchy());
    EXPECT_NEAR(stage.backButton->anchoredPosition().x, 43.6f, 1e-3f);
    EXPECT_NEAR(stage.backButton->anchoredPosition().y, -30, 1e-3f);
    EXPECT_NEAR(stage.backButton->sizeDelta.x, 40, 1e-3f);
    EXPECT_EQ(done, 0);
}

TEST(FireBackButtonCorner, FollowsTheScreensWholeHeightOverWidth) {
    struct Case {
        float heightOverWidth, x, y;
    } cases[] = {{1080.0f / 1920, 43.6f, -30}, {1.0f, 43.6f, -30}, {2400.0f / 1080, 56.1f, -40.45f}};
    for (const Case& c : cases) {
        host::Vector2 at = FirePutOutBehavior::BackButtonCorner(c.heightOverWidth);
        EXPECT_NEAR(at.x, c.x, 1e-3f) << c.heightOverWidth;
        EXPECT_NEAR(at.y, c.y, 1e-3f) << c.heightOverWidth;
    }
}

// The giraffe and one figure per fireman aboard, at their spots and sorted before the house;
// a fireman with no figure of his kind is left out.
TEST_F(CloseUpTest, FiguresStandAtTheirSpotsTheGiraffeAlwaysFirst) {
    struct Case {
        int firemen;
        bool stranger;
        std::size_t figures;
    } cases[] = {{0, false, 1}, {1, false, 2}, {2, false, 3}, {1, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firemen);
        Begin(2, c.firemen);
        if (c.stranger)
            closeUp->friendCharecter->emplace_back(host::SceneObject::Create("Stranger").transform());
        StepSeconds(1.6f);
        ASSERT_EQ(closeUp->fireCharecter.size(), c.figures);
        for (std::size_t k = 0; k < c.figures; ++k) {
            host::Transform& f = *closeUp->fireCharecter[k];
            const int spot = k == 0 ? 0 : 1;
            EXPECT_EQ(f.object().name, k == 0 ? "Giraff(Clone)" : "Fireman(Clone)");
            const Vector3 at = stage.homePoint->GetChild(spot)->position();
            EXPECT_NEAR(f.position().x, at.x - 1.8f * f.localScale().x / 1.1f, 1e-3f); // moved, then scaled
            EXPECT_NEAR(f.position().y, at.y - 1.5f, 1e-3f);
            EXPECT_NEAR(f.localScale().x, 1.1f, 1e-3f);
            EXPECT_EQ(f.object().GetComponent<host::Renderer>()->sortingOrder, 52 - 4 * spot);
            EXPECT_EQ(f.GetChild(0)->object().GetComponent<host::Renderer>()->sortingOrder, 51 - 4 * spot);
        }
        closeUp->HomeFireClear();
        Step(2);
        EXPECT_TRUE(closeUp->fireCharecter.empty());
    }
}

// A second tool within a second of the first is ignored, later it replaces the first; the
// tool already in hand is ignored. Each figure holds a copy at its hand.
TEST_F(CloseUpTest, ToolChoiceWaitsASecondAndIgnoresTheToolInHand) {
    Open(2, 2);
    StepSeconds(1);
    struct Case {
        int button;
        float after;
        FirePutOutIntrument inHand;
        bool replaced;
    } cases[] = {{0, 0, FirePutOutIntrument::shlang, true},
                 {1, 0.5f, FirePutOutIntrument::shlang, false},
                 {1, 0.5f, FirePutOutIntrument::sprey, true},
                 {1, 1.1f, FirePutOutIntrument::sprey, false}};
    std::vector<host::Ref<host::Transform>> before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button * 10 + int(c.after * 10));
        StepSeconds(c.after);
        before = closeUp->instruments;
        PressToolButton(c.button);
        EXPECT_EQ(closeUp->instrument, c.inHand);
        EXPECT_TRUE(closeUp->inPuttingOutProcess);
        Step(1);
        ASSERT_EQ(closeUp->instruments.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(closeUp->instruments[i].get() != (before.empty() ? nullptr : before[i].get()),
                      c.replaced);
            host::Transform& tool = *closeUp->instruments[i];
            EXPECT_EQ(tool.parent(), closeUp->fireCharecter[i].get());
            EXPECT_EQ(tool.object().GetComponent<host::Renderer>()->sortingOrder, 53 - 4 * int(i));
            EXPECT_EQ(closeUp->instrumentsParticle[i]->transform().position().z, 0);
        }
        if (c.replaced && !before.empty()) {
            for (auto& old : before)
                EXPECT_FALSE(old);
        }
    }
}

// Either tool puts the fire out by itself: sprays 0.5 s after the choice, every ray hit takes
// 0.001 per figure off a flame, and once the last flame is gone the close-up closes once, 2 s
// after the end test, giving the road game back.
class PutOutTest : public CloseUpTest, public ::testing::WithParamInterface<int> {};

TEST_P(PutOutTest, TheFigureSprayTheFireOutAndTheTruckDrivesOn) {
    Open(2, 0);
    StepSeconds(1);
    PressToolButton(GetParam());
    const float chosen = host::Time::time();
    Step(1);
    EXPECT_EQ(Playing(), 0);
    ASSERT_TRUE(StepUntil([&] { return Playing() == 1; }, Seconds{1}));
    EXPECT_NEAR(host::Time::time() - chosen, 0.5f, 0.05f);
    EXPECT_EQ(CountLogged("PlayByIndex : 3"), 0);

    // Once aiming, a frame's hit takes the giraffe's 0.001 off the first flame.
    ASSERT_TRUE(StepUntil([&] { return Flame(0) && Flame(0)->size < Flame(0)->startSize; }, Seconds{2}));
    const float size = Flame(0)->size;
    Step(1);
    EXPECT_NEAR(size - Flame(0)->size, 0.001f, 1e-5f);

    ASSERT_TRUE(StepUntil([&] { return done > 0; }, Seconds{60}));
    RecordProperty("close_up_seconds", std::to_string(host::Time::time() - chosen));
    Step(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(closes(), 1);
    EXPECT_FALSE(LastBack());
    EXPECT_EQ(CountLogged("PlayByIndex : 3"), 1);
    EXPECT_TRUE(truck->body()->object().activeSelf());
    EXPECT_EQ(truck->rigidbody()->type(), host::BodyType::Dynamic);
    EXPECT_TRUE(truck->engineControlls->motor());
    EXPECT_TRUE(WheelsDrawn());
    EXPECT_TRUE(panel->isActiveControlls());
    EXPECT_TRUE(follow->update && follow->updateZoom);
    EXPECT_FALSE(stage.home->object().activeSelf());
    EXPECT_FALSE(stage.toolPanel->object().activeSelf());
    EXPECT_FALSE(stage.backButton->object().activeSelf());
    EXPECT_FALSE(closeUp->inPuttingOutProcess);
    EXPECT_TRUE(closeUp->fireCharecter.empty());
    EXPECT_EQ(copy()->childCount(), 1); // the smoke
    EXPECT_EQ(house->childCount(), 0);
    const float x = truck->transform().position().x;
    StepSeconds(1);
    EXPECT_GT(truck->transform().position().x, x + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(HoseAndExtinguisher, PutOutTest, ::testing::Values(0, 1));

// The end test passes one frame after the last flame goes (its destruction waits for the end
// of the frame); the figures then step back and the emitters stop at once.
TEST_F(CloseUpTest, TheEndTestComesTheFrameAfterTheLastFlameGoes) {
    Open(1, 0);
    Spray();
    ASSERT_TRUE(StepUntil([&] { return Playing() == 1; }, Seconds{1}));
    host::Ref<FireController> last = closeUp->fireControllers.front();
    ASSERT_TRUE(StepUntil([&] { return !last; }, Seconds{30}));
    EXPECT_EQ(Playing(), 1);
    Step(1);
    EXPECT_EQ(Playing(), 1);
    Step(1);
    EXPECT_TRUE(closeUp->instrumentsParticle.empty());
    EXPECT_FALSE(closeUp->puttingOut);
    StepSeconds(1.9f);
    EXPECT_EQ(done, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(done, 1);
}

// With the finger: a hold under 0.5 s sprays nothing and the figures take over 0.5 s after the
// finger goes up; a longer hold aims every nozzle at the finger, and only what it points at burns down.
TEST_F(CloseUpTest, AFingerHeldHalfASecondAimsTheNozzles) {
    Open(2, 0);
    StepSeconds(1);
    const Vector3 away = stage.homePoint->position() + Vector3{9, 8, 0};
    HoldFinger(away);
    closeUp->FireSp(); // the hose in hand while the finger is down
    StepSeconds(0.4f);
    Release();
    EXPECT_EQ(Playing(), 0);
    EXPECT_FLOAT_EQ(Flame(0)->size, Flame(0)->startSize);
    StepSeconds(0.45f);
    EXPECT_EQ(Playing(), 0);
    ASSERT_TRUE(StepUntil([&] { return Playing() == 1; }, Seconds{0.2f}));

    // Held away from the flames: the nozzle turns up to the finger and nothing burns down.
    const float sizes[2] = {Flame(0)->size, Flame(1)->size};
    HoldFinger(away);
    StepSeconds(1.5f);
    host::Transform& nozzle = *closeUp->instruments[0];
    const float angle = nozzle.eulerAngles().z > 180 ? nozzle.eulerAngles().z - 360 : nozzle.eulerAngles().z;
    const Vector3 to = away - nozzle.position();
    EXPECT_NEAR(angle, std::min(45.0f, std::atan2(to.y, to.x) * host::Mathf::Rad2Deg), 1);
    EXPECT_FLOAT_EQ(Flame(0)->size, sizes[0]);
    EXPECT_FLOAT_EQ(Flame(1)->size, sizes[1]);
    Release();
    Step(1);

    // Held on the second flame: it burns down.
    HoldFinger(Flame(1)->transform().position());
    StepSeconds(1.5f);
    EXPECT_LT(Flame(1)->size, sizes[1]);
    Release();
}

// The aiming limits: the nozzle's angle stays within ±45°, the spray's speed is kept to 8…20
// when the figures aim by themselves and follows the finger freely, and a figure keeps within
// 9 of the house's centre.
TEST_F(CloseUpTest, AimingKeepsToItsLimits) {
    Open(2, 0);
    Spray();
    const Vector3 centre = stage.homePoint->position();
    struct Case {
        const char* what;
        bool finger;
        Vector3 target;
        float angle, speedMin, speedMax;
    } cases[] = {
        {"by itself", false, {}, 1000, 8, 20},
        {"finger far above", true, centre + Vector3{2, 40, 0}, 45, 30, 1000},
        {"finger far below", true, centre + Vector3{2, -40, 0}, -45, 30, 1000},
        {"finger close", true, {}, 1000, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Transform& nozzle = *closeUp->instruments[0];
        if (c.finger)
            HoldFinger(std::string(c.what) == "finger close" ? nozzle.position() + Vector3{3, 1, 0}
                                                             : c.target);
        StepSeconds(1.5f);
        const float z = nozzle.eulerAngles().z > 180 ? nozzle.eulerAngles().z - 360 : nozzle.eulerAngles().z;
        EXPECT_LE(std::fabs(z), 45.01f);
        if (c.angle < 1000) {
            EXPECT_NEAR(z, c.angle, 0.01f);
        }
        const float speed = closeUp->instrumentsParticle[0]->startSpeed;
        EXPECT_GE(speed, c.speedMin);
        EXPECT_LE(speed, c.speedMax);
        EXPECT_LE(std::fabs(closeUp->fireCharecter[0]->position().x - centre.x), 9.01f);
        if (c.finger) Release();
        Step(1);
    }
}

// The road house's first two children mark the sparkles: they appear 0.1 s and 0.2 s after the
// close, where those children stood before they went out, and go 3 s later.
TEST_F(CloseUpTest, SparklesAppearWhereTheRoadHousesFlamesWere) {
    host::Transform& road = Begin(2, 0);
    const Vector3 marks[2] = {road.GetChild(0)->position(), road.GetChild(1)->position()};
    StepSeconds(1.6f);
    closeUp->HomeFireClear();
    auto sparkles = [] { return Drawn("Sparkle(Clone)"); };
    Step(1);
    EXPECT_EQ(road.childCount(), 0);
    EXPECT_TRUE(sparkles().empty());
    ASSERT_TRUE(StepUntil([&] { return sparkles().size() == 2; }, Seconds{0.3f}));
    for (int i = 0; i < 2; ++i) {
        bool found = false;
        for (auto* s : sparkles())
            found |= Vector3::Distance(s->transform().position(), marks[i]) < 1e-3f;
        EXPECT_TRUE(found) << i;
    }
    StepSeconds(2.7f);
    EXPECT_EQ(sparkles().size(), 2u);
    StepSeconds(0.4f);
    EXPECT_TRUE(sparkles().empty());
}

// One close per close-up: rays of several figures finding the house out in one frame, the back
// button during the 2 s ending, and the back button before any tool each close exactly once.
TEST_F(CloseUpTest, EveryWayOutClosesOnce) {
    struct Case {
        const char* what;
        int firemen;
        bool back;
        bool withTool;
    } cases[] = {{"finger, three figures", 2, false, true},
                 {"back while ending", 0, true, true},
                 {"back before a tool", 1, true, false}};
    int closed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        done = 0;
        Open(1, c.firemen);
        if (c.withTool) {
            Spray();
            host::Ref<FireController> flame = closeUp->fireControllers.front();
            if (!c.back) {
                HoldFinger(flame->transform().position());
                ASSERT_TRUE(StepUntil([&] { return !flame; }, Seconds{30}));
                Step(2); // the flame is gone; the rays now meet only the house
                EXPECT_FALSE(closeUp->puttingOut);
                Release();
            } else {
                ASSERT_TRUE(StepUntil([&] { return !flame; }, Seconds{30}));
                Step(3);
                EXPECT_FALSE(closeUp->puttingOut);
                closeUp->HomeFireClear();
                EXPECT_EQ(done, 1);
            }
        } else {
            StepSeconds(0.5f);
            closeUp->HomeFireClear();
        }
        StepSeconds(2.5f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(closes(), ++closed);
        EXPECT_EQ(LastBack(), c.back);
        EXPECT_EQ(CountLogged("PlayByIndex : 3"), closed);
        EXPECT_TRUE(closeUp->fireCharecter.empty());
        EXPECT_TRUE(Drawn("Giraff(Clone)").empty());
        EXPECT_FALSE(closeUp->inPuttingOutProcess);
        StepSeconds(1.1f); // a fresh second for the next tool
    }
}

// A road house gone before the close-up opens opens nothing: the truck is let go, and the
// house is not reported done.
TEST_F(CloseUpTest, AHouseGoneDuringTheOpeningOpensNothing) {
    host::Transform& road = Begin(2, 1);
    StepSeconds(0.5f);
    host::Destroy(road.object());
    StepSeconds(1.5f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(copy());
    EXPECT_FALSE(stage.home->object().activeSelf());
    EXPECT_TRUE(panel->isActiveControlls());
    EXPECT_TRUE(closeUp->fireCharecter.empty());
    EXPECT_EQ(closes(), 0);
}

// A flame shrinks by its remaining share of its area at every hit, compounding, while its hit
// box keeps its world size; it goes at x scale 0.2. A flame measured with no area goes at its
// first hit instead of dividing by zero.
TEST_F(CloseUpTest, FlamesShrinkByTheirRemainingShareAndGoAtAFifth) {
    auto flame = [](bool picture) -> FireController& {
        host::SceneObject& o = host::SceneObject::Create("Flame");
        auto& r = o.AddComponent<host::SpriteRenderer>();
        if (picture) r.sprite = host::MakeSprite("flame", {1, 1}, {1, 0.5f, 0, 1});
        return o.AddComponent<FireController>();
    };
    FireController& full = flame(true);
    FireController& empty = flame(false);
    Step(1);
    ASSERT_FLOAT_EQ(full.startSize, 1);
    ASSERT_TRUE(full.collider && empty.collider);
    host::Ref<FireController> a(full), b(empty);
    struct Hit {
        float s, scale;
        bool alive;
    } hits[] = {{0.25f, 0.75f, true}, {0.25f, 0.375f, true}, {0.25f, 0.09375f, false}};
    for (const Hit& h : hits) {
        full.Minus(h.s);
        if (!h.alive) {
            EXPECT_FALSE(a);
            continue;
        }
        EXPECT_NEAR(full.transform().localScale().x, h.scale, 1e-5f);
        EXPECT_NEAR(full.collider->size.x * full.transform().localScale().x, 1, 1e-4f);
    }
    EXPECT_EQ(empty.startSize, 0);
    empty.Minus(0.001f);
    EXPECT_FALSE(b);
}

// An app back button gives the fire's its place while the close-up shows, and is back after.
TEST_F(CloseUpTest, TheFireBackButtonStandsInForTheAppsOne) {
    auto& keeper = host::SceneObject::Create("BackButtonController");
    auto& app = keeper.AddComponent<BackButtonController>();
    host::SceneObject& face = host::SceneObject::Create("AppBack", &keeper.transform());
    auto& rect = face.AddComponent<host::RectTransform>();
    app.rectTransform = rect;
    host::Screen::SetSize(1080, 2400); // the app's button sizes itself to a tall screen
    stage.backButton->sizeDelta = {1, 1};
    Step(1);
    Open(1, 0);
    EXPECT_FALSE(face.activeSelf());
    EXPECT_TRUE(stage.backButton->object().activeInHierarchy());
    EXPECT_NEAR(stage.backButton->anchoredPosition().x, rect.anchoredPosition().x, 1e-3f);
    EXPECT_NEAR(stage.backButton->anchoredPosition().y, rect.anchoredPosition().y, 1e-3f);
    EXPECT_NEAR(stage.backButton->sizeDelta.x, rect.sizeDelta.x, 1e-3f);
    EXPECT_NEAR(rect.sizeDelta.x, 45, 1e-3f);
    TapUi(stage.backButton->object());
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(LastBack());
    EXPECT_TRUE(face.activeSelf());
    EXPECT_FALSE(stage.backButton->object().activeSelf());
}

// On the desktop Escape stands in for the phone's back key: in the close-up it presses the
// close-up's own back button.
TEST_F(CloseUpTest, EscapePressesTheFireBackButton) {
    host().AddModule<app::BackKey>();
    Open(1, 0);
    host::Input::Get().PressKey("Escape");
    Step(1);
    host::Input::Get().ReleaseKey("Escape");
    Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(LastBack());
    EXPECT_FALSE(stage.backButton->object().activeSelf());
}

// The operations nothing calls: the timed put-out hides the fire child by child and, with both
// tools handed out, closes after its time; the light switch toggles the flasher's first child.
TEST_F(CloseUpTest, TheUncalledTimedPutOutAndLightSwitchWork) {
    Open(2, 0);
    Spray(0);
    StepSeconds(0.5f);
    PressToolButton(1);
    EXPECT_FLOAT_EQ(closeUp->fireHome, 0);
    host::Ref<host::Transform> tool = closeUp->instruments[0];
    closeUp->FirePutOut(*tool, false); // the frame step idles
    closeUp->FirePutOut(*tool, 1.0f);
    StepSeconds(2);
    for (host::Transform* child : copy()->children())
        EXPECT_FALSE(child->object().activeSelf()) << child->object().name;
    EXPECT_EQ(done, 0);
    StepSeconds(3.5f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tool);
    EXPECT_TRUE(closeUp->fireCharecter.empty());

    host::SceneObject& blue = truck->flasher()->transform().GetChild(0)->object();
    const bool was = blue.activeSelf();
    closeUp->LightOff();
    EXPECT_NE(blue.activeSelf(), was);
    closeUp->LightOff();
    EXPECT_EQ(blue.activeSelf(), was);
}

} // namespace
} // namespace missiontest
