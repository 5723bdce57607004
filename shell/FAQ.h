/*
 * Declares a component that keeps its question and answer pairs as English text and shows one pair
 * through two text fields, each with its own localisation element, tag and rect. Question and
 * answer have separate handlers for their translations, while index and currentContent are shared
 * by the whole panel.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"

class LocalizationElement;

struct QuestionAndAnswer {
    std::string question; // English
    std::string answer;   // English
};

// The help panel: one localised question and answer at a time, cycled by its arrows.
class FAQ : public host::Component {
public:
    std::vector<QuestionAndAnswer> questionsAnswers; // authored
    host::Ref<host::RectTransform> viewport, content;
    host::Ref<host::RichText> questionTxt, answerTxt;
    host::Ref<host::RectTransform> answerTag, questionTag;
    host::Ref<LocalizationElement> answerLocalizationElement, questionLocalizationElement;
    // A pair held by value, so a later edit to questionsAnswers does not show here until the pair
    // is assigned again.
    QuestionAndAnswer currentContent;
    host::Ref<host::RectTransform> answerRect, questionRect;
    host::Vector2 sizeDelta;
    host::Vector3 viewportCenter;
    int index = 0;
    int length = 0;
    int shortestTextLength = 0;

    void ChangeContent(bool increment);
    void UpdateContext();

    // Length in UTF-16 code units.
    static int Utf16Length(const std::string& text);

    void OnStart() override;

private:
    void OnAnswerTranslated();
    void OnQuestionTranslated();
    void SizeAnswer();
    static void Prefix(host::RichText& t, const char* prefix);
    static void PlaceTag(host::RichText& t, host::RectTransform* tag);
    void PositionateTexts();
};
