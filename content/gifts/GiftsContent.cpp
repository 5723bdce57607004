/*
 * Builds the gift feature out of code: templates for the gift figures, their icons, the backdrop
 * and the show's scene, then the collection menu and the daily gift object. One comma-separated
 * list of names drives it: each name yields a figure, an icon and the key of the drawing both
 * share. InstallGifts has to run before anything loads these templates, because the gift scene and
 * the menu fetch them by path. The scene template hands its camera, staging, confetti and backdrop
 * to a GiftsManager, while the menu builder collects icon renderers from the same list.
 */
#include "content/gifts/GiftsContent.h"

#include <algorithm>
#include <cctype>

#include "content/Builders.h"
#include "content/art/Art.h"
#include "content/localisation/LocalisationContent.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsManager.h"
#include "progression/GiftsMenu.h"
#include "progression/gifts/DailyGiftShow.h"
#include "progression/gifts/GiftPresenter.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SettingsMenuController.h"

using namespace host;

namespace content {

namespace {

// Serves both as the key the scene template is registered under and as the name of its root
// object.
constexpr const char* kGiftScene = "Gift";
constexpr const char* kBackdrop = "Gift/Backdrop";
// The figure stands this tall; its show lasts this long.
constexpr float kFigureSize = 4.2f;
constexpr float kShowSeconds = 4.0f;

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Figure and icon both get their picture through this key, so a catalogue name "Bear" needs a
// drawing called "gift_bear".
std::string DrawingOf(const std::string& name) {
    return "gift_" + Lower(name);
}

// The show: the figure springs up from below, wobbles with joy, hops and settles.
std::shared_ptr<SkeletonData> FigureSkeleton(const std::string& name) {
    auto data = std::make_shared<SkeletonData>();
    data->name = name;
    data->animations = {{"show", kShowSeconds}, {"idle", 2.0f}};
    data->bones = {"root", "body"};
    data->boneTree = {{"root", "", {0, 0}, 0}, {"body", "root", {0, 0}, 0}};
    // The picture is shifted up by half its height, so its lower edge rests on the bone's origin:
    // at size 4.2 it is centred 2.1 above the feet, and the wobble turns about the feet.
    data->attachments.push_back({"body",
                                 art::Drawn("Gift " + name, DrawingOf(name), {kFigureSize, kFigureSize}),
                                 {0, kFigureSize / 2},
                                 0});
    // Each key is bone, time, angle, offset. The figure starts 2.5 below, overshoots to 0.4 above
    // at 0.35 s and lands at 0.55 s; it then rocks 10 degrees each way and hops 0.6 high at 3.15
    // s. Only the last key follows kShowSeconds, so a show shorter than 3.4 s would put the keys
    // out of order.
    data->keys["show"] = {
        {"body", 0.0f, 0, {0, -2.5f}}, {"body", 0.35f, 0, {0, 0.4f}},     {"body", 0.55f, 0, {0, 0}},
        {"body", 1.0f, -10, {0, 0}},   {"body", 1.5f, 10, {0, 0}},        {"body", 2.0f, -10, {0, 0}},
        {"body", 2.5f, 10, {0, 0}},    {"body", 2.9f, 0, {0, 0}},         {"body", 3.15f, 0, {0, 0.6f}},
        {"body", 3.4f, 0, {0, 0}},     {"body", kShowSeconds, 0, {0, 0}},
    };
    // The first and last keys hold the same angle, so the two-second sway repeats without a jump.
    data->keys["idle"] = {{"body", 0, -4, {}}, {"body", 1.0f, 4, {}}, {"body", 2.0f, -4, {}}};
    return data;
}

// Rays and a glow behind the figure.
void BuildBackdrop(SceneObject& root) {
    root.name = "Backdrop";
    // Twelve steps of 15 degrees run from 0 to 165. A bar turned half a circle about its middle
    // looks the same, so half a turn of bars fills the whole circle.
    for (int i = 0; i < 12; ++i) {
        SceneObject& ray = Child(root, "Ray" + std::to_string(i));
        ray.transform().SetLocalRotation(Quaternion::Euler(0, 0, float(i) * 15));
        art::Paint(ray, "Gift ray", {0.7f, 11}, Color(1, 0.97f, 0.7f, 0.3f), 5);
    }
    art::Paint(Child(root, "Glow"), "Gift glow", {5.5f, 5.5f}, Color(1, 0.95f, 0.6f, 0.75f), 6,
               SpriteShape::Circle);
}

// A confetti piece of each colour in each shape.
std::vector<host::Sprite> Confetti() {
    const Color colours[] = {{0.95f, 0.3f, 0.3f},  {1, 0.65f, 0.15f}, {1, 0.88f, 0.2f},
                             {0.35f, 0.8f, 0.35f}, {0.3f, 0.6f, 1},   {0.75f, 0.4f, 0.95f}};
    std::vector<host::Sprite> out;
    // The bound has to match the number of colours above. The result is twelve sprites: six
    // strips, circles for the even indices and stars for the odd ones.
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        out.push_back(art::Pictured("Confetti strip " + n, "round box", {0.45f, 0.25f}, colours[i]));
        out.push_back(
            art::Pictured("Confetti dot " + n, i % 2 ? "star" : "circle", {0.35f, 0.35f}, colours[i]));
    }
    return out;
}

// The gift scene: its own camera, the backdrop picture tagged "Bg", lights, a shadow, the
// spawn place and the confetti's parent.
void BuildGiftSceneTemplate(SceneObject& root) {
    root.name = kGiftScene;
    auto& manager = root.AddComponent<GiftsManager>();

    SceneObject& camera = Child(root, "GiftCamera", {0, 0, -10});
    camera.tag = "MainCamera";
    auto& cam = camera.AddComponent<Camera>();
    cam.orthographicSize = 5;
    cam.depth = 10;
    cam.backgroundColor = Color(0.45f, 0.3f, 0.7f);
    auto& aspect = camera.AddComponent<ResponsiveCamera::CameraAspect>();
    aspect.camera = cam;
    aspect.cameraRespons = ResponsiveCamera::CameraAspect::CameraRespons::ScreenRatio;
    aspect.SetViewSize(10);
    manager._camera = cam;

    SceneObject& bg = Child(root, "Bg");
    bg.tag = "Bg";
    art::Paint(bg, "Gift background", {40, 24}, Color(0.98f, 0.85f, 0.3f), 0);

    // The staging of the full-screen show rides on its camera: on the road it goes with it.
    SceneObject& lights = Child(camera, "Lights", {0, 4, 10});
    // The show's sorting orders build up from the back: background 0, light 1, rays 5, glow 6,
    // shadow 7, figure 10.
    art::Paint(lights, "Gift light", {9, 9}, Color(1, 1, 0.85f, 0.25f), 1, SpriteShape::Circle);
    manager.lights = lights.transform();

    // The z of 10 cancels the camera's -10, which brings the shadow back to the plane of the
    // figure. Its height of -2.15 lies just under the spawn place at -2.1.
    SceneObject& shadow = Child(camera, "Shadow", {0, -2.15f, 10});
    art::Paint(shadow, "Gift shadow", {3.2f, 0.6f}, Color(0.25f, 0.15f, 0.05f, 0.35f), 7,
               SpriteShape::Circle);
    manager.shadow = shadow.transform();

    // A 4.2 tall figure standing at -2.1 reaches up to 2.1, so it is centred on the camera's
    // height.
    manager.giftSpawnPlace = Child(root, "GiftSpawnPlace", {0, -2.1f, 0}).transform();
    manager.particlesParent = Child(root, "Particles").transform();
    manager.particleSprites = Confetti();
    manager.scale = 1;
    // The backdrop must already be registered when this template is built, which is why
    // InstallGifts registers it first.
    manager.backgroundPrefab = assets().LoadTemplate(kBackdrop);
    manager.audioSource = root.AddComponent<AudioSource>();
}

// A gift's icon in the collection: its drawing on a card, the lock its first child.
void BuildIcon(SceneObject& root, const std::string& name) {
    root.name = name;
    auto& picture = root.AddComponent<SpriteRenderer>();
    picture.sprite = art::Drawn("Icon " + name, DrawingOf(name), {2, 2});
    picture.sortingOrder = 43;
    // Created before the card so that it stays the first child. The sorting orders, not the child
    // order, stack card 42, picture 43 and lock 44, all above the menu's backdrop at 40.
    SceneObject& lock = Child(root, "Lock");
    lock.AddComponent<SpriteRenderer>().sprite = art::Drawn("Lock", "gift_lock", {1.2f, 1.2f});
    lock.GetComponent<SpriteRenderer>()->sortingOrder = 44;
    art::PaintPicture(Child(root, "Card"), "round box", {1.9f, 1.9f}, Color(1, 1, 1, 0.9f), 42);
}

RectTransform& Rect(SceneObject& o, Vector2 anchor, Vector2 size, Vector2 at) {
    auto& rt = o.AddComponent<RectTransform>();
    // Equal anchors make a single point, so sizeDelta is the full size and the position is an
    // offset from that point; a negative y goes down from an anchor on the top edge.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(at);
    return rt;
}

} // namespace

