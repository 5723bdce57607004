#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/text/RichText.h"
#include "platform/ui/Ui.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// One text on a screen canvas over a black camera, drawn by the running drawing module.
class TextDrawingTest : public vroomtest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (!std::filesystem::exists(kLatinFont)) GTEST_SKIP() << "no DejaVu font installed";
        Screen::SetSize(320, 180);
        AddMainCamera().backgroundColor = Color::black();
        canvas = &SceneObject::Create("Canvas").AddComponent<Canvas>();
        auto& label = SceneObject::Create("label", &canvas->transform());
        label.AddComponent<RectTransform>(); // the canvas puts it mid-screen
        text = &label.AddComponent<RichText>();
        text->fontSize = 40;
        text->color = Color::white();
        Graphics::Get();
    }

    struct Picture {
        Texture pixels;
        // Pixels (y up) passing `test`.
        std::vector<std::pair<int, int>> Where(const std::function<bool(Color32)>& test) const {
            std::vector<std::pair<int, int>> out;
            for (int y = 0; y < pixels->height(); ++y)
                for (int x = 0; x < pixels->width(); ++x)
                    if (test(pixels->GetPixel(x, y))) out.push_back({x, y});
            return out;
        }
        int Count(const std::function<bool(Color32)>& test) const { return int(Where(test).size()); }
    };
    Picture Draw() {
        Step();
        return {Graphics::Get().ReadPixels()};
    }
    static bool Lit(Color32 c) { return c.r + c.g + c.b > 60; }

    Canvas* canvas = nullptr;
    RichText* text = nullptr;
};

struct Box {
    int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
};
Box BoxOf(const std::vector<std::pair<int, int>>& points) {
    Box b;
    for (auto [x, y] : points)
        b = {std::min(b.left, x), std::min(b.bottom, y), std::max(b.right, x), std::max(b.top, y)};
    return b;
}

std::pair<float, float> Centre(const std::vector<std::pair<int, int>>& points) {
    float x = 0, y = 0;
    for (auto [px, py] : points)
        x += float(px), y += float(py);
    return {x / float(points.size()), y / float(points.size())};
}

