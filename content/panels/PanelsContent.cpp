/*
 * Builds the menu's settings, help and update panels in code, along with the parent gate and the
 * personalizer service. InstallPanels registers one template for each gate dialog and listens for
 * loaded scenes; on scene 0 or 1 it puts a one-shot hook on a root object, and the hook does the
 * building when it starts. The menu build looks up objects already in the scene, stores them on
 * the settings controller and links the new buttons to it. Button callbacks hold a Ref and test it
 * on every press, so a press after the target is gone does nothing.
 */
#include "content/panels/PanelsContent.h"

#include <iterator>

#include "content/art/Art.h"
#include "content/gifts/GiftsContent.h"
#include "content/localisation/LocalisationContent.h"
#include "localisation/AutioSizing.h"
#include "localisation/LocalizationElement.h"
#include "platform/core/Host.h"
#include "platform/render/Screen.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsMenu.h"
#include "progression/gifts/HiddenDuringGiftShow.h"
#include "services/RemotePersonalizer.h"
#include "shell/FAQ.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ParentControlManager.h"
#include "shell/ScreenScroll.h"
#include "shell/SettingsMenuController.h"
#include "shell/UpdateManager.h"

using namespace host;

namespace content::panels {
namespace {

// Builds what a scene needs once it runs, so the objects land in that scene.
class PanelsHook : public Component {
public:
    // Set by the loaded handler right after AddComponent returns. Until then -1 matches neither
    // build.
    int scene = -1;
    void OnStart() override {
        if (scene == 0) CreateServices();
        if (scene == 1) BuildMenuPanels();
        // Destroys the component, not the object it sits on, so the root stays and the build runs
        // once for each hook.
        Destroy(*this);
    }
};

// Both anchors sit on one point, so sizeDelta is the full size and the position is an offset from
// that point of the parent.
RectTransform& Rect(SceneObject& o, Vector2 anchor, Vector2 size, Vector2 at = {0, 0}) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return rt;
}

// Anchored to the parent's centre, so a position of {0, 120} lies 120 above it. The same box goes
// to the rect and to the text's own rectSize, and the two must agree.
RichText& Label(SceneObject& parent, const std::string& text, float size, Vector2 box, Vector2 at = {0, 0}) {
    SceneObject& o = SceneObject::Create("Label", &parent.transform());
    Rect(o, {0.5f, 0.5f}, box, at);
    auto& t = o.AddComponent<RichText>();
    t.text = text;
    t.fontSize = size;
    t.rectSize = box;
    t.color = Color::white();
    return t;
}

// The name matters when the text is empty: it then selects the icon. With a text, the label fills
// the button's whole size and the same text becomes the localization placeholder.
Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& text, Vector2 anchor,
                   Vector2 size, Vector2 at, const char* colour = "button") {
    SceneObject& o = SceneObject::Create(name, &parent.transform());
    Rect(o, anchor, size, at);
    art::Picture(o.AddComponent<Image>(), "round box", art::Colour(colour));
    auto& b = o.AddComponent<Button>();
    if (!text.empty()) {
        auto& label = Label(o, text, 26, size);
        label.object().AddComponent<LocalizationElement>().placeHolder = text;
    } else {
        art::ButtonIcon(o, name); // a close button shows its cross
    }
    return b;
}

// The gate's questions: a number written out in words, which a child who cannot read yet
// cannot match, among tiles of digits that look alike. The English texts are the translation
// keys, so they differ in their first letters and hold no comma.
struct GateQuestion {
    const char* instruction;
    const char* answer;
    // One fewer than the tiles, since the answer takes one. They are dealt from left to right in
    // this order, around the answer.
    const char* others[kGateChoices - 1];
};
const GateQuestion kGateQuestions[] = {
    {"Tap forty-seven to go on", "47", {"74", "17", "40"}},
    {"Tap twelve to go on", "12", {"21", "15", "42"}},
    {"Tap eighty-three to go on", "83", {"38", "33", "80"}},
};
// The dialog count is declared apart from this table, and the loops that register and load dialogs
// run up to it. A question added or removed without changing the count stops the build here
// instead of leaving dialogs out or indexing past the table.
static_assert(std::size(kGateQuestions) * kGateChoices == kParentControlDialogs);

