/*
 * Checks two object pools that hand out clones of registered templates and take them back for
 * reuse. Clones move between an inactive and an active list, both kept by template name: Create()
 * takes from the first and makes more when it is empty, and Deactivate() or Destroy() returns
 * them. Delayed returns run on a host component, either passed in or made by the generic pool, and
 * are lost if that host goes. The tests read the public lists directly, because most rules concern
 * which list a clone is in.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/hosts/EmptyMono.h"
#include "kit/pools/GenericObjectPool.h"
#include "kit/pools/ObjectPool.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

struct Ripple : Component {
    int enables = 0;
    void OnEnable() override { ++enables; }
};
// Stands before Ripple on one template, to show which component each pool picks.
struct Marker : Component {};

// Two scenes are registered so that a test can leave the first one and lose the clones in it. The
// host component is made after the load, so it belongs to the loaded scene.
class PoolTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        auto& scenes = host().scenes();
        scenes.Register(1, "Road", [](Scene&) {});
        scenes.Register(2, "Road2", [](Scene&) {});
        assets().RegisterTemplate("Ripple", [](SceneObject& root) { root.AddComponent<Ripple>(); });
        assets().RegisterTemplate("Drop", [](SceneObject& root) { root.AddComponent<Ripple>(); });
        scenes.Load(1);
        mono = &SceneObject::Create("host").AddComponent<EmptyMono>();
    }
    // Gives the component on the template itself, not on a clone; the path must be registered and
    // its template must carry a Ripple.
    Ripple& Prefab(const char* path) { return *assets().LoadTemplate(path)->GetComponent<Ripple>(); }
    // A name without a list counts as 0, the same as an empty list, so tests can ask about names
    // the pool has never seen.
    template <class Pool> static int Inactive(Pool& pool, const std::string& name) {
        auto* list = pool.DeactiveIteams.Find(name);
        return list ? int(list->size()) : 0;
    }
    template <class Pool> static int Active(Pool& pool, const std::string& name) {
        auto* list = pool.ActiveIteams.Find(name);
        return list ? int(list->size()) : 0;
    }
    EmptyMono* mono = nullptr;
};

TEST_F(PoolTest, EightClonesPerTemplateUpFrontUnderTheParent) {
    auto& parent = SceneObject::Create("pool parent");
    // One template comes in through the constructor and one through AddPrefab(); InitPrefabs()
    // fills both alike.
    GenericObjectPool<Ripple> pool({{"Ripple", &Prefab("Ripple")}}, mono, &parent.transform());
    pool.AddPrefab("Drop", Prefab("Drop"));
    pool.InitPrefabs();
    for (const char* name : {"Ripple", "Drop"}) {
        EXPECT_EQ(Inactive(pool, name), 8) << name;
        EXPECT_EQ(Active(pool, name), 0) << name;
        for (auto& clone : *pool.DeactiveIteams.Find(name)) {
            EXPECT_FALSE(clone->object().activeSelf());
            EXPECT_EQ(clone->transform().parent(), &parent.transform());
            EXPECT_EQ(clone->object().name, std::string(name) + "(Clone)");
        }
    }
    // Two templates with 8 clones each.
    EXPECT_EQ(parent.transform().childCount(), 16);
}

TEST_F(PoolTest, TheNinthCreateMakesThreeMoreAndEveryUserGetsItsOwnClone) {
    GenericObjectPool<Ripple> pool({{"Ripple", &Prefab("Ripple")}}, mono);
    pool.InitPrefabs();
    auto& parent = SceneObject::Create("puddle");
    parent.transform().SetPosition({10, 0, 0});
    // A set of objects, so a clone handed out twice would leave it smaller than 9.
    std::set<SceneObject*> handedOut;
    for (int i = 0; i < 9; ++i) {
        Ripple* r = pool.Create("Ripple", {float(i), 1, 0}, Quaternion::Euler(0, 0, 30), &parent.transform());
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->object().activeInHierarchy());
        EXPECT_EQ(r->transform().position(), (Vector3{float(i), 1, 0}));
        EXPECT_NEAR(r->transform().eulerAngles().z, 30, 1e-3);
        EXPECT_EQ(r->transform().parent(), &parent.transform());
        handedOut.insert(&r->object());
    }
    EXPECT_EQ(handedOut.size(), 9u);
    // The eighth create empties the list, the ninth adds 3 and takes one of them, and 2 stay
    // behind.
    EXPECT_EQ(Inactive(pool, "Ripple"), 2);
    EXPECT_EQ(Active(pool, "Ripple"), 9);
}

TEST_F(PoolTest, ReturnsHappenAtOnceOrAfterRealTimeAlsoWhileTheGameIsPaused) {
    GenericObjectPool<Ripple> pool({{"Ripple", &Prefab("Ripple")}}, mono);
    pool.InitPrefabs();
    Ripple* now = pool.Create("Ripple", {}, Quaternion::Identity());
    Ripple* later = pool.Create("Ripple", {}, Quaternion::Identity());
    // This overload gets no name and finds it by searching the active lists; the one below is told
    // the name.
    pool.Destroy(Ref<Ripple>(now), 0);
    EXPECT_FALSE(now->object().activeSelf());
    EXPECT_EQ(Active(pool, "Ripple"), 1);

    // Game time stands still from here on, so only a delay measured in real time can still run
    // out.
    Time::SetTimeScale(0);
    pool.Destroy("Ripple", Ref<Ripple>(later), 0.5f);
    // Half a second is 30 frames: the clone is still out after 29 and returns on the next.
    Step(29);
    EXPECT_TRUE(later->object().activeSelf());
    Step();
    EXPECT_FALSE(later->object().activeSelf());
    EXPECT_EQ(Active(pool, "Ripple"), 0);
    EXPECT_EQ(Inactive(pool, "Ripple"), 8);
}

TEST_F(PoolTest, AReturnTwiceIsListedOnceSoTwoUsersNeverShareAClone) {
    GenericObjectPool<Ripple> pool({{"Ripple", &Prefab("Ripple")}}, mono);
    // With a single clone up front, a second entry for it in the list would be the very next one
    // handed out.
    pool.number = 1;
    pool.InitPrefabs();
    Ref<Ripple> r = pool.Create("Ripple", {}, Quaternion::Identity());
    pool.Deactivate("Ripple", r);
    pool.Deactivate("Ripple", r);
    pool.Deactivate(r); // found in no active list: would go under "" as well
    EXPECT_EQ(Inactive(pool, "Ripple"), 1);
    EXPECT_EQ(Inactive(pool, ""), 0);
    // Were the clone listed twice, both calls would get the same object. Listed once, the second
    // call has to make new ones.
    Ripple* a = pool.Create("Ripple", {}, Quaternion::Identity());
    Ripple* b = pool.Create("Ripple", {}, Quaternion::Identity());
    ASSERT_TRUE(a && b);
    EXPECT_NE(&a->object(), &b->object());
}

TEST_F(PoolTest, AStrangerReturnedGoesUnderTheEmptyNameAndComesOutFromThere) {
    GenericObjectPool<Ripple> pool({}, mono);
    // The pool did not make this object, so none of its active lists holds it and it has no
    // template name to return to.
    auto& stranger = SceneObject::Create("stranger").AddComponent<Ripple>();
    EXPECT_EQ(pool.Deactivate(Ref<Ripple>(stranger)), &stranger);
    EXPECT_FALSE(stranger.object().activeSelf());
    EXPECT_EQ(Inactive(pool, ""), 1);
    // The empty name acts as a list like the others, except that no template stands behind it to
    // make more.
    EXPECT_EQ(pool.Create("", {2, 0, 0}, Quaternion::Identity()), &stranger);
    EXPECT_TRUE(stranger.object().activeSelf());
    EXPECT_FALSE(pool.Create("", {}, Quaternion::Identity())); // nothing left, no template to make more
    EXPECT_FALSE(pool.Create("unknown", {}, Quaternion::Identity()));
    EXPECT_TRUE(Logged("no template named \"unknown\""));
    // An empty reference is refused with a null result instead of being listed.
    EXPECT_FALSE(pool.Deactivate(Ref<Ripple>()));
}

// The puddle ripples keep their pool in a static: after a scene change its clones are gone.
TEST_F(PoolTest, ClonesLostWithTheirSceneAreDroppedAndLiveOnesHandedOut) {
    // No host is passed, so the pool makes its own in the first scene; the pool itself outlives
    // that scene while its host and clones do not.
    auto pool = std::make_unique<GenericObjectPool<Ripple>>(
        std::vector<std::pair<std::string, Ref<Ripple>>>{{"Ripple", &Prefab("Ripple")}});
    pool->InitPrefabs();
    Ref<Ripple> kept = pool->Create("Ripple", {}, Quaternion::Identity());
    // Leaves the pool with one dead active entry and seven dead inactive ones, which the creates
    // below have to get past.
    host().scenes().Load(2);
    Step();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(pool->mono()); // its "PoolMono" went with the scene too
    std::vector<Ripple*> handedOut;
    for (int i = 0; i < 4; ++i) {
        Ripple* r = pool->Create("Ripple", {}, Quaternion::Identity());
        ASSERT_TRUE(r) << i;
        EXPECT_TRUE(r->object().activeInHierarchy());
        // Replacements must belong to the scene that is active now, not to the one the pool
        // started in.
        EXPECT_EQ(r->object().scene(), host().scenes().Active());
        for (Ripple* earlier : handedOut)
            EXPECT_NE(&earlier->object(), &r->object());
        handedOut.push_back(r);
    }
    EXPECT_TRUE(Logged("GettedNull Ripple"));
    EXPECT_EQ(Active(*pool, "Ripple"), 4);       // no dead entries kept
    pool->Destroy(Ref<Ripple>(handedOut[0]), 1); // no host left: at once
    EXPECT_EQ(Active(*pool, "Ripple"), 3);
}

TEST_F(PoolTest, WithoutAHostTheGenericPoolMakesItsOwnAndADelayedReturnDiesWithIt) {
    GenericObjectPool<Ripple> pool({{"Ripple", &Prefab("Ripple")}});
    ASSERT_TRUE(pool.mono());
    EXPECT_EQ(pool.mono()->object().name, "PoolMono");
    EXPECT_TRUE(dynamic_cast<EmptyMono*>(pool.mono()));
    pool.InitPrefabs();
    Ripple* r = pool.Create("Ripple", {}, Quaternion::Identity());
    // The delay is carried by the host, so destroying the host before 0.2 s have passed cancels
    // the return: the clone stays switched on and listed as active.
    pool.Destroy(Ref<Ripple>(r), 0.2f);
    host::Destroy(pool.mono()->object());
    StepSeconds(0.5f);
    EXPECT_TRUE(r->object().activeSelf());
    EXPECT_EQ(Active(pool, "Ripple"), 1);
}

TEST_F(PoolTest, ResetAllReturnsEveryCloneASecondLaterUnderTheEmptyName) {
    GenericObjectPool<Ripple> pool({{"Ripple", &Prefab("Ripple")}}, mono);
    pool.number = 2;
    pool.InitPrefabs();
    pool.Create("Ripple", {}, Quaternion::Identity());
    pool.Create("Ripple", {}, Quaternion::Identity());
    EXPECT_EQ(pool.GetAllActive().size(), 2u);
    // The form with a name gives a pointer, null for a name without a list; the form without one
    // gathers the clones of all names.
    EXPECT_EQ(pool.GetAllActive("Ripple")->size(), 2u);
    EXPECT_FALSE(pool.GetAllActive("Drop"));
    // The active list is emptied at once, while the clones themselves are returned a second later.
    // By then no active list holds them, so their name is no longer found and they end up under
    // the empty one.
    pool.ResetAll("Ripple");
    EXPECT_TRUE(pool.GetAllActive().empty());
    StepSeconds(1.05f);
    EXPECT_EQ(Inactive(pool, ""), 2);
    // Destroys the clones and not just the entries, so no Ripple is left a frame later.
    pool.RemoveAll();
    Step();
    EXPECT_EQ(FindComponents<Ripple>(true).size(), 0u);
}

TEST_F(PoolTest, RegisteringTemplatesByObjectFindsThePooledComponent) {
    GenericObjectPool<Ripple> generic({}, mono);
    generic.AddPrefab("Ripple", Prefab("Ripple"));
    // The generic pool refuses a name that is already taken, whether it is given a component or an
    // object; the wash pool further down replaces the entry instead.
    EXPECT_THROW(generic.AddPrefab("Ripple", Prefab("Drop")), PoolError);
    EXPECT_THROW(generic.AddPrefab("Ripple", assets().LoadTemplate("Drop")), std::logic_error);
    EXPECT_EQ(generic.prefabs.Find("Ripple")->get(), &Prefab("Ripple")); // the first stays
    // A null object is skipped without an error and leaves no entry.
    generic.AddPrefab("nothing", static_cast<SceneObject*>(nullptr));
    EXPECT_FALSE(generic.prefabs.Contains("nothing"));

    assets().RegisterTemplate("Marked", [](SceneObject& root) {
        root.AddComponent<Marker>();
        root.AddComponent<Ripple>();
    });
    auto* marked = assets().LoadTemplate("Marked");
    generic.AddPrefab("Marked", marked); // the pooled type first, though a Marker comes before it
    EXPECT_EQ(generic.prefabs.Find("Marked")->get(), marked->GetComponent<Ripple>());

    ObjectPool<Ripple> pool({}, mono);
    // This pool takes the first component of the object whatever its type, so a Marker in front of
    // the Ripple makes it throw, where the generic pool found the Ripple.
    EXPECT_THROW(pool.AddPrefab("Marked", marked), PoolError); // any component first: a Marker
    pool.AddPrefab("Bubbles", Prefab("Ripple"));
    pool.AddPrefab("Bubbles", Prefab("Drop")); // registered again: replaced
    EXPECT_EQ(pool.prefabs.Find("Bubbles")->get(), &Prefab("Drop"));

    assets().RegisterTemplate("Bare", [](SceneObject&) {});
    auto* bare = assets().LoadTemplate("Bare");
    GenericObjectPool<EmptyMono> hosts({}, mono);
    hosts.AddPrefab("Bare", bare);
    // The template was registered without an EmptyMono, yet it still gets an entry, which must
    // match what the template holds for that type by then.
    ASSERT_TRUE(hosts.prefabs.Find("Bare"));
    EXPECT_EQ(hosts.prefabs.Find("Bare")->get(), bare->GetComponent<EmptyMono>());
}

TEST_F(PoolTest, TheWashPoolCountsItsActiveClonesAndUnparentsReturns) {
    ObjectPool<Ripple> pool({{"Bubbles", &Prefab("Ripple")}}, mono);
    EXPECT_EQ(pool.GetCount("Bubbles"), 0);
    EXPECT_EQ(pool.GetCount("never used"), 0);
    pool.InitPrefabs();
    auto& sponge = SceneObject::Create("sponge");
    Ripple* a = pool.Create("Bubbles", {}, Quaternion::Identity(), &sponge.transform());
    Ripple* b = pool.Create("Bubbles", {}, Quaternion::Identity(), &sponge.transform());
    EXPECT_EQ(pool.GetCount("Bubbles"), 2);
    // Destroyed behind the pool's back, so its entry stays in the active list until the pool next
    // clears it out.
    host::Destroy(b->object());
    Step();
    // Returning one clone also drops the dead entry of the other, which takes the count from 2
    // straight to 0.
    pool.Deactivate("Bubbles", Ref<Ripple>(a));
    EXPECT_EQ(pool.GetCount("Bubbles"), 0); // the dead entry went too
    EXPECT_EQ(a->transform().parent(), nullptr);
    pool.Clear("Bubbles");
    // Of 8 clones 2 went out, 1 came back and 1 was destroyed: 6 + 1 = 7. Clear() leaves these
    // inactive ones alone.
    EXPECT_EQ(Inactive(pool, "Bubbles"), 7);
    // A host was passed in, so the pool had no reason to make one.
    EXPECT_FALSE(FindObject("PoolMono"));
}

TEST_F(PoolTest, ACopyOfAPoolSharesNoClones) {
    GenericObjectPool<Ripple> pool({{"Ripple", &Prefab("Ripple")}}, mono);
    pool.InitPrefabs();
    // The copy takes over the templates but starts with empty lists. Its first create therefore
    // makes new clones, and the two pools can never hand out the same object.
    GenericObjectPool<Ripple> copy = pool;
    EXPECT_EQ(Inactive(copy, "Ripple"), 0);
    Ripple* mine = pool.Create("Ripple", {}, Quaternion::Identity());
    Ripple* theirs = copy.Create("Ripple", {}, Quaternion::Identity());
    ASSERT_TRUE(mine && theirs);
    EXPECT_NE(&mine->object(), &theirs->object());
}

} // namespace
