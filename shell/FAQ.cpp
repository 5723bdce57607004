/*
 * Shows one question and answer pair, marks the texts with "Q : " and "A : ", and centres them
 * together in the viewport. ChangeContent moves the index and UpdateContext hands the new texts to
 * the localization elements. Their update events lead to OnAnswerTranslated and
 * OnQuestionTranslated, which finish the layout. The layout reads character boxes, so the text
 * mesh must be current before tags and texts are placed.
 */
#include "shell/FAQ.h"

#include <algorithm>
#include <sstream>

#include "localisation/AutioSizing.h"
#include "localisation/LocalizationElement.h"
#include "localisation/LocalizationManager.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/ui/Ui.h"

using namespace host;

namespace {
Vector3 ToWorld(const RichText& t, Vector2 local) {
    // Character boxes are in the text's local units, which need worldScale when no canvas is above
    // the text.
    float scale = t.object().GetComponentInParent<Canvas>() ? 1.0f : t.worldScale;
    return t.transform().TransformPoint({local.x * scale, local.y * scale, 0});
}
RectTransform* RectOf(const Ref<RectTransform>& r, const Ref<RichText>& t) {
    if (auto* p = r.get()) return p;
    return t ? t->GetComponent<RectTransform>() : nullptr;
}
} // namespace

// Code points above 0xFFFF count as two, the rest as one, so a letter followed by an emoji such as
// U+1F600 gives 3.
int FAQ::Utf16Length(const std::string& text) {
    int n = 0;
    for (char32_t c : DecodeUtf8(text))
        n += c > 0xFFFF ? 2 : 1;
    return n;
}

void FAQ::OnStart() {
    if (!answerRect && answerTxt) answerRect = answerTxt->GetComponent<RectTransform>();
    if (!questionRect && questionTxt) questionRect = questionTxt->GetComponent<RectTransform>();
    length = int(questionsAnswers.size());
    if (length == 0) {
        // Nothing to show: the panel stays as authored.
        Log::Warning("FAQ: no questions");
        return;
    }
    // An authored index outside the list is pulled to its nearest end.
    index = std::clamp(index, 0, length - 1);
    currentContent = questionsAnswers[index];
    // The authored size is the base for every later resize, so growth does not add up from answer
    // to answer.
    if (auto* r = answerRect.get()) sizeDelta = r->sizeDelta;
    shortestTextLength = Utf16Length(questionsAnswers[0].answer);
    for (auto& qa : questionsAnswers)
        shortestTextLength = std::min(shortestTextLength, Utf16Length(qa.answer));
    Ref<FAQ> self(*this);
    // Subscribed before the first Loc calls below, so that an update they cause is not missed.
    if (auto* a = answerLocalizationElement.get())
        a->onLocalizationUpdated.Add(*this, [self] {
            if (auto* s = self.get()) s->OnAnswerTranslated();
        });
    if (auto* q = questionLocalizationElement.get())
        q->onLocalizationUpdated.Add(*this, [self] {
            if (auto* s = self.get()) s->OnQuestionTranslated();
        });
    if (auto* a = answerLocalizationElement.get()) {
        if (auto* t = answerTxt.get()) t->SetText(currentContent.answer);
        a->Loc(currentContent.answer, false);
    }
    if (auto* q = questionLocalizationElement.get()) {
        if (auto* t = questionTxt.get()) t->SetText(currentContent.question);
        q->Loc(currentContent.question, false);
    }
}

// Any text longer than the shortest authored answer gets one and a half times the height, 300
// instead of 200. Call it before Prefix: the four added characters would make even the shortest
// answer count as longer.
void FAQ::SizeAnswer() {
    auto* r = answerRect.get();
    auto* t = answerTxt.get();
    if (!r || !t) return;
    bool longer = Utf16Length(t->text) > shortestTextLength;
    r->SetSize(longer ? Vector2{sizeDelta.x, sizeDelta.y * 1.5f} : sizeDelta);
}