// One gate dialog: question `dialog / kGateChoices`, its answer on tile `dialog % kGateChoices`.
// Each question has a dialog for every place of the answer, so a random pick also places the
// answer at random.
void BuildParentControl(SceneObject& root, int dialogIndex) {
    // The index must lie in 0 to kParentControlDialogs - 1; it is not checked here. With four
    // choices, dialog 6 gives question 1, "Tap twelve to go on", with the answer on tile 2.
    const GateQuestion& q = kGateQuestions[dialogIndex / kGateChoices];
    const int answerAt = dialogIndex % kGateChoices;
    root.name = "ParentControl";
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = 40;
    auto& scaler = root.AddComponent<art::CanvasScaler>();
    scaler.referenceHeight = 1080;
    SceneObject& backdrop = SceneObject::Create("Background", &root.transform());
    auto& bgRect = backdrop.AddComponent<RectTransform>();
    // Anchors in opposite corners with a zero sizeDelta stretch the backdrop over the whole
    // canvas, whatever the screen's shape.
    bgRect.anchorMin = {0, 0};
    bgRect.anchorMax = {1, 1};
    bgRect.sizeDelta = {0, 0};
    auto& bg = backdrop.AddComponent<Image>();
    auto& dialog = root.AddComponent<ParentControl>();
    // The image and its dark tint are handed over separately; the tint is not applied to the image
    // here.
    dialog.backgorund = bg;
    dialog.backgorundColor = {0, 0, 0, 0.6f};
    SceneObject& box = SceneObject::Create("Box", &root.transform());
    Rect(box, {0.5f, 0.5f}, {860, 480});
    art::Picture(box.AddComponent<Image>(), "round box", art::Colour("panel"));
    Label(box, "For grown-ups", 30, {780, 50}, {0, 180}).object().AddComponent<LocalizationElement>();
    auto& question = Label(box, q.instruction, 36, {780, 60}, {0, 120});
    question.object().AddComponent<LocalizationElement>();
    // The second counter moves on wrong tiles only, and exactly one tile is the answer, so it
    // stays inside the list. With the answer 12 on tile 2, the row reads 21, 15, 12, 42.
    for (int j = 0, other = 0; j < kGateChoices; ++j) {
        SceneObject& tile = SceneObject::Create("Picture" + std::to_string(j), &box.transform());
        // Centres the row on the box. With four tiles the centres fall at -285, -95, 95 and 285,
        // leaving gaps of 30 between tiles 160 wide.
        Rect(tile, {0.5f, 0.5f}, {160, 160}, {(float(j) - (kGateChoices - 1) / 2.0f) * 190, -60});
        // One look for every tile: only the digits tell them apart.
        auto& image = tile.AddComponent<Image>();
        art::Picture(image, "round box", art::Colour("button"));
        Label(tile, j == answerAt ? q.answer : q.others[other++], 72, {150, 100});
        // The three lists grow together, so one index means the same tile in each of them. The
        // flag marks the answer; the sprite cannot, being alike on every tile.
        dialog.colors.push_back({image.sprite, j == answerAt});
        dialog.colorPresenters.push_back(image);
        dialog.buttons.push_back(tile.AddComponent<Button>());
    }
    dialog.closeButton = MakeButton(box, "Close", "", {1, 1}, {70, 70}, {-20, -20}, "back");
}

// Every dialog of the gate, for the manager to pick from.
void AddGateDialogs(ParentControlManager& gate) {
    // A path whose template does not load is skipped, so the list can end up shorter than the
    // dialog count. The templates must have been registered by InstallPanels first.
    for (int i = 0; i < kParentControlDialogs; ++i)
        if (auto* form = Host::Current().assets().LoadTemplate(ParentControlPath(i)))
            gate.ParentsControllFormPrefab.push_back(*form);
}

} // namespace

// Each service is made only when none is found, so coming back to scene 0 does not add another.
void CreateServices() {
    if (!RemotePersonalizer::instance())
        SceneObject::Create("RemotePersonalizer").AddComponent<RemotePersonalizer>();
    // Both the static accessor and the scene search must come up empty before a gate is made, and
    // a new gate gets its dialogs at once.
    if (!ParentControlManager::parentControl() && !FindComponent<ParentControlManager>(true)) {
        auto& gate = SceneObject::Create("ParentControlManager").AddComponent<ParentControlManager>();
        AddGateDialogs(gate);
    }
}