void BuildGiftFigure(SceneObject& root, const std::string& name) {
    root.name = name;
    auto& skeleton = root.AddComponent<Skeleton>();
    skeleton.data = FigureSkeleton(name);
    skeleton.startingAnimation = "show";
    skeleton.startingLoop = false;
    skeleton.sortingOrder = 10;
    auto& animator = root.AddComponent<SpriteAnimator>();
    // Both states last as long as the skeleton's show, so the state machine and the drawing run
    // equally long in either.
    animator.states = {{"Show", kShowSeconds, false}, {"Winter", kShowSeconds, false}};
    animator.transitions = {{"", "Winter", "", {{"Winter", true}}, false}};
    // Sits at half the figure's height, 2.1 above the feet, so what it carries is centred behind
    // the figure.
    Child(root, "BGbone", {0, kFigureSize / 2, 0});
}

void InstallGifts(Host& host) {
    host.assets().RegisterTemplate(kBackdrop, BuildBackdrop);
    host.assets().RegisterTemplate(kGiftScene, BuildGiftSceneTemplate);
    // The names are read once, here, so the catalogue text must be loadable by now; without it no
    // figure or icon is registered. The builders capture the name by value because they can run
    // after the loop has ended.
    for (const std::string& name : gifts::CatalogueNames()) {
        host.assets().RegisterTemplate("Gifts/" + name,
                                       [name](SceneObject& root) { BuildGiftFigure(root, name); });
        host.assets().RegisterTemplate(gifts::IconPath(name),
                                       [name](SceneObject& root) { BuildIcon(root, name); });
    }
}

