/*
 * Checks the helpers that scenes lean on: searching the object tree, angles, JSON lists, sorting
 * orders, random draws, periodic calls, tables and loading by name or template. Most are plain
 * functions checked on small inputs with known answers. GameLoad and LoadTransform keep state or
 * work over time, so their tests depend on the order of calls and on stepping the host.
 */
#include <algorithm>
#include <vector>

#include "kit/utility/GameLoad.h"
#include "kit/utility/Helpers.h"
#include "kit/utility/JsonHelper.h"
#include "kit/utility/LoadTransform.h"
#include "kit/utility/TableSprite.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Assets.h"
#include "platform/render/Renderer.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

using SceneUtilities = vroomtest::HostTest;

SceneObject& Child(SceneObject& parent, const char* name) {
    return SceneObject::Create(name, &parent.transform());
}

TEST_F(SceneUtilities, FindIsDepthFirstPreOrderAndSkipsTheStart) {
    // The start has the same name as its descendants, so getting first back shows that the start
    // itself is passed over, and that a parent comes before its own children.
    auto& root = SceneObject::Create("X");
    auto& first = Child(root, "X");
    Child(first, "X");
    Child(root, "X");
    EXPECT_EQ(TransformUtility::Find("X", &root.transform()), &first);

    auto& other = SceneObject::Create("root");
    auto& a = Child(other, "a");
    // Lies deeper than the other target but under an earlier child. Depth-first search reaches it
    // first, where a search level by level would return the shallow one.
    auto& deep = Child(a, "target");
    Child(other, "target");
    EXPECT_EQ(TransformUtility::Find("target", &other.transform()), &deep);
    EXPECT_EQ(TransformUtility::Find("root", &other.transform()), nullptr);
    EXPECT_EQ(TransformUtility::Find("a", nullptr), nullptr);

    SceneObject* found = nullptr;
    EXPECT_TRUE(TransformUtility::TryFind("a", &other.transform(), found));
    EXPECT_EQ(found, &a);

    std::vector<Transform*> all;
    TransformUtility::FindAll("target", &other.transform(), all);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &deep.transform());
    deep.tag = "t";
    // The vector belongs to the caller and is emptied here, so that the tag search is judged on
    // its own results.
    all.clear();
    TransformUtility::FindAllWithTag("t", &other.transform(), all);
    EXPECT_EQ(all, (std::vector<Transform*>{&deep.transform()}));
}

TEST_F(SceneUtilities, LookAt2D) {
    // The angle is in degrees and runs from the second point towards the first, so a point
    // straight above gives 90. Two equal points have no direction and give 0.
    EXPECT_NEAR(TransformUtility::LookAt2D({0, 5, 0}, {0, 0, 0}), 90, 1e-4);
    EXPECT_NEAR(TransformUtility::LookAt2D({-1, 0, 0}, {0, 0, 0}), 180, 1e-4);
    EXPECT_EQ(TransformUtility::LookAt2D({2, 2, 0}, {2, 2, 0}), 0);
}

struct Names {
    std::vector<std::string> names;
    int count = 3;
};
// Names the members that are read from and written to JSON.
HOST_JSON_RECORD(Names, names, count)

TEST_F(SceneUtilities, JsonListsUseTheDataWrapper) {
    EXPECT_EQ(JsonHelper::Serialize(SerializableList<std::string>{{"a", "b"}}), R"({"data":["a","b"]})");
    // An empty list still writes its data member, so the reader meets the same shape in both
    // cases.
    EXPECT_EQ(JsonHelper::Serialize(SerializableList<std::string>{}), R"({"data":[]})");
    auto back = JsonHelper::Deserialize<SerializableList<std::string>>(R"({"data":["x"]})");
    EXPECT_EQ(back.data, (std::vector<std::string>{"x"}));
    auto record = JsonHelper::Deserialize<Names>(R"({"names":["n"]})");
    EXPECT_EQ(record.names.size(), 1u);
    EXPECT_EQ(record.count, 3); // missing members keep their defaults
    // Text that cannot be parsed gives a default object, here an empty list, and does not throw.
    EXPECT_TRUE(JsonHelper::Deserialize<SerializableList<std::string>>("not json").data.empty());
}

TEST_F(SceneUtilities, SpriterSortUpRaisesByDepth) {
    auto& root = SceneObject::Create("root");
    auto& c = Child(root, "c");
    auto& g = Child(c, "g");
    auto& gg = Child(g, "gg");
    std::vector<SceneObject*> levels{&root, &c, &g, &gg};
    for (auto* o : levels)
        o->AddComponent<SpriteRenderer>();
    FunctionsApp::SpriterSortUp(root.transform(), 20, 1, true);
    std::vector<int> orders;
    for (auto* o : levels)
        orders.push_back(o->GetComponent<Renderer>()->sortingOrder);
    // The root takes the 20 passed in and its child 21. From there each level adds 2, which gives
    // 23 and 25.
    EXPECT_EQ(orders, (std::vector<int>{20, 21, 23, 25}));
}

