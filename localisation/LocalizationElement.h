#pragma once
#include <optional>
#include <string>

#include "localisation/TextMaterial.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/text/RichText.h"

class AutoSizingElement;

// Shows the text on its object in the current language: remembers the English source, sets
// the translation with the language's font and style, and re-applies itself whenever the
// language changes. The host has one text kind, the rich text, which stands for 3D, UI and
// rich texts alike.
class LocalizationElement : public host::Component {
public:
    std::string text;          // the current text, line breaks removed
    std::string textInEnglish; // the English source that is translated
    std::string placeHolder;   // authored: when set, the English source

    host::Ref<host::RichText> richText;
    bool wrapping = true;
    bool updated = false;
    bool changeOutlineColor = false;
    host::Color outlineColor;
    bool otline = true;
    bool firstLetterUpeercase = false;
    bool notHave = false; // show the text red
    bool setTag = false;  // append the tag icon
    bool hasTranslate = true;
    bool enableUnderlay = false;
    host::Color overlayColor;
    bool IgnoreCharacterCountForAutoSizing = false;
    host::Ref<AutoSizingElement> autoSizingElement;
    bool alreadySetted = false; // subscribed to language changes

    host::Event<> onLocalizationUpdated;
    host::Event<> onAutosizeEnded; // never raised
    std::optional<FontMaterial> changedMaterial;
    host::Color defoultColor = host::Color::FromBytes(5, 10, 41, 255);

    void Loc();
    void Loc(const std::string& _text, bool _autoSize);
    void UpdateLocalication();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ReadSource();
    void SetLocalization();
    void Subscribe();
    void ApplyUnderlay();
    void ApplyOutline();
    host::Event<>::Token subscription_ = 0;
};

// Drives a plain UI text through the rich-text interface.
class SimpleUIText {
public:
    explicit SimpleUIText(host::SceneObject& uiTextObject);

    std::string text() const;
    void text(const std::string& value);
    bool enableAutoSizing() const;
    void enableAutoSizing(bool on);
    float fontSize() const;     // the whole size
    void fontSize(float value); // rounded to the nearest whole size, halves to even
    void ForceMeshUpdate(bool ignoreActiveState = false, bool forceTextReparsing = false);

    host::Ref<host::SceneObject> gameObject;
    host::Ref<host::RichText> uiText;
};
