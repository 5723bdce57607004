/*
 * Checks loading, unloading and activating scenes, by number or name, at once or over several
 * frames, and what becomes of their objects. SetUp registers small scenes whose builder functions
 * run on loading. Marker components write their create, start and destroy steps to one trace, and
 * changes of the active scene are collected as from-to pairs. A direct load creates objects inside
 * the call, while their start steps wait for the next Step.
 */
#include <string>
#include <vector>

#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

struct Marker : Component {
    // Static because the scene builders have no access to the fixture; null means nothing is
    // recorded.
    static inline std::vector<std::string>* trace = nullptr;
    std::string id;
    explicit Marker(std::string i = "") : id(std::move(i)) {}
    void OnCreate() override {
        if (trace) trace->push_back(id + ".create");
    }
    void OnStart() override {
        if (trace) trace->push_back(id + ".start");
    }
    void OnDestroy() override {
        if (trace) trace->push_back(id + ".destroy");
    }
};

// Makes an object of its own in its creation step.
struct Spawner : Component {
    // Names no scene, so the test can see which one an object made during loading ends up in.
    void OnCreate() override { SceneObject::Create("spawned"); }
};

class SceneTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        Marker::trace = &trace;
        auto build = [](const char* root) {
            // The pointer is captured by value and points to a string literal, so it stays valid
            // when the scene is built later.
            return [root](Scene&) { SceneObject::Create(root).AddComponent<Marker>(root); };
        };
        host().scenes().Register(0, "Splash", build("splash"));
        host().scenes().Register(1, "Menu", build("menu"));
        host().scenes().Register(5, "Taxi", [](Scene&) {
            auto& o = SceneObject::Create("taxi");
            o.AddComponent<Marker>("a");
            o.AddComponent<Marker>("b");
            o.AddComponent<Spawner>();
        });
        host().scenes().Register(30, "Gift", build("gift"));
        host().scenes().activeChanged.Add([this](int from, int to) { changes.emplace_back(from, to); });
    }
    void TearDown() override {
        // The static pointer outlives the fixture and would be left pointing at a destroyed
        // vector.
        Marker::trace = nullptr;
        HostTest::TearDown();
    }
    std::vector<std::string> trace;
    std::vector<std::pair<int, int>> changes;
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    auto& scenes = host().scenes();
    scenes.Load(0);
    auto& keeper = SceneObject::Create("keeper");
    keeper.KeepAcrossScenes();
    Ref<SceneObject> splash(FindObject("splash"));
    scenes.Load("Menu");
    Step();
    EXPECT_FALSE(splash);
    EXPECT_NE(FindObject("keeper"), nullptr);
    EXPECT_NE(FindObject("menu"), nullptr);
    EXPECT_EQ(scenes.ActiveNumber(), 1);
    // The first load has no scene to leave and reports -1 as its origin.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{-1, 0}, {0, 1}}));
    EXPECT_NE(std::find(trace.begin(), trace.end(), "splash.destroy"), trace.end());
}

TEST_F(SceneTest, ACreatedSceneRunsAllCreationStepsBeforeAnyStartAndOwnsWhatTheyMake) {
    auto& scenes = host().scenes();
    scenes.Load(1);
    Step();
    // Drops the menu's entries so that the trace holds the new scene's steps alone.
    trace.clear();
    scenes.Load(5, LoadMode::Additive);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.create", "b.create"}));
    EXPECT_EQ(scenes.ActiveNumber(), 1); // additive keeps the active scene
    auto* spawned = FindObject("spawned");
    ASSERT_NE(spawned, nullptr);
    // The object belongs to the scene being built, although scene 1 is still the active one.
    EXPECT_EQ(spawned->scene()->number(), 5);
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.create", "b.create", "a.start", "b.start"}));
}

TEST_F(SceneTest, AsyncLoadHeldAtNinetyPercentUntilAllowed) {
    auto& scenes = host().scenes();
    scenes.Load(1);
    auto op = scenes.LoadAsync(5, LoadMode::Additive);
    // Must be set before the first Step, or the scene could be activated before the hold applies.
    op->allowSceneActivation = false;
    int completions = 0;
    op->OnCompleted([&](SceneOperation&) { ++completions; });
    EXPECT_EQ(op->progress(), 0);
    // Ten frames show that progress rests at 0.9 and that nothing of the scene is built while it
    // is held.
    Step(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(FindObject("taxi"), nullptr);
    op->allowSceneActivation = true;
    EXPECT_FALSE(op->isDone()); // completes in a later frame
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(FindObject("taxi"), nullptr);
    // A handler added after the end still hears of it.
    op->OnCompleted([&](SceneOperation&) { ++completions; });
    // The late handler runs inside the OnCompleted call, without another frame.
    EXPECT_EQ(completions, 2);

    ASSERT_TRUE(scenes.SetActive(*op->scene()));
    // The additive load left scene 1 active, so the change to 5 is reported only now.
    EXPECT_EQ(changes.back(), (std::pair<int, int>{1, 5}));
}

TEST_F(SceneTest, AsyncUnloadRemovesTheSceneAndReportsDone) {
    auto& scenes = host().scenes();
    scenes.Load(1);
    scenes.Load(30, LoadMode::Additive);
    auto* gift = scenes.Find("Gift");
    ASSERT_NE(gift, nullptr);
    auto op = scenes.UnloadAsync(*gift);
    bool done = false;
    op->OnCompleted([&](SceneOperation&) { done = true; });
    // The request itself removes nothing; the objects and the scene go during the next frame.
    EXPECT_NE(FindObject("gift"), nullptr);
    Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(FindObject("gift"), nullptr);
    EXPECT_EQ(scenes.Find("Gift"), nullptr);
    EXPECT_NE(FindObject("menu"), nullptr);
}

TEST_F(SceneTest, MovingAnObjectIntoAnotherScene) {
    auto& scenes = host().scenes();
    scenes.Load(1);
    scenes.Load(30, LoadMode::Additive);
    auto& o = SceneObject::Create("traveller");
    // New objects join the active scene, not the one loaded last.
    EXPECT_EQ(o.scene()->number(), 1);
    scenes.MoveObjectToScene(o, *scenes.Find(30));
    EXPECT_EQ(o.scene()->number(), 30);
    Ref<SceneObject> r(o);
    // The traveller goes down with the scene it was moved to, which shows that ownership really
    // changed.
    scenes.UnloadAsync(30);
    Step();
    EXPECT_FALSE(r);
}

// Callers must be ready for a null scene when the number or name is not registered.
TEST_F(SceneTest, UnknownScenesAreLoggedNotFatal) {
    EXPECT_EQ(host().scenes().Load(99), nullptr);
    EXPECT_TRUE(Logged("no scene with number 99"));
    EXPECT_EQ(host().scenes().Load("Nowhere"), nullptr);
}

} // namespace