TEST_F(SceneUtilities, RandomHelpers) {
    // The upper end is excluded and the draws are distinct, so three numbers from 0 to 3 must be
    // 0, 1 and 2. Sorting takes the random order out of the comparison.
    auto r = RandomArray::RandomRange(0, 3, 3);
    std::sort(r.begin(), r.end());
    EXPECT_EQ(r, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(RandomArray::RandomRange(5, 9, 0).size(), 1u); // always draws once
    // Asking for more distinct numbers than the range has must not hang.
    EXPECT_EQ(RandomArray::RandomRange(0, 2, 5).size(), 2u);
    EXPECT_TRUE(Logged("GetRandIntRange"));

    // Sorting the shuffled list back shows that no element was lost or doubled. The order the
    // shuffle produced is not checked.
    Rng rng(7);
    std::vector<int> list{1, 2, 3, 4, 5};
    RandomExtensions::Shuffle(rng, list);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(SceneUtilities, CustomRefresherRunsAfterEveryPeriod) {
    std::vector<int> calls;
    int n = 0;
    // The callback reads n by reference and so records which update it ran in. With a period of 2
    // the first call comes in update 3, after two full updates, and then in every second one.
    CustomRefresher r(2, [&] { calls.push_back(n); });
    for (n = 1; n <= 7; ++n)
        r.Update();
    EXPECT_EQ(calls, (std::vector<int>{3, 5, 7}));
}

TEST_F(SceneUtilities, TableSets) {
    auto& o = SceneObject::Create("t");
    auto& table = o.AddComponent<Pelto::TableSprite1<int>>();
    table.sets = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // A set is a row of three, so set 2 holds the values 6 to 8, and set 3 would start past the
    // end and comes back empty.
    EXPECT_EQ(*table.GetSet(2), (std::vector<int>{6, 7, 8}));
    EXPECT_FALSE(table.GetSet(3));
    // The result does not stop at the end of a row but runs on to the last value of the table.
    EXPECT_EQ(*table.GetAllFrom(1, 4), (std::vector<int>{4, 5, 6, 7, 8}));
    EXPECT_FALSE(table.GetAllFrom(3, 3));

    auto& path = o.AddComponent<PathCreator>();
    o.transform().SetLocalPosition({2, 1, 0});
    path.CreatePath();
    ASSERT_TRUE(path.path);
    EXPECT_EQ(path.path->TotalPoints(), 4);
    EXPECT_EQ(path.path->TotalSegments(), 1);
    // The path starts one unit to the left of the object, which stands at (2, 1).
    EXPECT_EQ((*path.path)[0], (Vector2{1, 1}));
}

TEST_F(SceneUtilities, GameLoadFindsActiveObjectsOnceAndKeepsThemReachable) {
    auto& door = SceneObject::Create("Door");
    // The door is found by name while it is still active and is remembered. The next call depends
    // on that, because by then the door is inactive.
    GameLoad::Instance().Activate("Door", false);
    EXPECT_FALSE(door.activeSelf());
    GameLoad::Instance().Activate("Door", true); // inactive now, but registered
    EXPECT_TRUE(door.activeSelf());
    GameLoad::Instance().Activate("Nothing", true);
    // A name that matches nothing is not stored, so the door remains the single entry.
    EXPECT_EQ(GameLoad::Instance().gameObjects.size(), 1u);

    struct Part : Component {};
    auto& hidden = SceneObject::Create("hidden");
    auto& p = hidden.AddComponent<Part>();
    hidden.SetActive(false);
    // Reaches components on inactive objects as well; the part's object was switched off just
    // before.
    GameLoad::EnableBehaviours<Part>(false);
    EXPECT_FALSE(p.enabled());
}

// Has to be a Component to fit into the loader's list of references, and an ILoadin to be told
// about the loaded object.
struct Listener : Component, ILoadin {
    std::vector<SceneObject*> got;
    void SetObjects(SceneObject& objects, int type) override {
        EXPECT_EQ(type, 0);
        got.push_back(&objects);
    }
};

TEST_F(SceneUtilities, LoadTransformReplacesItselfWithTheTemplate) {
    host().assets().RegisterTemplate("Cars/Bus", [](SceneObject& root) { root.tag = "bus"; });
    auto& parent = SceneObject::Create("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    auto& slot = SceneObject::Create("slot", &parent.transform());
    slot.transform().SetLocalPosition({1, 2, 0});
    slot.transform().SetLocalScale({2, 2, 1});
    auto& listener = SceneObject::Create("listener").AddComponent<Listener>();
    auto& loader = slot.AddComponent<LoadTransform>();
    loader.loadUrl = "Cars/Bus";
    loader.loadin = {Ref<Component>(listener)};
    // Becomes empty once the slot is destroyed, which is how the end of the replacement is seen.
    Ref<SceneObject> slotRef(slot);

    StepSeconds(0.9f);
    EXPECT_TRUE(listener.got.empty()); // waits 1 s first
    // Brings the total to 1.1 seconds, just past the wait. The listener is told once, while the
    // slot still exists.
    StepSeconds(0.2f);
    ASSERT_EQ(listener.got.size(), 1u);
    SceneObject* bus = listener.got[0];
    EXPECT_EQ(bus->tag, "bus");
    EXPECT_EQ(bus->transform().parent(), &parent.transform());
    // The new object takes over the slot's parent, place and scale: the parent stands at 10 and
    // the slot 1 further, which makes 11.
    EXPECT_NEAR(bus->transform().position().x, 11, 1e-4);
    EXPECT_EQ(bus->transform().localScale(), (Vector3{2, 2, 1}));
    EXPECT_TRUE(slotRef);
    // The slot goes a moment after the hand-over and not in the same step, so it is checked both
    // before and after this wait.
    StepSeconds(0.15f);
    EXPECT_FALSE(slotRef);
}

} // namespace
