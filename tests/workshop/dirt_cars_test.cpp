// The dirt layer on each shipped car: built over its body from its fully dirty look, dirty
// after a drive, and stamps and the eraser at the texture's edges stay inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/Content.h"
#include "content/art/Art.h"
#include "driving/car/CarBaseController.h"
#include "driving/scene/SceneController.h"
#include "platform/core/Host.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteMask.h"
#include "platform/storage/Settings.h"
#include "shell/GameNames.h"
#include "tests/support/HostFixture.h"
#include "workshop/DurtController.h"

using host::Color32;
using host::Vector2;

namespace {

constexpr std::uint8_t kDirty = 26; // alpha above 0.1

class DirtCarsTest : public vroomtest::HostTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        HostTest::SetUp();
        content::Install(host());
    }

    // Opens the game with its puzzle solved before, until its car drives and its layer is built
    // and getting dirty.
    DurtController& Open() {
        host::settings().SetInt("Puzzle_" + GameNames::GetGame(GetParam()), 1);
        host().scenes().Load(GetParam());
        Step();
        EXPECT_TRUE(StepUntil([this] { return Car() && Car()->object().activeInHierarchy(); }));
        DurtController* layer = Car() ? Car()->durtController() : nullptr;
        EXPECT_NE(layer, nullptr);
        EXPECT_TRUE(StepUntil([&] { return layer && layer->built() && layer->reference && layer->getDurt; },
                              Seconds{2}));
        return *layer;
    }

    CarBaseController* Car() const {
        auto* runner = host::FindComponent<SceneController>();
        return runner ? runner->carController() : nullptr;
    }

    // The pixel of the layer under a point of the car's drawing (200 x 100, y down).
    static std::pair<int, int> PixelOf(const DurtController& l, Vector2 drawing) {
        return {int(drawing.x / 200 * float(l.textureSize.x)),
                int((1 - drawing.y / 100) * float(l.textureSize.y))};
    }
    static Color32 ReferenceAt(const DurtController& l, Vector2 drawing) {
        auto [x, y] = PixelOf(l, drawing);
        return l.reference->GetPixel(x, y);
    }
};

// The window each car's cabin has in its drawing.
Vector2 WindowOf(int scene) {
    switch (scene) {
    case 2:
        return {165, 52};
    case 4:
        return {166, 54}; // the van's cab; its serving hatch gets dirty like the body
    case 6:
        return {26, 36}; // the bus's first side window
    default:
        return {80, 42};
    }
}

TEST_P(DirtCarsTest, TheCarCarriesItsLayerOverItsBodyAndGetsDirtyOnTheRoad) {
    DurtController& layer = Open();
    CarBaseController& car = *Car();
    ASSERT_EQ(&layer.transform(), car.body());
    auto* body = car.spriteRenderer();
    ASSERT_TRUE(body && body->sprite);
    Vector2 size = body->sprite->size;

    // Sized to the body at a hundred pixels a unit, its reference the same size.
    EXPECT_EQ(layer.textureSize.x, std::lround(size.x * 100));
    EXPECT_EQ(layer.textureSize.y, std::lround(size.y * 100));
    EXPECT_EQ(layer.dirtTexture->width(), layer.textureSize.x);
    EXPECT_EQ(layer.dirtTexture->height(), layer.textureSize.y);
    EXPECT_EQ(layer.text.x, layer.textureSize.x);
    EXPECT_EQ(layer.text.y, layer.textureSize.y);
    ASSERT_EQ(layer.referencePixels.size(), std::size_t(layer.textureSize.x * layer.textureSize.y));

    // The reference is dirty on the body, clear on the window and on the turning wheels.
    EXPECT_GE(ReferenceAt(layer, {120, 88}).a, kDirty);
    EXPECT_GE(ReferenceAt(layer, {100, 60}).a, kDirty);
    EXPECT_EQ(ReferenceAt(layer, WindowOf(GetParam())).a, 0);
    for (const auto& wheel : content::art::Vehicle(GetParam()).wheels)
        EXPECT_EQ(ReferenceAt(layer, {wheel.at.x, std::min(wheel.at.y, 96.0f)}).a, 0) << wheel.at.x;

    // The dirt sprite lies on the body, just above it, clipped to it.
    ASSERT_TRUE(layer.durtSpriteRenderer && layer.durtParent);
    EXPECT_EQ(layer.durtSpriteRenderer->transform().parent(), layer.durtParent.get());
    EXPECT_EQ(layer.durtParent->parent(), car.body());
    EXPECT_NEAR(layer.durtSpriteRenderer->bounds().size.x, body->bounds().size.x, 1e-4f);
    EXPECT_NEAR(layer.durtSpriteRenderer->bounds().size.y, body->bounds().size.y, 1e-4f);
    EXPECT_EQ(layer.durtSpriteRenderer->sortingLayerName, "durt");
    EXPECT_EQ(layer.durtSpriteRenderer->sortingOrder, body->sortingOrder + 2);
    ASSERT_TRUE(layer.mask);
    EXPECT_TRUE(layer.mask->Covers(body->transform().position()));
    ASSERT_TRUE(layer.polygon);
    EXPECT_TRUE(
        layer.polygon->OverlapPoint({body->transform().position().x, body->transform().position().y}));

    // Driving, stamps land every 5 s and reveal the reference's own pixels.
    StepSeconds(14);
    ASSERT_NE(layer.Durt, nullptr);
    EXPECT_GT(layer.Durt->space, 0);
    const auto& dirt = layer.dirtTexture->pixels();
    int revealed = 0;
    for (std::size_t i = 0; i < dirt.size(); ++i) {
        if (dirt[i].a == 0) continue;
        ++revealed;
        ASSERT_EQ(dirt[i], layer.referencePixels[i]) << i;
    }
    EXPECT_GT(revealed, 1000);
}

