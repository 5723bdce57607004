#include <array>
#include <cmath>

#include "content/art/Art.h"
#include "platform/render/Renderer.h"
#include "shell/GameNames.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class VehiclePicturesTest : public ShellTest {};

// A picture shrunk to 16 x 8 cells, each the mean colour of its pixels over the sky of the
// menu (premultiplied by coverage), so outline and colour both count.
using Thumb = std::array<std::array<float, 3>, 16 * 8>;

Thumb Shrink(const TextureData& t) {
    Thumb out{};
    const Color32 sky{140, 200, 240, 255};
    std::array<int, 16 * 8> counts{};
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            int cell = (y * 8 / t.height()) * 16 + x * 16 / t.width();
            Color32 c = t.GetPixel(x, y);
            float a = float(c.a) / 255;
            out[cell][0] += float(c.r) * a + float(sky.r) * (1 - a);
            out[cell][1] += float(c.g) * a + float(sky.g) * (1 - a);
            out[cell][2] += float(c.b) * a + float(sky.b) * (1 - a);
            ++counts[cell];
        }
    for (std::size_t i = 0; i < out.size(); ++i)
        for (float& v : out[i])
            v /= float(std::max(1, counts[i]));
    return out;
}

float Difference(const Thumb& a, const Thumb& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int k = 0; k < 3; ++k)
            sum += std::fabs(a[i][k] - b[i][k]);
    return sum / float(a.size() * 3);
}

// Every vehicle on the ring wears a drawing of its own: no two look alike even shrunk to a
// thumbnail, and none is the stand-in box of a missing drawing.
TEST_F(VehiclePicturesTest, EveryCarouselVehicleHasItsOwnDrawing) {
    OpenMenu();
    const auto& games = content::shell::CarouselScenes();
    ASSERT_EQ(Carousel()->scrollItems.size(), games.size());
    std::vector<std::pair<std::string, Thumb>> thumbs;
    for (auto& item : Carousel()->scrollItems) {
        Transform* t = item.transform.get();
        ASSERT_TRUE(t);
        auto* sr = t->object().GetComponent<SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite && sr->sprite->texture) << t->object().name;
        const TextureData& pic = *sr->sprite->texture;
        // Drawings are twice as wide as high; the stand-in round box is not drawn that size.
        EXPECT_EQ(pic.width(), 2 * pic.height()) << t->object().name;
        EXPECT_GE(pic.height(), 128) << t->object().name;
        thumbs.emplace_back(GameNames::GetGame(item.gameIndex), Shrink(pic));
    }
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        for (std::size_t j = i + 1; j < thumbs.size(); ++j)
            EXPECT_GT(Difference(thumbs[i].second, thumbs[j].second), 12.0f)
                << thumbs[i].first << " looks like " << thumbs[j].first;
}

} // namespace
