/*
 * Checks the dirt layer on a texture of 8 x 6 pixels, small enough for each expected number to be
 * worked out by hand. MakeBody leaves the body switched off so that a test can still change the
 * layer; switching it on and stepping eight frames builds it. CreateDirt then reveals the
 * reference's pixels over several frames and raises `Durt->space`, while ClearTexture erases at
 * once and lowers it. The tests watch that count, the pixels and the number of uploads together.
 */
#include <gtest/gtest.h>

#include "kit/hosts/EmptyMono.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteMask.h"
#include "tests/support/HostFixture.h"
#include "workshop/DurtController.h"

namespace {

using host::Color32;

constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kMud{120, 80, 40, 255};

host::Texture Solid(int w, int h, Color32 c) {
    return host::MakeTexture(w, h, c);
}

// A car body with an 8 x 6 dirt layer, a fully dirty reference and a 4 x 4 stamp.
class DirtLayerTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        host::assets().RegisterTemplate("Test/DurtSprite", [](host::SceneObject& root) {
            root.AddComponent<host::SpriteRenderer>();
            root.AddComponent<Durt>();
            root.AddComponent<host::BoxCollider>();
        });
        // The layer is given only the name "mud", which stands for this template under
        // "DurtReferences/". A name with no such template leaves the layer without a reference.
        host::assets().RegisterTemplate("DurtReferences/mud", [](host::SceneObject& root) {
            root.AddComponent<host::SpriteRenderer>().sprite =
                host::MakeSprite("mud", {0.08f, 0.06f}, host::Color::white(), Solid(8, 6, kMud));
        });
    }

    // The body sits away from the origin, so its local zero is not the "missed" world zero.
    DurtController& MakeBody(bool withDurt = true, std::string reference = "mud", bool getDurt = false,
                             host::Transform* under = nullptr) {
        host::SceneObject& body = host::SceneObject::Create("Body", under);
        if (!under) body.transform().SetPosition({10, 5, 0});
        // Switched off before the layer is added, so the fields below are filled in before the
        // layer starts.
        body.SetActive(false);
        host::SceneObject& col = host::SceneObject::Create("Collider", &body.transform());
        col.AddComponent<host::BoxCollider>().size = {0.08f, 0.06f};
        host::SceneObject::Create("Mask", &body.transform()).AddComponent<host::SpriteMask>();
        if (withDurt) host::SceneObject::Create("Durt", &body.transform());
        auto& layer = body.AddComponent<DurtController>();
        layer.textureSize = {8, 6};
        layer.bodySort = 10;
        layer.getDurt = getDurt;
        layer.referenceSpriteName = reference;
        layer.sprites = {host::MakeSprite("stamp", {0.04f, 0.04f}, host::Color::white(), Solid(4, 4, kMud))};
        layer.durtSpriteRendererPrefab =
            host::assets().LoadTemplate("Test/DurtSprite")->GetComponent<host::SpriteRenderer>();
        return layer;
    }

    static int DirtyPixels(const DurtController& l) {
        int n = 0;
        for (auto& p : l.dirtTexture->pixels())
            n += p.a > 0;
        return n;
    }

    // A world point at the given local offset of the layer.
    static host::Vector3 At(const DurtController& l, float x, float y) {
        // CreateDirt takes world points, so offsets on the layer go through here. ClearTexture is
        // given local points, which the tests pass as they are.
        return l.transform().TransformPoint({x, y, 0});
    }
};

TEST_F(DirtLayerTest, NewLayerIsEmptyAndMasked) {
    DurtController& layer = MakeBody();
    layer.object().SetActive(true);
    Step(8);
    ASSERT_TRUE(layer.built());
    EXPECT_EQ(layer.dirtTexture->width(), 8);
    for (auto& p : layer.dirtTexture->pixels())
        EXPECT_EQ(p, kClear);
    ASSERT_NE(layer.Durt, nullptr);
    EXPECT_EQ(layer.Durt->space, 0);
    // Two above the body's order of 10; the mask's range from 10 to 13 encloses it.
    EXPECT_EQ(layer.durtSpriteRenderer->sortingOrder, 12);
    EXPECT_EQ(layer.durtSpriteRenderer->sortingLayerName, "durt");
    ASSERT_TRUE(layer.mask);
    EXPECT_TRUE(layer.mask->isCustomRangeActive);
    EXPECT_EQ(layer.mask->frontSortingOrder, 13);
    EXPECT_EQ(layer.mask->backSortingOrder, 10);
    EXPECT_EQ(layer.durtSpriteRenderer->transform().parent(), layer.durtParent.get());
    ASSERT_TRUE(layer.stikerParent);
    EXPECT_EQ(layer.stikerParent->object().name, "Stikers");
    EXPECT_EQ(host::FindComponents<EmptyMono>().size(), 1u);
}