TEST_P(DirtCarsTest, StampsAndTheEraserAtTheEdgesStayInsideTheTexture) {
    DurtController& layer = Open();
    layer.getDurt = false; // only the stamps below, once a stamp under way has ended
    StepSeconds(3);
    const int w = layer.textureSize.x, h = layer.textureSize.y;
    const float halfW = float(w) / 200, halfH = float(h) / 200;

    // A stamp at the left or right edge reveals only its own side: a wrap would land on the other.
    for (float x : {halfW - 0.2f, -halfW + 0.2f, halfW + 0.5f, -halfW - 0.5f}) {
        SCOPED_TRACE(x);
        layer.Clear();
        layer.CreateDirt(layer.transform().TransformPoint({x, 0.1f, 0}));
        StepSeconds(3.5f);
        int ownSide = 0;
        for (int b = 0; b < h; ++b)
            for (int a = 0; a < w; ++a) {
                if (layer.dirtTexture->GetPixel(a, b).a == 0) continue;
                ASSERT_EQ(a >= w / 2, x > 0) << a << "," << b;
                ++ownSide;
            }
        if (std::fabs(x) < halfW) {
            EXPECT_GT(ownSide, 0);
        }
    }

    // Fully dirty, the eraser at each corner and edge, partly past it, clears only the pixels
    // under it inside the texture and counts each.
    const int bw = 60, bh = 80;
    int erasedInAll = 0;
    host::Texture brush = host::MakeTexture(bw, bh, Color32{255, 255, 255, 255});
    const Vector2 spots[] = {{-halfW, -halfH},  {halfW, halfH},       {-halfW, halfH},
                             {halfW, -halfH},   {0.5f, halfH + 0.1f}, {0.5f, -halfH - 0.1f},
                             {halfW + 0.1f, 0}, {-halfW - 0.1f, 0}};
    for (Vector2 p : spots) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        layer.dirtTexture->pixels() = layer.referencePixels;
        layer.Durt->space = 0;
        const std::vector<Color32> before = layer.dirtTexture->pixels();
        layer.ClearTexture(nullptr, {p.x, p.y, 0}, brush, layer.Durt);
        const int x0 = int(std::floor(p.x * 100)) + w / 2 - bw / 2;
        const int y0 = int(std::floor(p.y * 100)) + h / 2 - bh / 2;
        int expected = 0;
        for (int b = std::max(0, y0); b < std::min(h, y0 + bh); ++b)
            for (int a = std::max(0, x0); a < std::min(w, x0 + bw); ++a)
                expected += before[std::size_t(a + w * b)].a >= kDirty;
        int erased = 0;
        for (int b = 0; b < h; ++b)
            for (int a = 0; a < w; ++a) {
                if (layer.dirtTexture->GetPixel(a, b) == before[std::size_t(a + w * b)]) continue;
                ASSERT_TRUE(a >= x0 && a < x0 + bw && b >= y0 && b < y0 + bh) << a << "," << b;
                ++erased;
            }
        EXPECT_EQ(erased, expected);
        erasedInAll += erased;
        EXPECT_NEAR(layer.Durt->space, -1.2f * float(expected), 1e-2f * float(expected) + 1e-3f);
    }
    EXPECT_GT(erasedInAll, 0);
}

// The ambulance, the taxi, the school bus, the police car and the ice-cream van.
INSTANTIATE_TEST_SUITE_P(ShippedCars, DirtCarsTest, testing::Values(2, 5, 6, 8, 4));

} // namespace
