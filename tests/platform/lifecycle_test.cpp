/*
 * Checks when components are created, enabled, started, stepped and destroyed, and how objects are
 * copied, parented, found and torn down by the host. Many tests use a component that appends each
 * of its lifecycle calls to a shared trace; a test changes the scene, steps the host and compares
 * the trace with the expected order. Taking the trace also empties it, so each comparison covers
 * only what happened since the last one. The later tests cover events, the physics rate, per-host
 * state and component lookup by type.
 */
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Event.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

// Shared by the tests here and filled by component callbacks, so it has to be emptied before each
// test.
std::vector<std::string> gTrace;

// Logs each lifecycle call as "id.step". The execution order comes from a field, so two instances
// of the same type can be given different places in the frame.
struct Steps : Component {
    std::string id;
    int order = 0;
    explicit Steps(std::string i = "", int o = 0) : id(std::move(i)), order(o) {}
    int ExecutionOrder() const override { return order; }
    void OnCreate() override { gTrace.push_back(id + ".create"); }
    void OnEnable() override { gTrace.push_back(id + ".enable"); }
    void OnDisable() override { gTrace.push_back(id + ".disable"); }
    void OnStart() override { gTrace.push_back(id + ".start"); }
    void OnFrame() override { gTrace.push_back(id + ".frame"); }
    void OnDestroy() override { gTrace.push_back(id + ".destroy"); }
};

class LifecycleTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        gTrace.clear();
    }
    // Hands over the entries collected so far and leaves the trace empty. Calling it without using
    // the result simply drops the setup noise.
    static std::vector<std::string> Take() {
        auto t = gTrace;
        gTrace.clear();
        return t;
    }
};

using Trace = std::vector<std::string>;

// Create and enable run inside AddComponent, so a has finished both before b exists. Start waits
// for the next step, where both starts come before either frame call, and it does not repeat on
// the step after.
TEST_F(LifecycleTest, CreationEnableStartAndFrameInOrder) {
    auto& o = SceneObject::Create("o");
    o.AddComponent<Steps>("a");
    o.AddComponent<Steps>("b");
    EXPECT_EQ(Take(), (Trace{"a.create", "a.enable", "b.create", "b.enable"}));
    Step();
    EXPECT_EQ(Take(), (Trace{"a.start", "b.start", "a.frame", "b.frame"}));
    Step();
    EXPECT_EQ(Take(), (Trace{"a.frame", "b.frame"}));
}

// The component with order 10 is added before the one with -10, so adding order alone would give
// the opposite trace. The order applies to the start calls and to the frame calls alike.
TEST_F(LifecycleTest, ExecutionOrderRunsEarlierTypesFirst) {
    auto& o = SceneObject::Create("o");
    o.AddComponent<Steps>("late", 10);
    o.AddComponent<Steps>("early", -10);
    Take();
    Step();
    EXPECT_EQ(Take(), (Trace{"early.start", "late.start", "early.frame", "late.frame"}));
}

TEST_F(LifecycleTest, InactiveAndDisabledComponents) {
    auto& o = SceneObject::Create("o");
    o.SetActive(false);
    auto& a = o.AddComponent<Steps>("a");
    Step();
    EXPECT_TRUE(Take().empty()); // nothing until the object is active
    o.SetActive(true);
    EXPECT_EQ(Take(), (Trace{"a.create", "a.enable"}));

    // b is switched off right after it was added, so it logs create, enable and disable but gets
    // no start in this step. a became active after the previous step, so its start falls here.
    auto& d = SceneObject::Create("d");
    auto& b = d.AddComponent<Steps>("b");
    b.SetEnabled(false);
    Step();
    EXPECT_EQ(Take(), (Trace{"b.create", "b.enable", "b.disable", "a.start", "a.frame"}));
    // Enabling again repeats only the enable call, not create. The start that b missed comes in
    // the next step, before the frame calls of that step, including a's.
    b.SetEnabled(true);
    EXPECT_EQ(Take(), (Trace{"b.enable"}));
    Step();
    EXPECT_EQ(Take(), (Trace{"b.start", "a.frame", "b.frame"}));
    o.SetActive(false);
    EXPECT_EQ(Take(), (Trace{"a.disable"}));
    (void)a;
}

