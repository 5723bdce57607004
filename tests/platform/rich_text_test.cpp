/*
 * Checks text layout, the fitting of the font size to a box, and UTF-8 decoding.
 */
#include "platform/text/RichText.h"
#include "tests/support/HostFixture.h"

using namespace host;

namespace {

using RichTextTest = vroomtest::HostTest;

TEST_F(RichTextTest, LayoutGivesCharactersWordsAndAutoSize) {
    auto& t = SceneObject::Create("label").AddComponent<RichText>();
    t.text = "Ice cream\nvan";
    t.fontSize = 10;
    t.ForceMeshUpdate();
    // The line break is not counted: 3 + 1 + 5 + 3 = 12, which makes index 9 the "v" of the second
    // line.
    EXPECT_EQ(t.characterCount(), 12);
    ASSERT_EQ(t.words().size(), 3u);
    EXPECT_EQ(t.words()[1].firstCharacterIndex, 4);
    EXPECT_EQ(t.words()[1].lastCharacterIndex, 8);
    EXPECT_FLOAT_EQ(t.characters()[9].bottomLeft.y, -10); // second line
    // One character advances by 0.6 of the font size, 6 at size 10.
    EXPECT_FLOAT_EQ(t.characters()[1].bottomLeft.x, 6);

    t.enableAutoSizing = true;
    t.rectSize = {60, 100};
    t.fontSizeMin = 5;
    t.fontSizeMax = 50;
    t.ForceMeshUpdate();
    EXPECT_FLOAT_EQ(t.fontSizeUsed(), 60 / (0.6f * 9)); // the widest line fits
}

TEST_F(RichTextTest, Utf8IsDecodedAndBadBytesReplaced) {
    EXPECT_EQ(DecodeUtf8("Привет").size(), 6u);
    // The literal is split because "b" would otherwise be read as a further hex digit.
    EXPECT_EQ(DecodeUtf8("a\xff"
                         "b"),
              (std::u32string{U'a', U'\uFFFD', U'b'}));
    // A sequence cut short gives one replacement for each of its two bytes.
    EXPECT_EQ(DecodeUtf8("\xe4\xb8"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
}

} // namespace
