/*
 * Tests the question panel: stepping through the pairs in a circle, the "Q : " and "A : "
 * prefixes, the height of the answer box and the place of the tag. OpenFaq replaces the shipped
 * pairs before it switches the panel on, so the panel starts with the test's texts. The tests then
 * call its methods directly and read the text fields.
 */
#include "content/localisation/LocalisationContent.h"
#include "localisation/LocalizationLoader.h"
#include "shell/FAQ.h"
#include "tests/shell/ShellFixture.h"

using namespace host;
using shelltest::ShellTest;

namespace {

class FaqTest : public ShellTest {
protected:
    FAQ& OpenFaq(std::vector<QuestionAndAnswer> pairs) {
        content::localisation::CreateLocalisation(); // kept from the splash in the app
        Step();
        OpenMenu();
        FAQ& faq = *FindComponent<FAQ>(true);
        // Set before the parent and the panel are activated, so that the first text shown already
        // comes from these pairs.
        faq.questionsAnswers = std::move(pairs);
        faq.transform().parent()->object().SetActive(true); // the settings panel holds it
        faq.object().SetActive(true);
        Step();
        return faq;
    }
    float AnswerHeight(FAQ& f) { return f.answerRect->size().y; }
};

TEST_F(FaqTest, ArrowsWrapAndPrefixesNeverDouble) {
    FAQ& faq = OpenFaq({{"One?", "Short."}, {"Two?", "A longer answer."}, {"Three?", "Short!"}});
    EXPECT_EQ(faq.questionTxt->text, "Q : One?");
    EXPECT_EQ(faq.answerTxt->text, "A : Short.");
    // The shortest answer keeps the authored height, and the longest of these three, shown later,
    // gets 1.5 times as much.
    const float authored = faq.sizeDelta.y;
    EXPECT_FLOAT_EQ(AnswerHeight(faq), authored); // as short as the shortest

    // From index 0 a step back lands on 2, the last of three pairs, and the step forward that
    // follows returns to 0.
    faq.ChangeContent(false);
    EXPECT_EQ(faq.index, 2);
    EXPECT_EQ(faq.questionTxt->text, "Q : Three?");
    faq.ChangeContent(true);
    EXPECT_EQ(faq.index, 0);
    faq.ChangeContent(true);
    EXPECT_EQ(faq.answerTxt->text, "A : A longer answer.");
    EXPECT_FLOAT_EQ(AnswerHeight(faq), authored * 1.5f);

    // Language reloads re-apply the prefixes without stacking them.
    LocalizationLoader::UpdateLocalization();
    LocalizationLoader::UpdateLocalization();
    faq.UpdateContext();
    EXPECT_EQ(faq.questionTxt->text, "Q : Two?");
    EXPECT_EQ(faq.answerTxt->text, "A : A longer answer.");

    // The tag sits on the first character.
    auto& first = faq.questionTxt->characters().at(0);
    Vector3 mid = faq.questionTxt->transform().TransformPoint(
        {(first.topRight.x + first.bottomLeft.x) / 2, (first.topRight.y + first.bottomLeft.y) / 2, 0});
    EXPECT_NEAR(faq.questionTag->transform().position().x, mid.x, 0.5f);
    EXPECT_NEAR(faq.questionTag->transform().position().y, mid.y, 0.5f);
}

TEST_F(FaqTest, OnePairOnlyLogsAndNoPairsDoNotBreakThePanel) {
    FAQ& faq = OpenFaq({{"Only?", "Yes."}});
    faq.ChangeContent(true);
    // With one pair a step wraps onto itself, so the index stays 0.
    EXPECT_EQ(faq.index, 0);
    EXPECT_TRUE(Logged("Only? currentContent 0"));

    SceneObject& copy = Instantiate(faq.object(), faq.transform().parent());
    // Switched off while its pairs are cleared, so it is activated again with an empty list. Both
    // calls below must then cope with having no pair to index.
    copy.SetActive(false);
    FAQ& empty = *copy.GetComponent<FAQ>();
    empty.questionsAnswers.clear();
    copy.SetActive(true);
    Step();
    empty.ChangeContent(true);
    empty.UpdateContext();
    EXPECT_TRUE(Logged("FAQ: no questions"));
}

} // namespace