// Runs from the hook's start because it searches for objects the menu scene must already hold.
// Apart from the gate nothing here checks for an earlier build, so a second call would add a
// second set of canvases.
void BuildMenuPanels() {
    // The gate is kept from the splash; a menu opened on its own brings one.
    if (!ParentControlManager::parentControl() && !FindComponent<ParentControlManager>(true)) {
        auto& gate = SceneObject::Create("ParentControlManager").AddComponent<ParentControlManager>();
        AddGateDialogs(gate);
    }

    SceneObject& canvas = art::ScreenCanvas("SettingsCanvas", 15);
    canvas.AddComponent<HiddenDuringGiftShow>();
    auto& settings = canvas.AddComponent<SettingsMenuController>();
    // Offsets count from the top right corner. The gear at -330 and the gift at -450 are both 100
    // wide, which leaves 20 between them.
    Button& settingsButton =
        MakeButton(canvas, "SettingsButton", "", {1, 1}, {100, 100}, {-330, -80}, "button dark");
    SceneObject& gear = SceneObject::Create("Gear", &settingsButton.object().transform());
    Rect(gear, {0.5f, 0.5f}, {60, 60});
    auto& gearImage = gear.AddComponent<Image>();
    art::Icon(gearImage, "Settings");
    // The icon lies over the button and must not take the press meant for it.
    gearImage.raycastTarget = false;
    Button& giftButton = MakeButton(canvas, "GiftButton", "", {1, 1}, {100, 100}, {-450, -80}, "gift");
    art::ButtonIcon(giftButton.object(), "Gifts");
    settings.settingsButton = settingsButton.object().GetComponent<RectTransform>();
    settings.giftButton = giftButton.object().GetComponent<RectTransform>();
    // The scene objects looked up from here on are optional: when one is missing its field is left
    // alone and the rest is still built.
    if (auto* scroll = FindComponent<ScreenScroll>(true)) settings.menuController = scroll->object();
    if (auto* coins = FindComponent<MenuCoinPresenter>(true)) {
        settings.menuCoinPresenter = *coins;
        settings.starButton = coins->object().GetComponent<RectTransform>();
    }
    // The gifts menu is built with the settings controller in hand, after the buttons and any coin
    // display have been stored on it.
    if (auto* gifts = FindComponent<GiftsMenu>(true)) {
        settings.giftsMenu = *gifts;
        content::gifts::BuildGiftsMenu(*gifts, settings);
    }
    if (auto* airport = FindObject("AirportButton")) {
        settings.airportButton = airport->GetComponent<RectTransform>();
        // The button stands in as its own point. A separate point object, if the scene has one,
        // replaces it just below, so this order must stay.
        settings.airportButtonPoint = settings.airportButton;
    }
    if (auto* point = FindObject("AirportButtonPoint"))
        settings.airportButtonPoint = point->GetComponent<RectTransform>();

    SceneObject& panel = SceneObject::Create("SettingsPanel", &canvas.transform());
    Rect(panel, {0.5f, 0.5f}, {820, 560});
    art::Picture(panel.AddComponent<Image>(), "round box", art::Colour("panel"));
    settings.menu = panel.transform();
    // Same size and centre as the panel, so the button offsets below also count from the panel's
    // centre. The language menu and the help pages hang on the panel itself, outside this group.
    SceneObject& buttons = SceneObject::Create("Buttons", &panel.transform());
    Rect(buttons, {0.5f, 0.5f}, {820, 560});
    settings.buttonsParent = buttons.transform();

    // The callbacks outlive this function, so they copy the Ref and the method pointer rather than
    // refer to locals.
    Ref<SettingsMenuController> s(settings);
    auto bind = [s](Button& b, void (SettingsMenuController::*op)()) {
        b.onClick.Add([s, op] {
            if (auto* c = s.get()) (c->*op)();
        });
    };
    bind(settingsButton, &SettingsMenuController::MenuTuggle);
    bind(giftButton, &SettingsMenuController::ShowGifts);

    // The grid has columns at -250, 0 and 250 and rows at 150 and 30. Buttons of 220 by 90 leave
    // gaps of 30 both ways.
    Button& mute = MakeButton(buttons, "Mute", "Sound", {0.5f, 0.5f}, {220, 90}, {-250, 150});
    SceneObject& mark = SceneObject::Create("Muted", &mute.object().transform());
    Rect(mark, {1, 1}, {40, 40}, {-10, -10});
    auto& markImage = mark.AddComponent<Image>();
    art::Picture(markImage, "circle", art::Colour("brake"));
    markImage.raycastTarget = false;
    // MakeButton has already added the label, so without this the mark would be the second child
    // of the button instead of the first.
    mark.transform().SetAsFirstSibling();
    settings.mute = mute.object().transform();
    bind(mute, &SettingsMenuController::AudioMute);
    bind(MakeButton(buttons, "Languages", "Languages", {0.5f, 0.5f}, {220, 90}, {0, 150}),
         &SettingsMenuController::ShowLangMenu);
    bind(MakeButton(buttons, "Gifts", "Gifts", {0.5f, 0.5f}, {220, 90}, {250, 150}),
         &SettingsMenuController::ShowGifts);
    bind(MakeButton(buttons, "Contact", "Contact us", {0.5f, 0.5f}, {220, 90}, {-250, 30}),
         &SettingsMenuController::ContactUs);
    bind(MakeButton(buttons, "Store", "Rate us", {0.5f, 0.5f}, {220, 90}, {0, 30}),
         &SettingsMenuController::Open);
    // Not bound to the settings controller: its click opens the help pages and is added once their
    // panel exists.
    Button& faqButton = MakeButton(buttons, "Help", "Help", {0.5f, 0.5f}, {220, 90}, {250, 30});
    bind(MakeButton(buttons, "Close", "", {1, 1}, {70, 70}, {-20, -20}, "back"),
         &SettingsMenuController::MenuTuggle);

    // Without the registered template the panel is built all the same and languageMenu stays
    // unset. Otherwise the menu starts hidden, 90 below the panel's centre.
    if (auto* language = Host::Current().assets().LoadTemplate(localisation::kLanguageMenu)) {
        SceneObject& menu = Instantiate(*language, &panel.transform());
        if (auto* rt = menu.GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, -90});
        menu.SetActive(false);
        settings.languageMenu = menu;
    }

    // The help pages, opened from the panel.
    SceneObject& faqPanel = SceneObject::Create("FAQ", &panel.transform());
    Rect(faqPanel, {0.5f, 0.5f}, {780, 520});
    art::Picture(faqPanel.AddComponent<Image>(), "round box", art::Colour("button dark"));
    auto& faq = faqPanel.AddComponent<FAQ>();
    faq.questionsAnswers = {
        {"How do I start a game?", "Tap a vehicle in the middle of the ring."},
        {"How do I get back to the menu?", "Tap the back button in the top corner."},
        {"Where are the settings?", "Behind the gear button; a grown-up opens them."},
    };
    SceneObject& view = SceneObject::Create("Viewport", &faqPanel.transform());
    faq.viewport = Rect(view, {0.5f, 0.5f}, {700, 380});
    // Both labels start empty; the FAQ component receives them with their localization elements
    // and holds the texts to show.
    auto& q = Label(view, "", 30, {660, 80}, {0, 60});
    auto& a = Label(view, "", 26, {660, 120}, {0, -60});
    faq.questionTxt = q;
    faq.answerTxt = a;
    faq.questionLocalizationElement = q.object().AddComponent<LocalizationElement>();
    faq.answerLocalizationElement = a.object().AddComponent<LocalizationElement>();
    // Each pair joins a field of the FAQ with the label its tag belongs to, so the loop writes
    // straight into the component. The tag is a child of the label and moves with it.
    for (auto [tagOf, rect] : {std::pair{&faq.questionTag, &q}, std::pair{&faq.answerTag, &a}}) {
        SceneObject& tag = SceneObject::Create("Tag", &rect->object().transform());
        *tagOf = Rect(tag, {0.5f, 0.5f}, {16, 16});
        auto& image = tag.AddComponent<Image>();
        art::Picture(image, "circle", art::Colour("star"));
        image.raycastTarget = false;
    }
    Ref<FAQ> f(faq);
    // The flag gives the direction: false goes back, true goes forward.
    MakeButton(faqPanel, "Previous", "<", {0.5f, 0}, {90, 70}, {-120, 50}).onClick.Add([f] {
        if (auto* x = f.get()) x->ChangeContent(false);
    });
    MakeButton(faqPanel, "Next", ">", {0.5f, 0}, {90, 70}, {120, 50}).onClick.Add([f] {
        if (auto* x = f.get()) x->ChangeContent(true);
    });
    // Refers to the whole panel object rather than the FAQ component, since Help and Close switch
    // the object on and off.
    Ref<SceneObject> faqObject(faqPanel);
    MakeButton(faqPanel, "Close", "", {1, 1}, {70, 70}, {-20, -20}, "back").onClick.Add([faqObject] {
        if (auto* o = faqObject.get()) o->SetActive(false);
    });
    faqButton.onClick.Add([faqObject] {
        if (auto* o = faqObject.get()) o->SetActive(true);
    });
    faqPanel.SetActive(false);

    // The update prompt.
    SceneObject& prompt = art::ScreenCanvas("UpdatePrompt", 30);
    SceneObject& backdrop = SceneObject::Create("Backdrop", &prompt.transform());
    auto& backRect = backdrop.AddComponent<RectTransform>();
    backRect.anchorMin = {0, 0};
    backRect.anchorMax = {1, 1};
    backRect.sizeDelta = {0, 0};
    backdrop.AddComponent<Image>().color = {0, 0, 0, 0.6f};
    SceneObject& modal = SceneObject::Create("Modal", &prompt.transform());
    Rect(modal, {0.5f, 0.5f}, {700, 420});
    art::Picture(modal.AddComponent<Image>(), "round box", art::Colour("panel"));
    Label(modal, "A new version is ready", 34, {640, 60}, {0, 120})
        .object()
        .AddComponent<LocalizationElement>();
    // The component sits on the canvas object, which stays active; only the backdrop and the modal
    // are switched off at the end.
    auto& update = prompt.AddComponent<UpdateModalVIew>();
    update.modal = modal.GetComponent<RectTransform>();
    update.background = backdrop;
    update.canvas = prompt.GetComponent<Canvas>();
    Ref<UpdateModalVIew> u(update);
    auto bindUpdate = [u](Button& b, void (UpdateModalVIew::*op)()) {
        b.onClick.Add([u, op] {
            if (auto* x = u.get()) (x->*op)();
        });
    };
    bindUpdate(MakeButton(modal, "Update", "Update", {0.5f, 0.5f}, {240, 90}, {-140, -90}),
               &UpdateModalVIew::OnStartUpdate);
    bindUpdate(MakeButton(modal, "Cancel", "Later", {0.5f, 0.5f}, {240, 90}, {140, -90}, "button dark"),
               &UpdateModalVIew::Cancel);
    // Made under the prompt so that its corner anchor is the screen's, not the modal's. It moves
    // under the modal further down and is then hidden and shown with it.
    Button& close = MakeButton(prompt, "Close", "", {1, 1}, {80, 80}, {-60, -60}, "back");
    bindUpdate(close, &UpdateModalVIew::Close);
    update.closeButton = close.object().GetComponent<RectTransform>();
    update.closeButtonAlignment = TextAlignment::Right;
    // Shown by the check only; the close button belongs to the modal's screen.
    close.object().transform().SetParent(&modal.transform(), true);
    backdrop.SetActive(false);
    modal.SetActive(false);
}

} // namespace content::panels

namespace content {

// Call once, before scene 0 or 1 loads. A second call would add a second handler, and each of
// these scenes would get two hooks and build twice.
void InstallPanels(Host& host) {
    for (int i = 0; i < panels::kParentControlDialogs; ++i)
        host.assets().RegisterTemplate(panels::ParentControlPath(i),
                                       [i](SceneObject& root) { panels::BuildParentControl(root, i); });
    // One root gets the hook: the first one in scene 0, the one named "Menu" in scene 1. Without
    // such a root nothing is built, and the return keeps other roots from getting a hook too.
    host.scenes().loaded.Add([](Scene& scene) {
        if (scene.number() != 0 && scene.number() != 1) return;
        for (auto* root : scene.roots()) {
            if (scene.number() == 1 && root->name != "Menu") continue;
            root->AddComponent<panels::PanelsHook>().scene = scene.number();
            return;
        }
    });
}

} // namespace content
