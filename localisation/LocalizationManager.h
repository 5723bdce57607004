#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

struct LangFont {
    std::string langName;  // a language code
    std::string font;      // for UI and 3D texts
    std::string fontAsset; // for rich texts
    bool bold = false;     // rich texts of this language are shown bold
};

// Keeps the current language: the stored "AppLanguage", chosen from the system language on
// the very first query. App-wide; kept across scene changes.
class LocalizationManager : public host::Component {
public:
    static host::Ref<LocalizationManager>& localizationManager();

    std::vector<LangFont> langFonts; // authored
    LangFont defoultLangFont;        // authored: for codes without a row

    static std::string GetLeng();
    // The app's language codes; "eng" first.
    static const std::vector<std::string>& Codes();
    LangFont GetFont() const;

    void OnCreate() override;
};
