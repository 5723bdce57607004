/*
 * Takes an English source text, translates it and puts the result on the object's rich text with
 * the language's font and style. The source is captured at creation. The first enabling applies it
 * and subscribes to language changes, and every later change runs the same SetLocalization.
 * Nothing is applied while there is no LocalizationManager. Underlay and outline come last, both
 * through the object's one TextMaterial. The wrapper at the end forwards to a rich text and falls
 * back to neutral values when the object has none.
 */
#include "localisation/LocalizationElement.h"

#include <cmath>

#include "localisation/AutioSizing.h"
#include "localisation/LocalizationLoader.h"
#include "localisation/LocalizationManager.h"
#include "localisation/TextUtil.h"
#include "platform/core/Host.h"

using host::RichText;

// An authored textInEnglish survives when placeHolder is set, because only an empty one is filled
// from text; the ReadSource branch overwrites it for translated elements.
void LocalizationElement::OnCreate() {
    richText = GetComponent<RichText>();
    if (!placeHolder.empty())
        text = placeHolder;
    else
        ReadSource();
    if (textInEnglish.empty()) textInEnglish = text;
}

void LocalizationElement::ReadSource() {
    // Untranslated elements keep both strings as authored; an empty textInEnglish later tells
    // SetLocalization to leave the shown text alone.
    if (!hasTranslate) return;
    if (auto* t = richText.get()) text = t->text;
    // Copied before the line breaks are stripped, so the source keeps them and only text loses
    // them.
    textInEnglish = text;
    if (!text.empty()) {
        TextUtil::ReplaceAll(text, "\n", "");
        TextUtil::ReplaceAll(text, "/r", "");
    }
}

void LocalizationElement::OnEnable() {
    // Runs on the first enabling only; after that the subscription keeps the text current, so
    // enabling again need not translate.
    if (!updated) {
        Loc();
        updated = true;
    }
    autoSizingElement = GetComponent<AutoSizingElement>();
}

void LocalizationElement::OnDestroy() {
    // Token 0 means not subscribed. Clearing the flag as well lets a later Subscribe add a handler
    // again.
    if (subscription_) LocalizationLoader::localizationUpdate().Remove(subscription_);
    subscription_ = 0;
    alreadySetted = false;
}

void LocalizationElement::Subscribe() {
    // Both Loc overloads end here, so repeated calls must not add a second handler.
    if (alreadySetted) return;
    // Owned by this component: the handler drops itself once the element is gone.
    subscription_ = LocalizationLoader::localizationUpdate().Add(*this, [this] { SetLocalization(); });
    alreadySetted = true;
}

void LocalizationElement::Loc() {
    SetLocalization();
    Subscribe();
}

void LocalizationElement::Loc(const std::string& _text, bool) {
    if (!richText) richText = GetComponent<RichText>();
    if (text.empty()) {
        if (!placeHolder.empty()) {
            text = placeHolder;
            textInEnglish = placeHolder;
        } else
            ReadSource();
    } else if (!_text.empty()) {
        text = _text;
        textInEnglish = _text;
    }
    SetLocalization();
    Subscribe();
}

// Whatever is shown now becomes the new source, so callers must have put English there first.
void LocalizationElement::UpdateLocalication() {
    if (auto* t = richText.get()) {
        text = t->text;
        textInEnglish = t->text;
    }
    SetLocalization();
}

void LocalizationElement::SetLocalization() {
    LocalizationManager* manager = LocalizationManager::localizationManager().get();
    if (!manager) return;
    // Starts as the source, so an element without translation shows it unchanged; GetAmp also
    // falls back to it when the table has no entry.
    std::string s = textInEnglish;
    if (hasTranslate) LocalizationLoader::GetAmp(textInEnglish, s);
    // Added after the look-up, so the tag never becomes part of the key.
    if (setTag) s += "  <sprite=0>";
    // An untranslated element without a source would wipe the authored text.
    const bool keepText = !hasTranslate && textInEnglish.empty();
    if (RichText* t = richText.get(); t && !keepText) {
        const LangFont font = manager->GetFont();
        if (firstLetterUpeercase) s = TextUtil::UpperFirstLetter(s);
        t->text = s;
        if (!font.fontAsset.empty()) t->font = font.fontAsset;
        if (!AutioSizing::autioSizing()) {
            t->enableAutoSizing = true;
            t->fontSizeMin = 2;
            // The upper limit follows the size at this moment: a size of 20 gives a range from 2
            // to 26.
            t->fontSizeMax = 1.3f * t->fontSize;
        }
        if (font.bold) t->bold = true;
        t->ForceMeshUpdate();
        if (notHave) t->color = host::Color::red();
    }
    // Handlers of the event see the new text but an empty changedMaterial, as the material passes
    // run after it. The event is raised even when no text was set.
    changedMaterial.reset();
    onLocalizationUpdated.Raise();
    if (richText) {
        ApplyUnderlay();
        ApplyOutline();
    }
}

void LocalizationElement::ApplyUnderlay() {
    TextMaterial& m = TextMaterial::Of(object());
    // Edits go to a copy and take effect through SetMaterial.
    changedMaterial = m.fontMaterial;
    if (enableUnderlay) {
        changedMaterial->floats["_VertexOffsetXPersonal"] = 4;
        changedMaterial->floats["_VertexOffsetYPersonal"] = 4;
        changedMaterial->floats["_UnderlayDilate"] = 1;
        changedMaterial->colors["_mUnderlayColor"] = overlayColor;
        changedMaterial->EnableKeyword("UNDERLAY_ON");
        m.SetMaterial(*changedMaterial);
        m.SetVerticesDirty();
    } else {
        m.overlay = false;
        changedMaterial->DisableKeyword("UNDERLAY_ON");
        m.SetMaterial(*changedMaterial);
    }
}

void LocalizationElement::ApplyOutline() {
    TextMaterial& m = TextMaterial::Of(object());
    // Takes a new copy from the TextMaterial, which replaces the one ApplyUnderlay left in
    // changedMaterial.
    changedMaterial = m.fontMaterial;
    if (otline) {
        changedMaterial->outlineColor = changeOutlineColor ? outlineColor : defoultColor;
        changedMaterial->outlineWidth = 0.1f;
    } else {
        changedMaterial->outlineColor = host::Color::white();
        changedMaterial->outlineWidth = 0;
    }
    m.SetMaterial(*changedMaterial);
    m.SetVerticesDirty();
    if (auto* t = richText.get()) t->ForceMeshUpdate();
}

// --- SimpleUIText --------------------------------------------------------------------------

SimpleUIText::SimpleUIText(host::SceneObject& uiTextObject)
    : gameObject(uiTextObject), uiText(uiTextObject.GetComponent<RichText>()) {}

std::string SimpleUIText::text() const {
    return uiText ? uiText->text : "";
}
void SimpleUIText::text(const std::string& value) {
    if (uiText) uiText->text = value;
}
bool SimpleUIText::enableAutoSizing() const {
    return uiText && uiText->enableAutoSizing;
}
void SimpleUIText::enableAutoSizing(bool on) {
    if (uiText) uiText->enableAutoSizing = on;
}
float SimpleUIText::fontSize() const {
    // Drops the fraction, unlike the setter: a size of 17.9 reads as 17.
    return uiText ? float(int(uiText->fontSize)) : 0;
}
void SimpleUIText::fontSize(float value) {
    if (uiText) uiText->fontSize = std::nearbyint(value); // the default rounding: halves to even
}
void SimpleUIText::ForceMeshUpdate(bool, bool) {
    if (uiText) uiText->ForceMeshUpdate();
}