TEST_F(LifecycleTest, DestroyIsDeferredChildrenFirstAndHandlesFailAtOnce) {
    auto& parent = SceneObject::Create("parent");
    parent.AddComponent<Steps>("p");
    auto& child = SceneObject::Create("child", &parent.transform());
    child.AddComponent<Steps>("c");
    Step();
    Take();
    // Handles rather than plain references, because they can be tested after the destroy: they
    // turn false at once, while the disable and destroy calls are still to come.
    Ref<SceneObject> pr(parent), cr(child);
    Destroy(parent);
    Destroy(parent); // twice is harmless
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_EQ(FindObject("child"), nullptr);
    EXPECT_TRUE(Take().empty()); // destroy steps wait for the end of the frame
    Step();
    // The child goes before its parent, and each component is disabled before it is destroyed.
    EXPECT_EQ(Take(), (Trace{"c.disable", "c.destroy", "p.disable", "p.destroy"}));
    EXPECT_EQ(host().ObjectCount(), 0u);
}

// The delay is 0.5 seconds: after 0.45 the handle still holds, and after 0.45 + 0.1 = 0.55 it is
// empty.
TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    auto& o = SceneObject::Create("o");
    Ref<SceneObject> r(o);
    Destroy(o, 0.5f);
    StepSeconds(0.45f);
    EXPECT_TRUE(r);
    StepSeconds(0.1f);
    EXPECT_FALSE(r);
}

// Holds one handle of each kind a copy must deal with: an object inside the tree, a component
// inside it, and an object outside it. The plain value shows that ordinary fields are copied too.
struct Linked : Component {
    Ref<SceneObject> inside;
    Ref<Linked> sibling;
    Ref<SceneObject> outside;
    int value = 0;
    void OnCreate() override { gTrace.push_back("linked.create " + object().name); }
};

TEST_F(LifecycleTest, CopiesRemapReferencesInsideTheTree) {
    auto& outside = SceneObject::Create("outside");
    auto& root = SceneObject::Create("root");
    auto& part = SceneObject::Create("part", &root.transform());
    auto& a = root.AddComponent<Linked>();
    auto& b = part.AddComponent<Linked>();
    a.inside = part;
    a.sibling = b;
    a.outside = outside;
    a.value = 7;
    Take();

    auto& copy = Instantiate(root);
    EXPECT_EQ(copy.name, "root(Clone)");
    // Only the root gets the "(Clone)" suffix; the child keeps its name. The root's component is
    // created before the child's.
    EXPECT_EQ(Take(), (Trace{"linked.create root(Clone)", "linked.create part"})); // inside the call
    auto* ca = copy.GetComponent<Linked>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->value, 7);
    ASSERT_TRUE(ca->inside);
    // The copy must point at its own child, not at the original part, or changes made through the
    // copy would reach the original tree.
    EXPECT_EQ(ca->inside.get(), &copy.transform().GetChild(0)->object());
    EXPECT_EQ(ca->sibling.get(), copy.transform().GetChild(0)->object().GetComponent<Linked>());
    EXPECT_EQ(ca->outside.get(), &outside); // outside the tree: unchanged
}

TEST_F(LifecycleTest, TemplatesAreInertAndTheirCopiesLive) {
    // The builder adds to a root that the host hands it. The root takes its name from the last
    // part of the path, so "Things/Box" gives "Box".
    host().assets().RegisterTemplate("Things/Box", [](SceneObject& root) {
        root.AddComponent<Steps>("tpl");
        SceneObject::Create("lid", &root.transform());
    });
    auto* tpl = host().assets().LoadTemplate("Things/Box");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->name, "Box");
    EXPECT_TRUE(tpl->IsTemplate());
    EXPECT_EQ(host().assets().LoadTemplate("Things/Box"), tpl); // built once
    // A template's components stay silent through a step, and a search by name does not find it.
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(FindObject("Box"), nullptr);

    auto& copy = Instantiate(*tpl, Vector3{3, 4, 0}, Quaternion::Identity());
    EXPECT_EQ(copy.transform().position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(Take(), (Trace{"tpl.create", "tpl.enable"}));
    EXPECT_NE(copy.transform().FindChild("lid"), nullptr);

    EXPECT_EQ(host().assets().LoadTemplate("Things/None"), nullptr);
    EXPECT_TRUE(Logged("template not found: Things/None"));

    // Even for a template that is already built, the request is finished only after a step, and it
    // then yields the same object as the direct load.
    auto req = host().assets().LoadTemplateAsync("Things/Box");
    EXPECT_FALSE(req->isDone());
    Step();
    EXPECT_TRUE(req->isDone());
    EXPECT_EQ(req->asset(), tpl);
}