namespace gifts {

// Splits at commas and drops empty pieces, so "Cat,,Dog," gives Cat and Dog. Spaces and line ends
// are kept as part of a name, and duplicates stay. A missing asset gives an empty list.
std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    auto text = assets().LoadText("Gifts/names");
    if (!text) return names;
    std::string::size_type from = 0;
    // The comparison includes the size itself: after a trailing comma, from equals the size,
    // substr returns an empty piece and the loop ends through the break.
    while (from <= text->size()) {
        auto comma = text->find(',', from);
        std::string name = text->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        if (!name.empty()) names.push_back(name);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return names;
}

std::string IconPath(const std::string& name) {
    return "Gifts/Icon/" + name;
}

void BuildGiftsMenu(GiftsMenu& menu, SettingsMenuController& settings) {
    menu.settingsMenuController = settings;
    if (auto* b = settings.settingsButton.get()) menu.settingsButton = b->object().GetComponent<Button>();
    if (auto* b = settings.giftButton.get()) menu.giftButton = b->object().GetComponent<Button>();
    if (auto* star = settings.starButton.get()) menu.starButton = star->transform();
    // The items refer to the renderers of the icon templates themselves; no copy is made here. A
    // name whose template or renderer is missing is skipped, so later items move up and positions
    // need not match the catalogue's.
    for (const std::string& name : CatalogueNames())
        if (SceneObject* icon = assets().LoadTemplate(IconPath(name)))
            if (auto* sr = icon->GetComponent<SpriteRenderer>()) menu.items.emplace_back(*sr);

    // Over the ring while the collection is open; the ring's world with its name labels is
    // put away meanwhile, since world texts draw over every picture.
    menu.coveredWhileOpen = {"World", "Middle", "Obj"}; // "Obj": the ring the carousel builds
    SceneObject& backdrop = Child(menu.object(), "Backdrop");
    art::PaintPicture(backdrop, "round box", {60, 40}, Color(0.36f, 0.25f, 0.62f), 40);

    SceneObject& canvasObject = art::ScreenCanvas("GiftsCanvas", 16);

    SceneObject& title = SceneObject::Create("Title", &canvasObject.transform());
    menu.titleRect = Rect(title, {0.5f, 1}, {560, 120}, {0, -90});
    auto& text = title.AddComponent<RichText>();
    text.text = "Gifts";
    text.fontSize = 72;
    text.rectSize = {560, 120};
    text.color = Color::white();
    localisation::Localise(text);

    SceneObject& back = SceneObject::Create("Back", &canvasObject.transform());
    Rect(back, {0, 1}, {130, 130}, {110, -100});
    art::Picture(back.AddComponent<Image>(), "circle", art::Colour("back"));
    auto& button = back.AddComponent<Button>();
    art::ButtonIcon(back, "Back");
    menu.backButton = button;
    // The click handler holds a Ref and checks it on each tap, so a tap after the menu is gone
    // does nothing.
    Ref<GiftsMenu> m(menu);
    button.onClick.Add([m] {
        // The menu is open when its back is tapped, so the ring always takes input again.
        if (auto* g = m.get()) g->onBack(true);
    });

    menu.interfaceRoot = canvasObject;
    // The canvas is not created under the menu's object, so its visibility has to be matched to
    // the menu's by hand.
    canvasObject.SetActive(menu.object().activeInHierarchy());
}

void PlaceDailyGift() {
    SceneObject& o = SceneObject::Create("DailyGift");
    auto& show = o.AddComponent<DailyGiftShow>();
    // The presenter decides at its creation step; its listener is bound before that.
    auto& presenter = o.AddComponent<GiftPresenter>();
    Ref<DailyGiftShow> s(show);
    // The event reaches the show through a Ref, checked when it fires, so a show that no longer
    // exists is passed over.
    presenter.showGiftsEvent.Add(show, [s] {
        if (auto* d = s.get()) d->Show();
    });
}

void BuildGiftScene(Scene&) {
    // What the show needs is copied in when it starts; the scene is its place.
    SceneObject::Create("GiftScene");
}

} // namespace gifts
} // namespace content