// Stamps near each edge reveal only the pixels inside the texture; none wrap to another row.
TEST_F(DirtLayerTest, StampRevealsColumnByColumnWithoutWrapping) {
    // With 100 pixels to a unit, x0 is floor(100x) + 4 - 2 and y0 is floor(100y) + 3 - 2. For the
    // right edge that gives x0 = 4 + 4 - 2 = 6, so two of the four columns fit, 8 pixels. Column 8
    // of row 1 would have index 8 + 8 = 16, which is pixel (0, 2), hence the entry in `clean`.
    struct Case {
        float x, y;
        int revealed;
        std::vector<std::pair<int, int>> clean; // pixels a wrap would have hit
    };
    const Case cases[] = {
        {0.005f, 0.005f, 16, {}},        // centre: x0 = 2, y0 = 1
        {-0.035f, -0.025f, 4, {{7, 0}}}, // lower left corner: x0 = y0 = -2
        {0.045f, 0.005f, 8, {{0, 2}}},   // right edge: x0 = 6
        {0.005f, 0.035f, 8, {}},         // top edge: y0 = 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        DurtController& layer = MakeBody();
        layer.object().SetActive(true);
        Step(8);
        ASSERT_TRUE(layer.built());
        // Building the layer may already have uploaded, so only the growth is checked.
        int before = layer.uploads();
        layer.CreateDirt(At(layer, c.x, c.y));
        // The first column lands at once, one more each frame, one upload at the end.
        Step(2);
        EXPECT_LT(DirtyPixels(layer), c.revealed + 1);
        EXPECT_EQ(layer.uploads(), before);
        Step(4);
        EXPECT_EQ(layer.uploads(), before + 1);
        EXPECT_EQ(DirtyPixels(layer), c.revealed);
        for (auto [a, b] : c.clean)
            EXPECT_EQ(layer.dirtTexture->GetPixel(a, b), kClear);
        // The count grows by one for each pixel revealed and by the stamp's area in units, 0.0016.
        // At the centre that makes 16.0016, then 16.0032 after the second stamp, so the tolerance
        // has to stay well below 0.0016.
        EXPECT_NEAR(layer.Durt->space, c.revealed + 0.04f * 0.04f, 1e-4);
        // A second stamp on the same spot reveals nothing new; the count grows by the area only.
        layer.CreateDirt(At(layer, c.x, c.y));
        Step(6);
        EXPECT_NEAR(layer.Durt->space, c.revealed + 2 * 0.04f * 0.04f, 1e-4);
        // Each case builds its own body; the step lets the destruction finish before the next one.
        host::Destroy(layer.object());
        Step();
    }
}

TEST_F(DirtLayerTest, ZeroPointIsIgnored) {
    host::SceneObject& root = host::SceneObject::Create("Root");
    // Under a parent at the origin the layer's centre is the world's zero, so a stamp there would
    // show if it were not ignored. At the usual place, (10, 5), the point would miss the texture
    // anyway.
    DurtController& layer = MakeBody(true, "mud", false, &root.transform());
    layer.object().SetActive(true);
    Step(8);
    layer.CreateDirt({0, 0, 0});
    Step(6);
    EXPECT_EQ(DirtyPixels(layer), 0);
    EXPECT_EQ(layer.Durt->space, 0);
}

TEST_F(DirtLayerTest, EraseCountsEachPixelOnceAndStaysInsideTheTexture) {
    DurtController& layer = MakeBody();
    // Larger than the texture on all sides: placed at the centre it starts at x0 = -4, y0 = -3 and
    // covers all 48 pixels. Its 16 columns land one a frame, so 20 steps are enough.
    layer.sprites = {host::MakeSprite("big", {0.16f, 0.12f}, host::Color::white(), Solid(16, 12, kMud))};
    layer.object().SetActive(true);
    Step(8);
    layer.CreateDirt(At(layer, 0, 0));
    Step(20);
    ASSERT_EQ(DirtyPixels(layer), 48);
    float full = layer.Durt->space;
    host::Texture brush = Solid(4, 4, Color32(255, 255, 255, 255));
    // Brush at the top right corner: x0 = 6, y0 = 4; only 2 x 2 of it lies on the texture.
    int uploads = layer.uploads();
    // The four pixels under the brush take 4 x 1.2 = 4.8 off the count.
    layer.ClearTexture(nullptr, {0.045f, 0.035f, 0}, brush, layer.Durt);
    EXPECT_EQ(DirtyPixels(layer), 44);
    EXPECT_NEAR(layer.Durt->space, full - 4 * 1.2f, 1e-3);
    EXPECT_EQ(layer.uploads(), uploads + 1);
    // The same pixels are clear by now, so a second pass takes nothing more off.
    layer.ClearTexture(nullptr, {0.045f, 0.035f, 0}, brush, layer.Durt);
    EXPECT_NEAR(layer.Durt->space, full - 4 * 1.2f, 1e-3);
    // Far off the texture: nothing changes and nothing breaks.
    layer.ClearTexture(nullptr, {5, -5, 0}, brush, layer.Durt);
    EXPECT_EQ(DirtyPixels(layer), 44);
    layer.Clear();
    EXPECT_EQ(DirtyPixels(layer), 0);
    EXPECT_EQ(layer.durtSpriteRenderer->color, host::Color::white());
}