// The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
// moved by the parent's position to (10, 2, 0).
TEST_F(LifecycleTest, TransformsComposeThroughParents) {
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = SceneObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // Re-parenting keeps the world position unless told otherwise.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 2, 1e-4);
    // Passing false keeps the local position instead. Detached, the child's local position
    // equalled its world position (10, 2, 0), so local y is still 2.
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(child.transform().localPosition().y, 2, 1e-4);
}

TEST_F(LifecycleTest, FindingByNameTagAndType) {
    auto& a = SceneObject::Create("a");
    a.tag = "SceneType";
    auto& b = SceneObject::Create("b", &a.transform());
    b.tag = "SceneType";
    b.AddComponent<Steps>("b");
    auto& hidden = SceneObject::Create("hidden");
    hidden.AddComponent<Steps>("h");
    hidden.SetActive(false);
    EXPECT_EQ(FindObject("b"), &b);
    EXPECT_EQ(FindObject("hidden"), nullptr);
    // The parent is expected before its child, so the order of the result is checked as well as
    // its contents.
    EXPECT_EQ(FindAllWithTag("SceneType"), (std::vector<SceneObject*>{&a, &b}));
    EXPECT_EQ(FindComponents<Steps>().size(), 1u);
    // Passing true also counts components on inactive objects, which adds the one on hidden.
    EXPECT_EQ(FindComponents<Steps>(true).size(), 2u);
    EXPECT_EQ(a.GetComponentInChildren<Steps>(), b.GetComponent<Steps>());
    // The upward search starts at the object itself, so b finds its own component.
    EXPECT_EQ(b.GetComponentInParent<Steps>(), b.GetComponent<Steps>());
}

TEST_F(LifecycleTest, EventsAreSafeToChangeWhileRaised) {
    Event<int> e;
    std::vector<int> got;
    // Declared before the first handler because that handler captures it by reference; it gets its
    // real value only when the second handler is added.
    Event<int>::Token second = 0;
    e.Add([&](int v) {
        got.push_back(v);
        e.Remove(second);
        e.Add([&](int w) { got.push_back(100 + w); });
    });
    second = e.Add([&](int v) { got.push_back(-v); });
    // During this raise the first handler removes the second and adds a third. Neither of them
    // runs, so the only entry is 1.
    e.Raise(1);
    EXPECT_EQ(got, (std::vector<int>{1}));
    got.clear();
    auto& owner = SceneObject::Create("owner");
    // A handler added with an owner stops with that owner. No step runs between the destroy and
    // the raise, so it must already be silent before the deferred teardown.
    e.Add(owner, [&](int v) { got.push_back(1000 + v); });
    Destroy(owner);
    e.Raise(2);
    EXPECT_EQ(std::count(got.begin(), got.end(), 1002), 0);
}

// A handler that destroys the event's owner at once ends the raise there: no later handler
// runs and nothing reads the freed event.
TEST_F(LifecycleTest, AHandlerMayDestroyTheEventsOwnerOutsideAFrame) {
    struct Announcer : Component {
        Event<> said;
    };
    auto& speaker = SceneObject::Create("speaker");
    auto& announcer = speaker.AddComponent<Announcer>();
    int later = 0;
    announcer.said.Add([&] { DestroyImmediate(speaker); });
    announcer.said.Add([&] { ++later; });
    announcer.said.Raise();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(FindObject("speaker"), nullptr);
}

