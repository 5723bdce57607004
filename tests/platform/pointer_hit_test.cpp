/*
 * Checks which collider is picked when several lie under one point, ranked by sorting layer,
 * order, z and creation order, and which renderer supplies that rank. The fixture defines four
 * layers from back to front and restores the earlier list afterwards, because the layer list is
 * shared beyond one test. Box builds the overlapping objects, PointerHit is asked at fixed points,
 * and the last test checks a collider sized from a sprite.
 */
#include <string>
#include <vector>

#include "platform/core/Host.h"
#include "platform/input/PointerHit.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "platform/render/SortingLayers.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

class PointerHitTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        savedLayers = SortingLayers::Names();
        SortingLayers::Define({"Back", "Default", "puzzle", "hand"});
        OpenEmptyScene(1, "Scene");
    }
    void TearDown() override {
        SortingLayers::Define(savedLayers);
        HostTest::TearDown();
    }

    struct BoxCase {
        const char* name;
        const char* layer; // nullptr: no renderer
        int order;
        float z;
    };
    // A 2 x 2 box over the origin, drawn as `c` says.
    SceneObject& Box(const BoxCase& c) {
        auto& o = SceneObject::Create(c.name);
        o.transform().SetLocalPosition({0, 0, c.z});
        // With a null layer the object gets a collider but no renderer, so the pick has no layer
        // or order of its own to read.
        if (c.layer) {
            auto& r = o.AddComponent<SpriteRenderer>();
            r.sprite = MakeSprite(c.name, {2, 2});
            r.sortingLayerName = c.layer;
            r.sortingOrder = c.order;
        }
        // The box spans -1 to 1 on both axes, so (0.5, -0.5) lies inside and (5, 5) outside.
        o.AddComponent<BoxCollider>().size = {2, 2};
        return o;
    }

    std::vector<std::string> savedLayers;
};

TEST_F(PointerHitTest, TheTopmostColliderIsTheOneDrawnOnTop) {
    struct Case {
        const char* what;
        std::vector<BoxCase> boxes; // in creation order
        const char* expected;
    };
    // The winner of rows two, three, four and six is created first, so going by creation order
    // alone would fail there.
    const std::vector<Case> cases = {
        {"a higher layer beats a higher order", {{"A", "Default", 50, 0}, {"B", "puzzle", 0, 0}}, "B"},
        {"an unknown layer counts as Default", {{"A", "nope", 0, 0}, {"B", "Back", 9, 0}}, "A"},
        {"then the higher order", {{"B", "puzzle", 2, 0}, {"A", "puzzle", 1, 0}}, "B"},
        {"then the nearer (lower) z", {{"B", "puzzle", 1, -1}, {"A", "puzzle", 1, 1}}, "B"},
        {"then the later created", {{"A", "puzzle", 1, 0}, {"B", "puzzle", 1, 0}}, "B"},
        {"no renderer is order 0 on Default", {{"A", "Default", 1, 0}, {"B", nullptr, 0, 0}}, "A"},
        {"no renderer ties with Default 0", {{"A", "Default", 0, 0}, {"B", nullptr, 0, 0}}, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SceneObject*> made;
        for (const BoxCase& s : c.boxes)
            made.push_back(&Box(s));
        Collider* top = PointerHit::Topmost({0.5f, -0.5f});
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->object().name, c.expected);
        auto all = PointerHit::AllTopmostFirst({0.5f, -0.5f});
        ASSERT_EQ(all.size(), c.boxes.size());
        EXPECT_EQ(all.front(), top);
        EXPECT_EQ(PointerHit::Topmost({5, 5}), nullptr);
        // Removed at once, or these boxes would still lie under the point in the next row.
        for (auto* o : made)
            DestroyImmediate(*o);
    }
}

TEST_F(PointerHitTest, ACollidersRendererMayBeOnAParentAndMovedPiecesAreSeenAtOnce) {
    auto& low = Box({"Low", "puzzle", 5, 0});
    auto& parent = SceneObject::Create("Hand");
    auto& r = parent.AddComponent<SpriteRenderer>();
    // "hand" stands after "puzzle" in the layer list, so it outranks Low's order of 5.
    r.sortingLayerName = "hand";
    auto& child = SceneObject::Create("Finger", &parent.transform());
    child.AddComponent<BoxCollider>().size = {1, 1};
    // Finger's box now spans x 9.5 to 10.5, which leaves Low alone at the origin.
    parent.transform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(PointerHit::Topmost({0, 0}), low.GetComponent<Collider>());
    parent.transform().SetLocalPosition({0.2f, 0, 0}); // moved by code, no physics step yet
    // The box spans x -0.3 to 0.7 by now. The query above already saw it at 10, so a position
    // remembered from then would give Low again.
    EXPECT_EQ(PointerHit::Topmost({0, 0}), child.GetComponent<Collider>());
}

TEST_F(PointerHitTest, AFittedBoxCoversTheSpriteThroughTheObjectsScale) {
    auto& o = SceneObject::Create("Sticker");
    o.transform().SetLocalScale({2, 2, 1});
    o.AddComponent<SpriteRenderer>().sprite = MakeSprite("Sticker", {1.5f, 0.5f});
    BoxCollider& box = PointerHit::AddFittedBox(o);
    // The size stays in local units. Scale 2 makes it 3 x 1 in the world, with half extents 1.5
    // and 0.5, so x 1.4 is inside and 1.6 outside.
    EXPECT_EQ(box.size, (Vector2{1.5f, 0.5f}));
    EXPECT_TRUE(box.OverlapPoint({1.4f, 0.4f}));
    EXPECT_FALSE(box.OverlapPoint({1.6f, 0}));
    EXPECT_EQ(Physics::OverlapPoint({1.4f, 0.4f}), &box);

    auto& bare = SceneObject::Create("Bare");
    bare.transform().SetLocalPosition({5, 0, 0});
    // Without a sprite to measure, the box falls back to one unit a side.
    EXPECT_EQ(PointerHit::AddFittedBox(bare).size, (Vector2{1, 1}));
}

} // namespace
