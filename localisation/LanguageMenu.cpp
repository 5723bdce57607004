/*
 * Ties each language button to the language at the same index, stores the choice and has the texts
 * reloaded and resized. The button of the current language shows its deactive sprite, and
 * oldButton remembers it so that the next choice can restore it.
 */
#include "localisation/LanguageMenu.h"

#include "kit/animation/AnimationController.h"
#include "localisation/AutioSizing.h"
#include "localisation/LocalizationLoader.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/storage/Settings.h"

namespace {
constexpr const char* kLanguageKey = "AppLanguage";

// Null for a missing button as well as for one without a look, so callers test once.
LanguagesButton* LookOf(host::Button* b) {
    return b ? b->GetComponent<LanguagesButton>() : nullptr;
}
} // namespace

void LanguageMenu::OnStart() {
    langArray = LocalizationLoader::LocalizationNameSave();
    auto& s = host::settings();
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        host::Button* button = buttons[k].get();
        if (!button) continue;
        if (k >= langArray.size()) {
            // A button without a language would choose nothing sensible.
            host::Log::Warning("language button " + std::to_string(k) + " has no language: hidden");
            button->object().SetActive(false);
            continue;
        }
        // Without a stored language no button is marked.
        if (s.HasKey(kLanguageKey) && s.GetString(kLanguageKey) == langArray[k]) {
            oldButton = buttons[k];
            if (auto* look = LookOf(button)) look->SetDeactive();
        }
        button->object().name = langArray[k];
        button->onClick.Add(*this, [this, k] { Choose(k); });
    }
}

void LanguageMenu::Choose(std::size_t k) {
    if (k >= langArray.size() || k >= buttons.size()) return;
    SetLanguage(langArray[k]);
    // The old button is restored before the new one is marked, so choosing the same language twice
    // leaves it marked.
    if (auto* look = LookOf(oldButton.get())) look->SetActive();
    if (auto* look = LookOf(buttons[k].get())) look->SetDeactive();
    oldButton = buttons[k];
}

void LanguageMenu::SetLanguage(const std::string& langName) {
    // Stored before the update, so that whatever reads the setting meanwhile finds the new
    // language.
    host::settings().SetString(kLanguageKey, langName);
    LocalizationLoader::UpdateLocalization();
    // An immediate request could be dropped, because the sizer ignores "All" within 0.1 s of a
    // group resize.
    Animation::AnimationController().WaitFor(
        *this,
        [] {
            if (auto* sizer = AutioSizing::autioSizing().get()) sizer->UpdateSize("All");
        },
        0.1f);
}

void LanguagesButton::OnCreate() {
    image = GetComponent<host::Image>();
}

void LanguagesButton::SetActive() {
    // Without an image the button still works and just keeps its look.
    if (auto* i = image.get()) i->sprite = active;
}

void LanguagesButton::SetDeactive() {
    if (auto* i = image.get()) i->sprite = deactive;
}