void FAQ::Prefix(RichText& t, const char* prefix) {
    // Looks at the start of the text alone, so a second call does not add the prefix twice.
    if (t.text.rfind(prefix, 0) != 0) t.SetText(prefix + t.text);
    // Rebuilds the character boxes at once for PlaceTag and PositionateTexts, which read them
    // next.
    t.ForceMeshUpdate();
}

// Centres the tag on the text's first character, which after Prefix is the "A" or "Q".
void FAQ::PlaceTag(RichText& t, RectTransform* tag) {
    if (!tag || t.characterCount() == 0) return;
    auto& c = t.characters()[0];
    Vector3 a = ToWorld(t, c.topRight), b = ToWorld(t, c.bottomLeft);
    tag->transform().SetPosition((a + b) * 0.5f);
}

void FAQ::OnAnswerTranslated() {
    auto* t = answerTxt.get();
    if (!t) return;
    SizeAnswer();
    Prefix(*t, "A : ");
    // The answer moves first, so its tag is placed on the final position.
    PositionateTexts();
    PlaceTag(*t, answerTag.get());
}

void FAQ::OnQuestionTranslated() {
    auto* t = questionTxt.get();
    if (!t) return;
    Prefix(*t, "Q : ");
    PlaceTag(*t, questionTag.get());
    PositionateTexts();
}

// Treats both texts as one block, from the top of the question's first character to the bottom of
// the answer's last. With top 6, bottom 0 and centre 5, both move up by 2, which keeps the gap
// between them. Until both have characters nothing moves.
void FAQ::PositionateTexts() {
    auto* q = questionTxt.get();
    auto* a = answerTxt.get();
    auto* view = viewport.get();
    if (!q || !a || !view || q->characterCount() == 0 || a->characterCount() == 0) return;
    Vector3 corners[4];
    view->GetWorldCorners(corners);
    viewportCenter = (corners[0] + corners[2]) * 0.5f;
    float top = ToWorld(*q, q->characters().front().topLeft).y;
    float bottom = ToWorld(*a, a->characters().back().bottomRight).y;
    float up = viewportCenter.y - (top + bottom) / 2;
    for (auto* r : {RectOf(questionRect, questionTxt), RectOf(answerRect, answerTxt)}) {
        if (!r) continue;
        Vector3 p = r->transform().position();
        r->transform().SetPosition({p.x, p.y + up, p.z});
    }
}

void FAQ::UpdateContext() {
    if (index < 0 || index >= int(questionsAnswers.size())) return;
    currentContent = questionsAnswers[index];
    auto* q = questionTxt.get();
    auto* a = answerTxt.get();
    // English is laid out here directly from the authored texts. Other languages rely on the
    // update events subscribed in OnStart.
    if (LocalizationManager::GetLeng() == "eng") {
        if (q) q->SetText(currentContent.question);
        if (a) a->SetText(currentContent.answer);
        SizeAnswer();
        if (auto* e = answerLocalizationElement.get()) e->Loc(currentContent.answer, false);
        if (auto* e = questionLocalizationElement.get()) e->Loc(currentContent.question, false);
        if (a) {
            Prefix(*a, "A : ");
            PlaceTag(*a, answerTag.get());
        }
        if (q) {
            Prefix(*q, "Q : ");
            PlaceTag(*q, questionTag.get());
        }
        PositionateTexts();
        return;
    }
    if (auto* e = answerLocalizationElement.get()) e->Loc(currentContent.answer, false);
    if (auto* e = questionLocalizationElement.get()) e->Loc(currentContent.question, false);
}

void FAQ::ChangeContent(bool increment) {
    std::ostringstream line;
    line << currentContent.question << " currentContent " << index;
    Log::Info(line.str());
    if (length < 2) return;
    // Wraps both ways. Adding length - 1 rather than subtracting 1 keeps the value from going
    // negative: with 5 entries, back from 0 gives 4.
    index = increment ? (index + 1) % length : (index + length - 1) % length;
    UpdateContext();
}
