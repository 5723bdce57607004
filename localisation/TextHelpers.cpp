/*
 * Measures laid-out rich texts and uses the result to place objects, bend arcs and colour words.
 * Character and word positions exist only after a layout, so the components force one before they
 * measure. The two arc-fitting components measure at their first late frame, and after a language
 * change they measure again with a short delay. Both work by proportion: the arc grows with the
 * summed glyph widths. The small components at the end each apply one setting to a text or its
 * object.
 */
#include "localisation/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "localisation/LocalizationLoader.h"
#include "localisation/LocalizationManager.h"
#include "localisation/TextMaterial.h"
#include "localisation/TextUtil.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Ui.h"

using host::RichText;
using host::Vector2;
using host::Vector3;

namespace {

// A text on a canvas is laid out in canvas units; on a scene object in `worldScale` units.
Vector2 ToWorld(const RichText& t, Vector2 local) {
    float scale = t.object().GetComponentInParent<host::Canvas>() ? 1.0f : t.worldScale;
    Vector3 w = t.transform().TransformPoint({local.x * scale, local.y * scale, 0});
    return {w.x, w.y};
}

// The renderer lays a text out again whenever it has changed since its last layout.
void LayOut(RichText& t, std::string& laidOut) {
    // A non-empty text without characters has not been laid out yet, so an unchanged string alone
    // is no reason to skip.
    if (t.text == laidOut && (t.characterCount() > 0 || t.text.empty())) return;
    t.ForceMeshUpdate();
    laidOut = t.text;
}

std::string Number(float v) {
    char buf[32];
    // Drops trailing zeros: 25 prints as "25".
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

host::Color32 ToBytes(const host::Color& c) {
    // Clamped first, since a value outside 0 to 1 would not fit a byte; 0.5 gives 127.5 and rounds
    // to 128.
    auto byte = [](float v) { return std::uint8_t(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace

// --- TextFinder ------------------------------------------------------------------------------

CharacterBounds TextFinder::getTextInfo(const RichText& text, int index) {
    const auto& chars = text.characters();
    // An index outside the layout yields default bounds instead of reading past the array.
    if (index < 0 || index >= int(chars.size())) return {};
    CharacterBounds b;
    b.bottomLeft = ToWorld(text, chars[std::size_t(index)].bottomLeft);
    b.topRight = ToWorld(text, chars[std::size_t(index)].topRight);
    b.center = (b.bottomLeft + b.topRight) * 0.5f;
    return b;
}

// Counts blank-separated parts and compares them whole: in "Get Cars now" the word "Cars" has
// index 1, while "Cars!" would not match. Two blanks in a row produce an empty part that counts
// too. Returns -1 when nothing matches.
int TextFinder::getWordIndexInString(const std::string& text, const std::string& word) {
    int position = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t blank = text.find(' ', start);
        std::string part = text.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        if (part == word) return position;
        if (blank == std::string::npos) return -1;
        start = blank + 1;
        ++position;
    }
}

Vector2 TextFinder::getWordMiddlePoint(const RichText& text, const std::string& word, float& distance) {
    // When the word is not found, distance keeps the caller's value, so callers should initialise
    // it.
    int i = getWordIndexInString(text.text, word);
    // Blank-separated words and the renderer's words differ around punctuation and tags.
    if (i < 0 || i >= int(text.words().size())) return {0, 0};
    const auto& w = text.words()[std::size_t(i)];
    CharacterBounds b1 = getTextInfo(text, w.firstCharacterIndex);
    CharacterBounds b2 = getTextInfo(text, w.lastCharacterIndex);
    distance = std::fabs(b1.bottomLeft.x - b2.topRight.x);
    // Halfway between the centres of the first and last character: centres at x 2 and 6 give 4.
    return (b1.center + b2.center) * 0.5f;
}

float TextFinder::GlyphWidths(const RichText& text) {
    // Gaps between characters are not counted, and the widths are in the text's own units, not
    // world units.
    float sum = 0;
    for (const auto& c : text.characters())
        sum += c.bottomRight.x - c.bottomLeft.x;
    return sum;
}

// --- ConnectToText ---------------------------------------------------------------------------

void ConnectToText::OnStart() {
    Place();
}

void ConnectToText::OnLateFrame() {
    if (updated) return;
    // The placing in OnStart may have used an old layout, so it is repeated once after a forced
    // one.
    if (auto* t = tmp_text.get()) t->ForceMeshUpdate();
    Place();
    updated = true;
}

void ConnectToText::Place() {
    RichText* t = tmp_text.get();
    host::Transform* target = connectObject.get();
    if (!t || !target) return;
    float distance = 0;
    // The word is fixed and not translated; if the text lacks it, the target moves to the origin.
    Vector2 p = TextFinder::getWordMiddlePoint(*t, "Cars", distance);
    target->SetPosition({p.x, p.y, 0});
}

// --- ConnectedText ---------------------------------------------------------------------------

void ConnectedText::OnStart() {
    text = GetComponent<RichText>();
    if (auto* t = text.get()) LayOut(*t, laidOut_);
}

void ConnectedText::OnPhysicsStep() {
    RichText* t = text.get();
    host::RectTransform* rt = rectTransform.get();
    if (!t || !rt) return;
    // Cheap on most steps, as it lays out only after the text has changed.
    LayOut(*t, laidOut_);
    int count = t->characterCount();
    if (index < 0 || count < index + 1) return;
    // Index 0 is the last character: with 5 characters, index 1 picks element 3. The check above
    // keeps the result within the array.
    const auto& c = t->characters()[std::size_t(count - 1 - index)];
    // The character's centre plus the margin, shifted right by 65 percent of the rectangle's own
    // width: a width of 100 adds 65.
    Vector2 p = c.bottomLeft + (c.topRight - c.bottomLeft) * 0.5f + Vector2{margine.x, margine.y} +
                Vector2{0.65f * rt->size().x, 0};
    rt->SetAnchoredPosition(p);
}

// --- CircledTextResponsivity ----------------------------------------------------------------

void CircledTextResponsivity::OnCreate() {
    if (!curved) curved = GetComponent<CurvedText>();
    text = GetComponent<RichText>();
    ScheduleRefresh();
    subscription_ = LocalizationLoader::localizationUpdate().Add(*this, [this] { ScheduleRefresh(); });
}

void CircledTextResponsivity::OnDestroy() {
    if (subscription_) LocalizationLoader::localizationUpdate().Remove(subscription_);
    subscription_ = 0;
}

void CircledTextResponsivity::ScheduleRefresh() {
    // The delay lets other handlers of the same event set their translated text first, so Refresh
    // measures the new one.
    Invoke("Refresh", 0.1f, [this] { Refresh(); });
}

void CircledTextResponsivity::OnLateFrame() {
    RichText* t = text.get();
    // Happens once; until then Refresh does nothing, because hasLayout is its condition.
    if (hasLayout || !t) return;
    t->ForceMeshUpdate();
    hasLayout = true;
    size = TextFinder::GlyphWidths(*t);
    host::Log::Info(Number(characterBoundsSize) + " VK " + Number(size));
    if (auto* c = curved.get(); c && characterBoundsSize != 0)
        c->arcDegrees = size * arcDegrees / characterBoundsSize;
}

void CircledTextResponsivity::Refresh() {
    RichText* t = text.get();
    CurvedText* c = curved.get();
    if (!hasLayout || !t || !c) return;
    // A zero radius or bounds size would put an infinite arc on the text.
    if (c->radius == 0 || characterBoundsSize == 0) {
        host::Log::Warning("curved text \"" + object().name + "\" has no radius: arc left as it is");
        return;
    }
    t->ForceMeshUpdate();
    size = TextFinder::GlyphWidths(*t);
    // The same proportion, corrected for the radius: 38.9 leaves it unchanged, and half that
    // radius doubles the arc.
    c->arcDegrees = size * arcDegrees / characterBoundsSize * (38.9f / c->radius);
    c->Rebuild();
}

// --- ColorizeTextWord -----------------------------------------------------------------------

std::string ColorizeTextWord::ToLower(const std::string& name) {
    return TextUtil::ToLower(name);
}

void ColorizeTextWord::OnStart() {
    if (circled && !curved) curved = GetComponent<CurvedText>();
    text = GetComponent<RichText>();
    // Must precede Colorize, which reads isFrench and translatedNames.
    OnLanguage();
    subscription_ = LocalizationLoader::localizationUpdate().Add(*this, [this] { OnLanguage(); });
    Colorize();
}

void ColorizeTextWord::OnDestroy() {
    if (subscription_) LocalizationLoader::localizationUpdate().Remove(subscription_);
    subscription_ = 0;
}

void ColorizeTextWord::OnLanguage() {
    isFrench = host::settings().GetString("AppLanguage") == "fre";
    // Filled at the first switch to French and kept. The entries stay in the order of names,
    // because their index also selects the colour.
    if (isFrench && translatedNames.empty()) {
        for (const auto& name : names) {
            std::string translated;
            LocalizationLoader::GetAmp(name, translated);
            translatedNames.push_back(ToLower(translated));
        }
    }
    if (circled) Invoke("Refresh", 0.1f, [this] { Refresh(); });
}

void ColorizeTextWord::Refresh() {
    RichText* t = text.get();
    CurvedText* c = curved.get();
    // The first Colorize sets hasLayout; characterBoundsSize is the divisor below, so zero must be
    // turned away.
    if (!hasLayout || !t || !c || characterBoundsSize == 0) return;
    size = TextFinder::GlyphWidths(*t);
    c->arcDegrees = size * arcDegrees / characterBoundsSize;
    c->Rebuild();
}

void ColorizeTextWord::OnLateFrame() {
    Colorize();
}

void ColorizeTextWord::Colorize() {
    host::Log::Debug("cOLIRIZE");
    RichText* t = text.get();
    if (!t) return;
    // Brings characters and words up to date with the current text, since the indices below refer
    // to this layout.
    t->ForceMeshUpdate();
    if (!hasLayout) {
        hasLayout = true;
        // Only the first layout sets the arc here; later changes go through Refresh.
        if (CurvedText* c = curved.get(); circled && c && characterBoundsSize != 0) {
            size = TextFinder::GlyphWidths(*t);
            c->arcDegrees = size * arcDegrees / characterBoundsSize;
        }
    }
    // Without colours there is nothing to paint with.
    if (colors.empty()) return;
    const auto& chars = t->characters();
    // Characters outside all words, such as blanks, keep the text's own colour.
    vertexColors.assign(chars.size(),
                        {ToBytes(t->color), ToBytes(t->color), ToBytes(t->color), ToBytes(t->color)});
    const auto& words = t->words();
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Words beyond the list take the last colour: with 3 colours, the sixth word gets the
        // third.
        host::Color colour = colors[std::min(i, colors.size() - 1)];
        if (isFrench) {
            std::u32string cps;
            for (int k = words[i].firstCharacterIndex; k <= words[i].lastCharacterIndex; ++k)
                cps.push_back(chars[std::size_t(k)].character);
            std::string word = ToLower(TextUtil::EncodeUtf8(cps));
            // In French the colour follows the matching name, not the word's position. With the
            // names "voiture rouge" and "camion", the word "camion" gets the second colour
            // wherever it stands. A word that is part of several names takes the first, and one
            // without a match takes the first colour.
            colour = colors[0];
            for (std::size_t k = 0; k < translatedNames.size(); ++k)
                if (translatedNames[k].find(word) != std::string::npos) {
                    colour = colors[std::min(k, colors.size() - 1)];
                    break;
                }
        }
        host::Color32 b = ToBytes(colour);
        for (int k = words[i].firstCharacterIndex; k <= words[i].lastCharacterIndex; ++k)
            vertexColors[std::size_t(k)] = {b, b, b, b};
    }
    t->vertexColors = vertexColors;
}

void ColorizeTextWord::SetColorAlpha(float a) {
    for (auto& c : colors)
        c.a = a;
    // Before the first layout there is nothing to repaint; the first Colorize will pick up the new
    // alpha.
    if (hasLayout) Colorize();
}

// --- small ones -----------------------------------------------------------------------------

void OnlyForEnglish::OnStart() {
    // Lower-cased so that a stored "Eng" counts as English too.
    std::string code = TextUtil::ToLower(LocalizationManager::GetLeng());
    host::Log::Info(code + " ,, ");
    if (code != "eng") object().SetActive(false);
}

void TextBorder::OnStart() {
    if (!text) text = GetComponent<RichText>();
    if (auto* t = text.get()) {
        // Taken from the text's object, which need not be this component's own when text was
        // assigned beforehand.
        TextMaterial& m = TextMaterial::Of(t->object());
        m.fontMaterial.outlineColor = color;
        m.Apply();
    }
}

void Text3dSort::OnFrame() {
    // The look-up repeats each frame until a text is found; the order is then written every frame,
    // so changes to sort take effect at once.
    if (!meshRenderer) meshRenderer = GetComponent<RichText>();
    if (auto* r = meshRenderer.get()) r->sortingOrder = sort;
}
