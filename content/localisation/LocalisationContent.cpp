/*
 * Creates the object that carries the localisation components, marks single texts for translation,
 * and registers a template for a row of language buttons. The manager gets its font entries right
 * after it is added, before the loader and the sizing component join it on the same object. Texts
 * opt in one by one through Localise, which can also put them in a named sizing group. The menu
 * takes its languages from LocalizationManager::Codes(), so the number and order of its buttons
 * follow that list.
 */
#include "content/localisation/LocalisationContent.h"

#include "content/art/Art.h"
#include "localisation/AutioSizing.h"
#include "localisation/LanguageMenu.h"
#include "localisation/LocalizationElement.h"
#include "localisation/LocalizationLoader.h"
#include "localisation/LocalizationManager.h"
#include "platform/core/Host.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

using namespace host;

namespace content {

namespace localisation {

namespace {

// Fonts per language: the Latin and Cyrillic languages share one face; Japanese and Korean
// need faces with their scripts.
std::vector<LangFont> Fonts() {
    // Each entry carries its own code, so don't match this list to the menu by position: "rus" is
    // sixth here, but its label is eighth there.
    return {
        {"eng", "DejaVuSans", "DejaVuSans", false},
        {"dut", "DejaVuSans", "DejaVuSans", false},
        {"fre", "DejaVuSans", "DejaVuSans", false},
        {"ger", "DejaVuSans", "DejaVuSans", false},
        {"ital", "DejaVuSans", "DejaVuSans", false},
        {"rus", "DejaVuSans", "DejaVuSans", true},
        {"spa", "DejaVuSans", "DejaVuSans", false},
        {"tur", "DejaVuSans", "DejaVuSans", false},
        {"jap", "WenQuanYiMicroHei", "WenQuanYiMicroHei", true},
        {"kor", "WenQuanYiMicroHei", "WenQuanYiMicroHei", true},
    };
}

// A row of language buttons; the button's own label names its language in that language.
void BuildLanguageMenu(SceneObject& root) {
    root.name = "LanguageMenu";
    auto& rect = root.AddComponent<RectTransform>();
    const auto& codes = LocalizationManager::Codes();
    const float width = 52, gap = 6;
    // Counts one gap per button, which leaves half a gap at each end: ten codes give 580, while
    // the buttons span 574.
    rect.sizeDelta = {float(codes.size()) * (width + gap), width};
    auto& menu = root.AddComponent<LanguageMenu>();
    // Matched to the codes by position, so a change in the order of the codes needs the same
    // change here.
    static const char* labels[] = {"English", "Nederlands", "Français", "Deutsch", "Italiano",
                                   "日本語",  "한국어",     "Русский",  "Español", "Türkçe"};
    const Sprite active = art::Pictured("LanguageActive", "round box", {width, width}, art::Colour("button"));
    const Sprite current = art::Pictured("LanguageCurrent", "round box", {width, width}, art::Colour("coin"));
    for (std::size_t k = 0; k < codes.size(); ++k) {
        SceneObject& b = SceneObject::Create(codes[k], &root.transform());
        auto& rt = b.AddComponent<RectTransform>();
        rt.sizeDelta = {width, width};
        // Centres the row on the root: with ten codes the first button sits at -261 and the last
        // at 261.
        rt.SetAnchoredPosition({(float(k) - float(codes.size() - 1) / 2) * (width + gap), 0});
        auto& image = b.AddComponent<Image>();
        image.sprite = active;
        menu.buttons.push_back(b.AddComponent<Button>());
        auto& look = b.AddComponent<LanguagesButton>();
        look.active = active;
        // Despite its name, this field gets the coin-coloured "LanguageCurrent" picture; each
        // button starts out showing the other one.
        look.deactive = current;
        SceneObject& label = SceneObject::Create("Label", &b.transform());
        label.AddComponent<RectTransform>().sizeDelta = {width, 16};
        auto& text = label.AddComponent<RichText>();
        // A code beyond the end of the labels shows the code itself, so an eleventh language still
        // gets a caption.
        text.text = k < std::size(labels) ? labels[k] : codes[k];
        text.fontSize = 10;
        text.rectSize = {width, 16};
        text.color = Color::white();
    }
}

} // namespace

SceneObject& CreateLocalisation() {
    SceneObject& o = SceneObject::Create("LocalizationManager");
    auto& manager = o.AddComponent<LocalizationManager>();
    manager.langFonts = Fonts();
    // A separate copy of the "eng" values: changing the font in the list doesn't change it here.
    manager.defoultLangFont = {"eng", "DejaVuSans", "DejaVuSans", false};
    o.AddComponent<LocalizationLoader>();
    o.AddComponent<AutioSizing>();
    return o;
}

// Call it once per text, as nothing checks for components added earlier. An empty group leaves the
// text out of shared sizing but still localises it.
void Localise(RichText& text, const std::string& group) {
    SceneObject& o = text.object();
    if (!group.empty()) o.AddComponent<AutoSizingElement>().groupName = group;
    o.AddComponent<LocalizationElement>();
}

} // namespace localisation

// Covers the menu template only; the manager object comes from CreateLocalisation().
void InstallLocalisation(Host& host) {
    host.assets().RegisterTemplate(localisation::kLanguageMenu, localisation::BuildLanguageMenu);
}

} // namespace content