TEST_F(TextDrawingTest, OutlineAndUnderlayAreDrawnAroundTheGlyphs) {
    text->text = "Bus";
    auto red = [](Color32 c) { return c.r > 150 && c.g < 80 && c.b < 80; };
    auto green = [](Color32 c) { return c.g > 40 && c.r < 40 && c.b < 40; };
    auto white = [](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    Picture plain = Draw();
    ASSERT_GT(plain.Count(white), 100);
    EXPECT_EQ(plain.Count(red), 0);

    // A red outline rings the white faces, which stay on top of it: 0.3 of a third of the
    // 40-pixel size is 4 pixels.
    text->outlineColor = Color::red();
    text->outlineWidth = 0.3f;
    Picture outlined = Draw();
    EXPECT_GT(outlined.Count(red), plain.Count(white) / 3);
    EXPECT_GT(outlined.Count(white), plain.Count(white) * 2 / 3);
    Box faces = BoxOf(plain.Where(white)), ring = BoxOf(outlined.Where(red));
    EXPECT_NEAR(faces.left - ring.left, 4, 1.5);
    EXPECT_NEAR(ring.right - faces.right, 4, 1.5);
    EXPECT_NEAR(faces.bottom - ring.bottom, 4, 1.5);
    EXPECT_NEAR(ring.top - faces.top, 4, 1.5);

    // A green underlay falls right and down by its offset (text units: 1 pixel each here).
    text->outlineWidth = 0;
    text->underlay = true;
    text->underlayColor = Color::green();
    text->underlayOffset = {6, -6};
    Picture shadowed = Draw();
    auto shadow = shadowed.Where(green);
    ASSERT_GT(int(shadow.size()), 50);
    Box fallen = BoxOf(shadow);
    EXPECT_NEAR(fallen.right - faces.right, 6, 1.5);
    EXPECT_NEAR(faces.bottom - fallen.bottom, 6, 1.5);

    // Softness spreads it: more pixels of it, many of them only partly green.
    auto faint = [](Color32 c) { return c.g > 0 && c.g < 200 && c.r < 40; };
    int hard = shadowed.Count(faint);
    text->underlaySoftness = 0.6f;
    Picture soft = Draw();
    EXPECT_GT(soft.Count(faint), hard * 2);
    EXPECT_GT(soft.Count(green), int(shadow.size()));
}

TEST_F(TextDrawingTest, CharactersTakeTheirVertexColours) {
    text->text = "HHH HHH";
    text->ForceMeshUpdate();
    const Color32 red(255, 0, 0, 255), blue(0, 0, 255, 255);
    for (int i = 0; i < text->characterCount(); ++i)
        text->vertexColors.push_back(i < 4 ? std::array{red, red, red, red}
                                           : std::array{blue, blue, blue, blue});
    Picture p = Draw();
    auto reds = p.Where([](Color32 c) { return c.r > 150 && c.b < 60 && c.g < 60; });
    auto blues = p.Where([](Color32 c) { return c.b > 150 && c.r < 60 && c.g < 60; });
    ASSERT_GT(int(reds.size()), 100);
    ASSERT_GT(int(blues.size()), 100);
    // The first word left of the blank between them, the second right of it; none is white.
    int left = 320, right = 0;
    for (auto [x, y] : p.Where(Lit))
        left = std::min(left, x), right = std::max(right, x);
    for (auto [x, y] : reds)
        EXPECT_LT(x, (left + right) / 2);
    for (auto [x, y] : blues)
        EXPECT_GT(x, (left + right) / 2);
    EXPECT_EQ(p.Count([](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 0);

    // Colours that no longer match the characters (the text changed) give way to the text's colour.
    for (const char* changed : {"HHH HHH HHH", "HH"}) {
        text->text = changed;
        text->ForceMeshUpdate();
        EXPECT_GT(Draw().Count([](Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 50) << changed;
    }
}

// Ink split into blobs by empty columns, left to right: their centres.
std::vector<std::pair<float, float>> Blobs(const std::vector<std::pair<int, int>>& ink, int width) {
    auto columns = std::vector<std::vector<std::pair<int, int>>>(std::size_t(width));
    for (auto p : ink)
        columns[std::size_t(p.first)].push_back(p);
    std::vector<std::pair<float, float>> out;
    std::vector<std::pair<int, int>> blob;
    for (auto& column : columns) {
        if (column.empty() && !blob.empty()) {
            out.push_back(Centre(blob));
            blob.clear();
        }
        blob.insert(blob.end(), column.begin(), column.end());
    }
    if (!blob.empty()) out.push_back(Centre(blob));
    return out;
}

TEST_F(TextDrawingTest, CurvedTextsGlyphCentresFollowTheirArc) {
    text->text = "o  o  o  o  o";
    text->fontSize = 24;
    Picture straight = Draw();
    auto flat = Blobs(straight.Where(Lit), 320);
    ASSERT_EQ(flat.size(), 5u);
    float middle = flat[2].first, left = 320, right = 0;
    for (auto [x, y] : straight.Where(Lit))
        left = std::min(left, float(x)), right = std::max(right, float(x));
    const float width = right - left;
    for (auto [x, y] : flat)
        EXPECT_NEAR(y, flat[0].second, 1);

    for (float arc : {90.0f, -120.0f}) {
        SCOPED_TRACE(arc);
        auto& curve = text->object().GetComponent<TextCurve>() ? *text->object().GetComponent<TextCurve>()
                                                               : text->object().AddComponent<TextCurve>();
        curve.arcDegrees = arc;
        auto bent = Blobs(Draw().Where(Lit), 320);
        ASSERT_EQ(bent.size(), 5u);
        // Each glyph moves to where the arc of the line's length puts it: the middle one stays,
        // the ends drop (or rise for a negative arc) and draw in. (The ink's width leaves out
        // the end glyphs' side bearings, hence the margin.)
        for (std::size_t i = 0; i < 5; ++i) {
            auto place = TextCurve::Place(flat[i].first - middle, width, arc);
            EXPECT_NEAR(bent[i].first, flat[i].first + place.offset.x, 3.5f) << i;
            EXPECT_NEAR(bent[i].second, flat[i].second + place.offset.y, 3.5f) << i;
        }
        EXPECT_GT(std::abs(bent[0].second - bent[2].second), 8);
    }
}

// Glyph shapes of a text drawn alone: which pixels are lit.
std::vector<bool> Ink(const Texture& t) {
    std::vector<bool> lit;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            Color32 c = t->GetPixel(x, y);
            lit.push_back(c.r + c.g + c.b > 300);
        }
    return lit;
}

int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

TEST_F(TextDrawingTest, JapaneseAndKoreanShowTheirGlyphsNotMissingGlyphBoxes) {
    if (!std::filesystem::exists(kCjkFont)) GTEST_SKIP() << "no CJK font installed";
    text->font = "DejaVuSans";         // the first face has none of these glyphs
    text->text = "\u0378\u0378\u0378"; // unassigned: drawn as missing-glyph boxes
    auto boxes = Ink(Draw().pixels);
    const char* const texts[] = {"日本語", "ゲーム", "한국어", "자동차"};
    std::vector<std::vector<bool>> seen;
    for (const char* s : texts) {
        SCOPED_TRACE(s);
        text->text = s;
        auto ink = Ink(Draw().pixels);
        int lit = int(std::count(ink.begin(), ink.end(), true));
        EXPECT_GT(lit, 200);
        EXPECT_GT(Differing(ink, boxes), lit / 2);
        for (const auto& other : seen)
            EXPECT_GT(Differing(ink, other), lit / 2); // each text its own glyphs
        seen.push_back(ink);
    }
    // Bold (as the Japanese and Korean fonts of the language table ask) draws heavier strokes.
    text->text = "한국어";
    auto plain = Ink(Draw().pixels);
    text->bold = true;
    auto bold = Ink(Draw().pixels);
    EXPECT_GT(std::count(bold.begin(), bold.end(), true),
              std::count(plain.begin(), plain.end(), true) * 6 / 5);
    text->bold = false;

    // A mixed line takes each glyph from the first face that has it.
    text->text = "Taxi タクシー";
    auto mixed = Blobs(Draw().Where(Lit), 320);
    EXPECT_GE(mixed.size(), 6u);
}

} // namespace
