// What runs inside a phase of the frame may add modules, components, objects and routines,
// and destroy them, without breaking the pass that called it. Run under AddressSanitizer,
// a walk that a change invalidated shows up here.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

enum Phase {
    InInput,
    InPhysics,
    InContacts,
    InStart,
    InFrame,
    InRoutines,
    InLate,
    InRender,
    InGui,
    InEnd,
    kPhases
};
const std::array<const char*, kPhases> kNames{"input",    "physics", "contacts", "start", "frame",
                                              "routines", "late",    "render",   "gui",   "end"};

// What the spawned things did, kept with the host.
struct Tally {
    std::array<int, kPhases> spawned{};
    std::array<int, kPhases> started{}, framed{}, resumed{};
    std::array<int, kPhases> probeFrames{};
    std::array<Ref<SceneObject>, kPhases> last;
    Event<> changed;
};

// Eight module types per phase: enough that adding them moves the host's module list.
template <int N> struct Probe : Module {
    void BeginFrame() override { ++Host::Current().State<Tally>().probeFrames[N / 8]; }
};
template <int P, int... K> void AddProbes(std::integer_sequence<int, K...>) {
    (Host::Current().AddModule<Probe<P * 8 + K>>(), ...);
}

Routine CountResumes(int phase) {
    for (;;) {
        co_await NextFrame{};
        ++Host::Current().State<Tally>().resumed[phase];
    }
}

struct Spawned : Component {
    int phase = 0;
    void OnStart() override { ++Host::Current().State<Tally>().started[phase]; }
    void OnFrame() override { ++Host::Current().State<Tally>().framed[phase]; }
    void OnPhysicsStep() override {}
    void OnLateFrame() override {}
    void OnGui() override {}
};

// Modules, an object with a component that has every step, and a routine on it; then the
// previous spawn of this phase goes at once, with its routine and its event handler.
template <int P> void Spawn() {
    auto& tally = Host::Current().State<Tally>();
    if (tally.spawned[P] >= 3) return;
    ++tally.spawned[P];
    AddProbes<P>(std::make_integer_sequence<int, 8>{});
    if (auto* old = tally.last[P].get()) {
        old->GetComponent<Spawned>()->StopAllRoutines();
        DestroyImmediate(*old);
    }
    auto& o = SceneObject::Create(std::string("spawned in ") + kNames[P]);
    auto& s = o.AddComponent<Spawned>();
    s.phase = P;
    s.StartRoutine(CountResumes(P));
    tally.changed.Add(s, [] {});
    tally.changed.Raise();
    tally.last[P] = Ref<SceneObject>(o);
    // A burst of plain objects, so the lists grow (and move) while they are walked.
    for (int i = 0; i < 20; ++i)
        SceneObject::Create("filler").AddComponent<Spawned>().phase = P;
}

struct Hooks : Module {
    void BeginFrame() override { Spawn<InInput>(); }
    void Render() override { Spawn<InRender>(); }
    void EndFrame() override { Spawn<InEnd>(); }
};

struct Spawner : Component {
    void OnStart() override { Spawn<InStart>(); }
    void OnPhysicsStep() override { Spawn<InPhysics>(); }
    void OnFrame() override { Spawn<InFrame>(); }
    void OnLateFrame() override { Spawn<InLate>(); }
    void OnGui() override { Spawn<InGui>(); }
    void OnTriggerEnter(Collider& other) override {
        Spawn<InContacts>();
        DestroyImmediate(other.object()); // the other side's collider goes mid-dispatch
    }
};

Routine SpawnFromRoutines() {
    for (;;) {
        co_await NextFrame{};
        Spawn<InRoutines>();
        co_await EndOfFrame{};
        Spawn<InEnd>();
    }
}

class FrameSafetyTest : public vroomtest::HostTest {
protected:
    HostOptions Options() override {
        HostOptions o = HostTest::Options();
        o.appModules.push_back([] { return std::make_unique<Hooks>(); });
        return o;
    }
};

TEST_F(FrameSafetyTest, EveryPhaseMayAddAndDestroyModulesObjectsComponentsAndRoutines) {
    auto& zone = SceneObject::Create("zone");
    zone.transform().SetPosition({0, -2, 0});
    auto& box = zone.AddComponent<BoxCollider>();
    box.size = {4, 4};
    box.isTrigger = true;
    auto& spawner = zone.AddComponent<Spawner>();
    spawner.StartRoutine(SpawnFromRoutines());
    auto& crate = SceneObject::Create("crate");
    crate.AddComponent<BoxCollider>().size = {1, 1};
    crate.AddComponent<Body>();
    Ref<SceneObject> crateRef(crate);

    StepSeconds(1.5f);

    const auto& tally = host().State<Tally>();
    for (int p = 0; p < kPhases; ++p) {
        SCOPED_TRACE(kNames[p]);
        EXPECT_GE(tally.spawned[p], 1);
        // What was made ran its steps in the following frames, and the module its hook.
        EXPECT_GE(tally.started[p], 1);
        EXPECT_GE(tally.framed[p], 1);
        EXPECT_GE(tally.resumed[p], 1);
        EXPECT_GE(tally.probeFrames[p], 1);
    }
    EXPECT_FALSE(crateRef);
}

} // namespace