// Each column of the stamp has four pixels, so 8 dirty pixels are two columns: the one that lands
// at once and the one under way. The upload comes after the last column, which is never reached.
TEST_F(DirtLayerTest, DisabledLayerStopsAStampWithoutUploading) {
    DurtController& layer = MakeBody();
    layer.object().SetActive(true);
    Step(8);
    int uploads = layer.uploads();
    layer.CreateDirt(At(layer, 0.005f, 0.005f));
    layer.SetEnabled(false);
    Step(6);
    // The column in progress ends, then the stamp stops.
    EXPECT_EQ(DirtyPixels(layer), 8);
    EXPECT_EQ(layer.uploads(), uploads);
}

TEST_F(DirtLayerTest, StampTimerFiresAfterMoreThanTheInterval) {
    DurtController& layer = MakeBody(true, "mud", true);
    layer.object().SetActive(true);
    Step(8);
    ASSERT_TRUE(layer.CanAdd());
    // Nothing may land in these frames, and the first stamp has to land within the next eight, so
    // the two steps close in on the interval from both sides.
    Step(295);
    EXPECT_EQ(layer.Durt->space, 0);
    Step(8);
    EXPECT_GT(layer.Durt->space, 0);
    float first = layer.Durt->space;
    // One more interval: a timer that fired only once would leave the count at `first`.
    StepSeconds(5.2f);
    EXPECT_GT(layer.Durt->space, first);
}

// The part's own timer is off and its object is never switched on here, so both its build and its
// stamps have to come through `main`.
TEST_F(DirtLayerTest, ConnectedLayerStampsWithItsParentAndIsBuiltOnce) {
    DurtController& main = MakeBody(true, "mud", true);
    DurtController& part = MakeBody(true, "mud", false, &main.transform());
    part.parent = false;
    main.connectedControllers = {&part};
    main.object().SetActive(true);
    Step(8);
    // One EmptyMono for each layer; building the part a second time would add a third.
    EXPECT_EQ(host::FindComponents<EmptyMono>().size(), 2u);
    ASSERT_TRUE(part.built());
    main.CreateDirt(At(main, 0, 0));
    Step(400);
    EXPECT_GT(part.Durt->space, 0); // stamped along with the parent
}

// A missing reference and a missing "Durt" child end differently. The first still builds but never
// accepts a stamp; the second logs, stays unbuilt and turns its own `getDurt` off.
TEST_F(DirtLayerTest, MissingPiecesLeaveALayerThatNeverStamps) {
    DurtController& noRef = MakeBody(true, "nothing-here", true);
    noRef.object().SetActive(true);
    Step(8);
    EXPECT_TRUE(noRef.built());
    EXPECT_FALSE(noRef.CanAdd());
    noRef.InitTexture();
    noRef.Clear();
    noRef.ClearTexture(nullptr, {0, 0, 0}, Solid(4, 4, kMud), noRef.Durt);
    // Longer than the stamp interval, so a running timer would have left dirt.
    StepSeconds(6);
    EXPECT_EQ(DirtyPixels(noRef), 0);

    DurtController& noDurt = MakeBody(false, "mud", true);
    noDurt.object().SetActive(true);
    Step(8);
    EXPECT_TRUE(Logged("There is no Durt reference tranfrom"));
    EXPECT_FALSE(noDurt.built());
    EXPECT_FALSE(noDurt.getDurt);
    // Nothing is expected of these calls except that they return.
    noDurt.InitTexture();
    noDurt.Clear();
    noDurt.CreateDirt(At(noDurt, 0, 0));
    StepSeconds(6);
}

// The size comes from the body's sprite at 100 pixels to a unit: 2.345 gives 235 and 1.0 gives
// 100. No stamp sprites and no reference name are set.
TEST_F(DirtLayerTest, RuntimeLayerIsSizedFromTheBodyAndNeverStamps) {
    host::SceneObject& body = host::SceneObject::Create("Body");
    body.SetActive(false);
    auto& sprite = body.AddComponent<host::SpriteRenderer>();
    sprite.sprite = host::MakeSprite("body", {2.345f, 1.0f});
    host::SceneObject::Create("Durt", &body.transform());
    host::SceneObject::Create("Collider", &body.transform()).AddComponent<host::BoxCollider>().size = {2, 1};
    auto& layer = body.AddComponent<RuntimeDurtController>();
    layer.body = &sprite;
    layer.getDurt = true;
    layer.durtSpriteRendererPrefab =
        host::assets().LoadTemplate("Test/DurtSprite")->GetComponent<host::SpriteRenderer>();
    body.SetActive(true);
    Step(8);
    EXPECT_EQ(layer.textureSize.x, 235);
    EXPECT_EQ(layer.textureSize.y, 100);
    ASSERT_TRUE(layer.built());
    // Time for two stamps at the usual interval, with `getDurt` on, so the zero is not for want of
    // waiting.
    StepSeconds(11);
    EXPECT_EQ(layer.Durt->space, 0);
}

} // namespace