TEST_F(LifecycleTest, PhysicsStepsAtAFixedRateWithACap) {
    struct Counter : Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    auto& c = SceneObject::Create("c").AddComponent<Counter>();
    StepSeconds(1.0f);
    // One second gives about 50 steps. The margin of one allows for frame times that do not add up
    // to an exact number of physics steps.
    EXPECT_NEAR(c.steps, 50, 1);
    c.steps = 0;
    Step(1, 5.0f); // a long frame does not run 250 steps
    EXPECT_EQ(c.steps, host().options().maxPhysicsStepsPerFrame);
}

} // namespace

namespace {
// Plain data whose type is the key: asking the host for the state of this type gives the same
// object each time until a restart.
struct RunCounters {
    int rounds = 0;
    std::vector<std::string> names;
};
} // namespace

TEST_F(LifecycleTest, RunStateIsPerHostAndStartsCleanAfterARestart) {
    auto& state = host().State<RunCounters>();
    state.rounds = 3;
    state.names.push_back("taxi");
    EXPECT_EQ(&host().State<RunCounters>(), &state);
    EXPECT_EQ(host().State<RunCounters>().rounds, 3);
    Restart();
    // The state is asked for again after the restart rather than read through the earlier
    // reference, which belongs to the previous run.
    EXPECT_EQ(host().State<RunCounters>().rounds, 0);
    EXPECT_TRUE(host().State<RunCounters>().names.empty());
}

namespace {

// Lookups by a base, by an interface beside Component (a virtual one, at a different offset in
// each concrete type) and by an unrelated type, over concrete types that share them.
struct Speaker {
    virtual ~Speaker() = default;
    virtual std::string Say() const = 0;
};
// Takes up room inside Bell, so that the Speaker part sits at a different offset there than in
// Horn.
struct Ballast {
    virtual ~Ballast() = default;
    char weight[24] = {};
};
// A base between Component and the concrete types, so that a lookup by it has to match derived
// types and not just the exact one.
struct Part : Component {};
struct Horn : Part, virtual Speaker {
    std::string Say() const override { return "honk"; }
};
struct Bell : Part, Ballast, virtual Speaker {
    std::string Say() const override { return "ding"; }
};
// Shares only Component with the others, so lookups by Part or Speaker must pass it over, even
// though it is added to b before the Bell.
struct Lamp : Component {};

} // namespace

TEST_F(LifecycleTest, ComponentsAreFoundByTheirBasesAndInterfacesAndNothingElse) {
    for (int round = 0; round < 2; ++round) { // the second round answers from what the first learnt
        auto& a = SceneObject::Create("a");
        Horn& horn = a.AddComponent<Horn>();
        auto& b = SceneObject::Create("b");
        b.AddComponent<Lamp>();
        Bell& bell = b.AddComponent<Bell>();

        EXPECT_EQ(a.GetComponent<Horn>(), &horn);
        EXPECT_EQ(a.GetComponent<Part>(), &horn);
        EXPECT_EQ(a.GetComponent<Bell>(), nullptr);
        EXPECT_EQ(a.GetComponent<Lamp>(), nullptr);
        EXPECT_EQ(b.GetComponent<Part>(), &bell);
        ASSERT_NE(a.GetComponent<Speaker>(), nullptr);
        ASSERT_NE(b.GetComponent<Speaker>(), nullptr);
        // The cast moves the address to the Speaker part of the object. A lookup that returned the
        // component's own address, or reused the offset learnt for another type, would fail here
        // or in the Say calls.
        EXPECT_EQ(a.GetComponent<Speaker>(), static_cast<Speaker*>(&horn));
        EXPECT_EQ(b.GetComponent<Speaker>(), static_cast<Speaker*>(&bell));
        EXPECT_EQ(a.GetComponent<Speaker>()->Say(), "honk");
        EXPECT_EQ(b.GetComponent<Speaker>()->Say(), "ding");
        EXPECT_EQ(b.GetComponent<Ballast>(), static_cast<Ballast*>(&bell));
        EXPECT_EQ(a.GetComponent<Ballast>(), nullptr);
        EXPECT_EQ(b.GetComponents<Component>().size(), 2u);
        EXPECT_EQ(FindComponents<Speaker>().size(), 2u);

        // Both objects must be gone before the next round, or the scene-wide search for Speaker
        // would find four instead of two.
        Destroy(a);
        Destroy(b);
        Step();
    }
}
