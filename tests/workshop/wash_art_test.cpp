// The wash's drawings load through the asset store as real pictures (a broken or missing one
// would show as a round box), the Wash icon is white like the other button icons, and the
// giraffe's skeleton carries its three animations and bends toward the car to water it.
#include <gtest/gtest.h>

#include <string>

#include "content/workshop/GiraffeSkeleton.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneObject.h"
#include "tests/support/HostFixture.h"

namespace {

class WashArtTest : public vroomtest::HostTest {};

struct Coverage {
    int opaque = 0, clear = 0, coloured = 0;
};
Coverage Measure(const host::Texture& t) {
    Coverage c;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            host::Color32 p = t->GetPixel(x, y);
            if (p.a > 200) {
                ++c.opaque;
                if (p.r < 230 || p.g < 230 || p.b < 230) ++c.coloured;
            } else if (p.a < 20) {
                ++c.clear;
            }
        }
    return c;
}

TEST_F(WashArtTest, EveryWashDrawingLoadsAsAPicture) {
    for (const char* name :
         {"wash_sponge", "wash_spray", "wash_brush", "wash_hose", "wash_dryer", "wash_fox", "wash_giraffe",
          "wash_giraffe_neck", "wash_lights", "wash_bubble", "wash_drop", "wash_sparkle", "wash_floor"}) {
        host::Texture t = host::assets().LoadTexture(std::string("art/") + name, 0, 128);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->height(), 128) << name;
        Coverage c = Measure(t);
        EXPECT_GT(c.opaque, t->width() * t->height() / 10) << name;
        EXPECT_GT(c.coloured, c.opaque / 4) << name;
    }
}

TEST_F(WashArtTest, TheWashIconIsWhiteOnClearSoTheButtonTintsIt) {
    host::Texture t = host::assets().LoadTexture("art/icon_wash", 0, 96);
    ASSERT_TRUE(t);
    Coverage c = Measure(t);
    EXPECT_GT(c.opaque, 96 * 96 / 6);
    EXPECT_GT(c.clear, 96 * 96 / 3);
    EXPECT_EQ(c.coloured, 0);
}

TEST_F(WashArtTest, TheGiraffeIdlesUprightAndBendsOverTheCarOnItsRightToWater) {
    OpenEmptyScene(5, "Taxi");
    auto& giraffe = host::SceneObject::Create("Giraffe").AddComponent<host::Skeleton>();
    giraffe.data = content::GiraffeSkeleton();
    for (const char* animation : {"Idle 1", "Idle 2", "watering 2"}) {
        ASSERT_NE(giraffe.FindAnimation(animation), nullptr) << animation;
        EXPECT_FALSE(giraffe.data->keys.at(animation).empty()) << animation;
    }
    const host::Vector2 head{0.3f, 2.4f}; // in the neck's space
    giraffe.startingAnimation = "Idle 1";
    Step();
    host::Vector3 upright = giraffe.BoneWorldPoint("neck", head);
    EXPECT_GT(upright.y, 4.0f);

    giraffe.loop = false;
    giraffe.SetAnimationName("watering 2");
    StepSeconds(1.0f);
    host::Vector3 watering = giraffe.BoneWorldPoint("neck", head);
    EXPECT_GT(watering.x, upright.x + 1.0f);
    EXPECT_LT(watering.y, upright.y - 0.3f);
    // It rises again by the end, so the idle that follows does not jump.
    StepSeconds(2.5f);
    EXPECT_NEAR(giraffe.BoneWorldPoint("neck", head).y, upright.y, 0.2f);
}

} // namespace
