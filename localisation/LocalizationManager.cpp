/*
 * Decides which language is current and which font goes with it. The first query stores a code in
 * the settings, and later queries read it back, so a query can also write. The first instance
 * registers itself as the shared one and survives scene changes, while later ones remove their
 * objects.
 */
#include "localisation/LocalizationManager.h"

#include <algorithm>

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/services/System.h"
#include "platform/storage/Settings.h"

namespace {
// Lives as long as the host: a new run starts clean.
struct LocalizationManagerState {
    host::Ref<LocalizationManager> localizationManager;
};
} // namespace

host::Ref<LocalizationManager>& LocalizationManager::localizationManager() {
    return host::Host::Current().State<LocalizationManagerState>().localizationManager;
}

namespace {
constexpr const char* kLanguageKey = "AppLanguage";
}

const std::vector<std::string>& LocalizationManager::Codes() {
    static const std::vector<std::string> codes = {"eng", "dut", "fre", "ger", "ital",
                                                   "jap", "kor", "rus", "spa", "tur"};
    return codes;
}

std::string LocalizationManager::GetLeng() {
    auto& s = host::settings();
    // The system language counts only while nothing is stored; changing it later has no effect
    // here.
    if (!s.HasKey(kLanguageKey)) {
        // The system module reports one of the app's codes, or nothing for other languages.
        std::string system = host::System::Get().systemLanguage;
        const auto& codes = Codes();
        // An unsupported or empty system language ends as "eng".
        std::string chosen = std::find(codes.begin(), codes.end(), system) != codes.end() ? system : "eng";
        s.SetString(kLanguageKey, chosen);
        host::Log::Info("language chosen from the system: " + chosen);
    }
    return s.GetString(kLanguageKey, "eng");
}

LangFont LocalizationManager::GetFont() const {
    const std::string code = GetLeng();
    // The first row with the code wins if there are several.
    for (const auto& row : langFonts)
        if (row.langName == code) return row;
    return defoultLangFont;
}

void LocalizationManager::OnCreate() {
    if (localizationManager() && localizationManager().get() != this) {
        host::Destroy(object());
        return;
    }
    localizationManager() = this;
    object().KeepAcrossScenes();
    // Called for its side effect: the language is stored from the start.
    GetLeng();
}
