/*
 * Builds the splash, the main menu with its carousel and airport page, and a stand-alone
 * placeholder game out of code, with no scene files. InstallShell registers template builders
 * under path strings, and the scene builders later load those templates by the same paths, so it
 * has to run first. Small helpers create objects and attach pictures, then each builder hands
 * references to the controllers that drive the scene at run time. The splash runs as a routine
 * whose end is passed on through a relay component, while the two menu pages are joined by a
 * slider and share one camera and one star counter.
 */
#include "content/shell/ShellContent.h"

#include <cmath>

#include "content/art/Art.h"
#include "content/kit/SoundContent.h"
#include "content/localisation/LocalisationContent.h"
#include "content/scenes/Scenes.h"
#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioController.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/text/RichText.h"
#include "platform/ui/Ui.h"
#include "progression/GiftsMenu.h"
#include "progression/gifts/HiddenDuringGiftShow.h"
#include "shell/AditionalMenu.h"
#include "shell/AirportPage.h"
#include "shell/BackButtonController.h"
#include "shell/GameMenu.h"
#include "shell/GameNames.h"
#include "shell/GeneralTransformManager.h"
#include "shell/MenuCoinPresenter.h"
#include "shell/ResponsiveCamera.h"
#include "shell/ScreenScroll.h"
#include "shell/Splashscreen.h"

using namespace host;

namespace content {

namespace {

// InstallShell registers under these paths and the scene builders load by them, so both sides must
// go through the same constant.
constexpr const char* kBackButton = "Shell/BackButton";
constexpr const char* kLaunchPuff = "Shell/LaunchPuff";
constexpr float kPi = 3.1415927f;

// The menu world: a small planet under the ring of vehicles.
constexpr float kRingDepth = 10; // ring centre 10 units below the origin
// The planet's centre is at y -10, so its top lies at -0.4, while the top of a ring of radius 11
// lies at y 1. Keep this below kRingRadius, or the vehicles sink into the ground.
constexpr float kPlanetRadius = 9.6f;
constexpr float kRingRadius = 11; // where the vehicles stand
constexpr float kRingAngle = 24;  // degrees between the centred slot and a neighbour

SpriteRenderer& Paint(SceneObject& o, const std::string& name, Vector2 size, Color tint, int order,
                      SpriteShape shape = SpriteShape::Box) {
    return art::Paint(o, name, size, tint, order, shape);
}

// The same with a generated picture ("round box", "wheel", ...) under the name.
SpriteRenderer& Picture(SceneObject& o, const std::string& name, std::string_view kind, Vector2 size,
                        Color tint, int order) {
    // The tint goes into the generated sprite, so the renderer's own color keeps its default and
    // can still be changed on top of it.
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = art::Pictured(name, kind, size, tint);
    sr.sortingOrder = order;
    return sr;
}

// The position is local to the parent, so a part moves, turns and scales along with it.
SceneObject& Part(Transform& parent, const std::string& name, Vector3 at) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.transform().SetLocalPosition(at);
    return o;
}

// A vehicle as the ring shows it: the body is the item's own sprite (measured and hit), its
// drawing; the name label hangs under "Body", the wheels are the other children and "Ignore"
// is the game-name label.
void BuildVehicle(SceneObject& root, int scene) {
    const std::string n = std::to_string(scene);
    const art::VehicleLook& look = art::Vehicle(scene);
    // One size serves both the drawing and the wheel placement below; changing it in one place
    // only would move the wheels off the picture.
    const Vector2 size{3, 1.5f};
    root.name = "Vehicle_" + n;
    auto& drawing = root.AddComponent<SpriteRenderer>();
    drawing.sprite = art::Drawn("Car_" + n, look.drawing, size);
    drawing.sortingOrder = 3;

    // The body stands off-centre, and the sign's offset makes up for it: 0.45 - 0.45 = 0 and 0.85
    // - 2.2 = -1.35, so the name is centred below the vehicle's root.
    SceneObject& body = Part(root.transform(), "Body", {0.45f, 0.85f, 0});
    // The ring keeps its own name label hidden; this one rides under the vehicle, on the
    // ground, where it reads on any drawing.
    SceneObject& sign = Part(body.transform(), "Name", {-0.45f, -2.2f, 0});
    auto& name = sign.AddComponent<RichText>();
    name.text = GameNames::GetGame(scene);
    name.color = Color::white();
    name.fontSize = 22;
    localisation::Localise(name);

    int k = 0;
    for (const art::WheelSpot& spot : look.wheels) {
        // Wheel spots are given in the drawing's own coordinates; this turns them into positions
        // on a picture of the given size.
        Vector2 at = art::OnDrawing(spot.at, size);
        // The radius is a percentage of the drawing's height: a radius of 20 gives 2 * 20 / 100 *
        // 1.5 = 0.6 units across. Order 5 below puts the wheel above the drawing at order 3.
        float across = 2 * spot.radius / 100 * size.y;
        SceneObject& wheel = Part(root.transform(), "Wheel" + std::to_string(k++), {at.x, at.y, 0});
        Picture(wheel, "Wheel", "wheel", {across, across}, Color::white(), 5);
    }

    // BuildSplash and BuildPlaceholderGame find this child by the name "Ignore" to switch it off,
    // so a new name has to be changed there too.
    SceneObject& label = Part(root.transform(), "Ignore", {0, 1.6f, 0});
    auto& text = label.AddComponent<RichText>();
    text.text = GameNames::GetGame(scene);
    text.color = Color::white();
    text.fontSize = 36;
    localisation::Localise(text, "gameName");
}

// Three circles trail off to the left, each 0.35 further out, 0.15 higher and 0.15 larger: the
// last is at (-2.5, -0.05) and 0.8 wide. Order 2 keeps them under a vehicle's drawing at order 3.
void BuildLaunchPuff(SceneObject& root) {
    root.name = "LaunchPuff";
    for (int k = 0; k < 3; ++k)
        Paint(Part(root.transform(), "Puff" + std::to_string(k),
                   {-1.8f - 0.35f * float(k), -0.35f + 0.15f * float(k), 0}),
              "Puff", {0.5f + 0.15f * float(k), 0.5f + 0.15f * float(k)}, {0.9f, 0.9f, 0.92f, 0.9f}, 2,
              SpriteShape::Circle);
}

void BuildBackButton(SceneObject& root) {
    root.name = "BackButton";
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = 20;
    root.AddComponent<art::CanvasScaler>();
    SceneObject& back = SceneObject::Create("Back", &root.transform());
    auto& rt = back.AddComponent<RectTransform>();
    // Both anchors on (0, 1) pin the button to the top left corner of the canvas, whatever the
    // screen size.
    rt.anchorMin = rt.anchorMax = {0, 1};
    art::Picture(back.AddComponent<Image>(), "circle", art::Colour("back"));
    back.AddComponent<Button>();
    // The arrow fills the button and lets presses through to it.
    SceneObject& arrow = SceneObject::Create("Arrow", &back.transform());
    auto& art = arrow.AddComponent<RectTransform>();
    art.anchorMin = {0.2f, 0.2f};
    art.anchorMax = {0.8f, 0.8f};
    // With no extra size the rect is just the span between its anchors, 0.2 to 0.8, so the icon
    // stays at 60% of the button when the button is resized.
    art.sizeDelta = {0, 0};
    auto& icon = arrow.AddComponent<Image>();
    art::Icon(icon, "Back");
    icon.raycastTarget = false;
}

Camera& MakeCamera(Transform* parent, const std::string& name, Color background) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.tag = "MainCamera";
    // The scenes are laid out around z 0, so the camera stands 10 units back to have them in front
    // of it.
    o.transform().SetLocalPosition({0, 0, -10});
    auto& cam = o.AddComponent<Camera>();
    cam.orthographicSize = 5;
    cam.backgroundColor = background;
    // Keeps about 17.8 units of width on any screen: 5 units up and down at 16:9.
    auto& aspect = o.AddComponent<ResponsiveCamera::CameraAspect>();
    aspect.camera = cam;
    aspect.cameraRespons = ResponsiveCamera::CameraAspect::CameraRespons::ScreenRatio;
    // This is the full view height, twice the orthographicSize of 5, and 10 * 16 / 9 gives the
    // 17.8 units of width. Change the two together.
    aspect.SetViewSize(10);
    return cam;
}

// Trees, houses and rocks around the planet; the carousel turns them to stand upright.
void BuildScenery(Transform& world) {
    struct Thing {
        float degrees;
        int kind; // 0 tree, 1 house, 2 rock, 3 flower
    };
    // Angles run anticlockwise from the right, so 90 would be the top of the planet. The kinds are
    // mixed so that like things seldom stand side by side.
    const Thing things[] = {{20, 0},  {45, 1},  {70, 3},  {100, 0}, {130, 2}, {155, 1}, {185, 0},
                            {210, 3}, {240, 1}, {265, 0}, {295, 2}, {320, 0}, {340, 3}, {5, 2}};
    int i = 0;
    for (const Thing& t : things) {
        float a = t.degrees * kPi / 180;
        Vector3 dir{std::cos(a), std::sin(a), 0};
        // The extra 0.5 lifts the centre of a trunk or house, both 1 unit high, so that its foot
        // meets the surface. A thing at 70 degrees lands at about (3.45, 9.49) from the planet's
        // centre. Nothing is rotated here.
        SceneObject& o = Part(world, "Scenery" + std::to_string(i++), dir * (kPlanetRadius + 0.5f));
        switch (t.kind) {
        case 0:
            Paint(o, "Trunk", {0.3f, 1.0f}, {0.45f, 0.3f, 0.15f}, 1);
            Paint(Part(o.transform(), "Crown", {0, 0.8f, 0}), "Crown", {1.3f, 1.3f}, {0.2f, 0.6f, 0.25f}, 2,
                  SpriteShape::Circle);
            break;
        case 1:
            Paint(o, "House", {1.4f, 1.0f}, {0.95f, 0.9f, 0.75f}, 1);
            Paint(Part(o.transform(), "HouseRoof", {0, 0.65f, 0}), "HouseRoof", {1.6f, 0.4f},
                  {0.75f, 0.25f, 0.2f}, 2);
            break;
        case 2:
            Paint(o, "Rock", {0.9f, 0.6f}, {0.55f, 0.55f, 0.6f}, 1, SpriteShape::Circle);
            break;
        // Kind 3 lands here, and so would any number without a case of its own.
        default:
            Paint(o, "Stem", {0.08f, 0.6f}, {0.25f, 0.55f, 0.2f}, 1);
            Paint(Part(o.transform(), "Bloom", {0, 0.35f, 0}), "Bloom", {0.35f, 0.35f}, {0.95f, 0.4f, 0.6f},
                  2, SpriteShape::Circle);
            break;
        }
    }
}

// Both anchors share one point, which makes sizeDelta the rect's actual size rather than a margin
// around a stretched one. The rect is returned so that callers can set its position in the same
// statement.
RectTransform& UiRect(SceneObject& o, Vector2 anchor, Vector2 size) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.sizeDelta = size;
    return rt;
}

// The star counter in the top right corner, with its two flight targets.
MenuCoinPresenter& BuildCoinCounter() {
    SceneObject& canvasObject = SceneObject::Create("MenuCanvas");
    auto& canvasRect = canvasObject.AddComponent<RectTransform>();
    canvasRect.anchorMin = canvasRect.anchorMax = {0, 0};
    // The canvas starts at the window's size in pixels; the scale factor and Fit below then bring
    // it to the 1080p layout.
    canvasRect.sizeDelta = {float(Screen::width()), float(Screen::height())};
    auto& menuCanvas = canvasObject.AddComponent<Canvas>();
    menuCanvas.sortingOrder = 5;
    canvasObject.AddComponent<HiddenDuringGiftShow>();
    // Laid out in 1080p pixels; a smaller window shrinks it, so the counter (and the strip
    // beside it where the ring ignores drags) keeps its share of the screen. Scaled now:
    // the children below are placed against the canvas's size.
    auto& scaler = canvasObject.AddComponent<art::CanvasScaler>();
    scaler.referenceHeight = 1080;
    // In a window 720 pixels high the factor is 720 / 1080 = 0.667, so the 220 wide counter covers
    // about 147 pixels.
    menuCanvas.scaleFactor = float(Screen::height()) / scaler.referenceHeight;
    menuCanvas.Fit();
    Transform& canvas = canvasObject.transform();

    const Vector2 corner{1, 1};
    // Stars and ScreenPlace both use this offset, so the counter's resting target is exactly where
    // it is first laid out. Moving one without the other would make it jump.
    const Vector2 rest{-150, -70};
    SceneObject& stars = SceneObject::Create("Stars", &canvas);
    UiRect(stars, corner, {220, 90}).SetAnchoredPosition(rest);
    art::Picture(stars.AddComponent<Image>(), "round box", art::Colour("panel"));
    SceneObject& icon = SceneObject::Create("StarIcon", &stars.transform());
    UiRect(icon, {0.5f, 0.5f}, {60, 60}).SetAnchoredPosition({-65, 0});
    art::Picture(icon.AddComponent<Image>(), "star", art::Colour("star"));
    SceneObject& count = SceneObject::Create("Count", &stars.transform());
    UiRect(count, {0.5f, 0.5f}, {120, 60}).SetAnchoredPosition({35, 0});
    auto& text = count.AddComponent<RichText>();
    text.fontSize = 48;
    text.color = Color::white();

    // The two targets are bare rects without a picture; the presenter receives only their
    // transforms. This one is above the middle of the screen and 1.8 times as large.
    SceneObject& centre = SceneObject::Create("ScreenCentere", &canvas);
    UiRect(centre, {0.5f, 0.5f}, {220, 90}).SetAnchoredPosition({0, 60});
    centre.transform().SetLocalScale({1.8f, 1.8f, 1});
    SceneObject& place = SceneObject::Create("ScreenPlace", &canvas);
    UiRect(place, corner, {220, 90}).SetAnchoredPosition(rest);

    // The sparkle has no parent, so it is not part of the canvas. Inactive, with no burst and no
    // play on start, it shows nothing until it is switched on and made to emit.
    SceneObject& sparkle = SceneObject::Create("Sparkle");
    auto& ps = sparkle.AddComponent<ParticleSystem>();
    ps.playOnStart = false;
    ps.burstCount = 0;
    ps.startColor = Color(1, 0.9f, 0.3f);
    ps.startLifetime = 0.6f;
    sparkle.SetActive(false);

    auto& source = stars.AddComponent<AudioSource>();
    // The presenter has to stay on the Stars object: BuildMenu reads the counter's RectTransform
    // from the object this component sits on.
    auto& presenter = stars.AddComponent<MenuCoinPresenter>();
    presenter.particleSystem = ps;
    presenter.coinTextField = text;
    presenter.screenCentere = centre.transform();
    presenter.screenPlace = place.transform();
    presenter.coinAddinSound = sound::Clip("Effect_5");
    presenter.audioSource = source;
    return presenter;
}

// --- airport page -----------------------------------------------------------------------------

// Where the airport page's things stand on the page, in world units (the page rests at x 0).
const Vector3 kGlobeAt{0, -0.2f, 0};
constexpr float kGlobeSize = 6.4f;
const Vector3 kWorldNameAt{0, 3.9f, 0};
// On a 17.8 unit wide view, x 1.8 is 0.5 + 1.8 / 17.8, or about 0.60 of the width.
const Vector3 kPlayAt{1.8f, -3.3f, 0}; // inside the page's tap band, 0.45 to 0.75 of the width
const Vector3 kHintAt{5.6f, -0.2f, 0};

// Keeps the idle play button breathing while its world's animator runs.
class PlayButtonPulse : public Component {
public:
    Ref<SpriteAnimator> animator;
    void OnFrame() override {
        auto* a = animator.get();
        // With the animator off the scale is left alone, so a button that was shrunk to zero stays
        // hidden instead of being scaled up again each frame.
        if (!a || !a->enabled()) return;
        // The scale swings 6% around 2, between 1.88 and 2.12; a normalizedTime of 0.25 gives the
        // peak. One unit of normalizedTime is one full sine wave, so the pulse has no jump when
        // the clip loops.
        float s = 2 * (1 + 0.06f * std::sin(2 * kPi * a->normalizedTime()));
        transform().SetLocalScale({s, s, s});
    }
};

// Fixed data for one airport world. The row's place in kWorlds becomes its index on the page and
// also picks its scenery, so reordering the rows changes which clouds go with which globe.
struct AirportWorldLook {
    int scene;
    const char* globe;
    Color sky;
};

// The world's label reads the game's name; a translation replaces it where the tables have one.
std::string WorldLabel(int scene) {
    // Works on its own copy, so the names table keeps its underscores; "A_B" becomes "A B" on the
    // label only. The world's gameName field still gets the name unchanged.
    std::string name = GameNames::GetGame(scene);
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

// Clouds, snowflakes or a sun: what stands around the globe of one world only.
std::vector<Ref<SceneObject>> BuildWorldScenery(Transform& page, int world) {
    struct Blob {
        Vector3 at;
        float size;
        Color tint;
    };
    const Color cloud{1, 1, 1, 0.95f};
    // One list per world, in the order of kWorlds. Every blob is centred at least 4.6 units from
    // the middle, clear of the globe, whose half width is 3.2.
    const std::vector<Blob> blobs[] = {
        {{{-6.4f, 2.6f, 0}, 1.2f, cloud},
         {{-5.6f, 2.8f, 0}, 1.5f, cloud},
         {{-4.8f, 2.6f, 0}, 1.1f, cloud},
         {{5.2f, 1.6f, 0}, 1.0f, cloud},
         {{5.9f, 1.8f, 0}, 1.3f, cloud},
         {{6.6f, 1.6f, 0}, 0.9f, cloud}},
        {{{-6.2f, 2.4f, 0}, 0.35f, cloud},
         {{-4.9f, 1.2f, 0}, 0.25f, cloud},
         {{-6.8f, -0.4f, 0}, 0.3f, cloud},
         {{-5.2f, -2.4f, 0}, 0.35f, cloud},
         {{5.0f, 2.6f, 0}, 0.3f, cloud},
         {{6.5f, 1.4f, 0}, 0.35f, cloud},
         {{4.6f, -2.8f, 0}, 0.25f, cloud},
         {{6.2f, -1.8f, 0}, 0.3f, cloud}},
        {{{-5.8f, 2.4f, 0}, 1.8f, {1, 0.85f, 0.25f, 1}},
         {{5.4f, 2.2f, 0}, 1.2f, cloud},
         {{6.2f, 2.4f, 0}, 1.5f, cloud}},
    };
    std::vector<Ref<SceneObject>> made;
    SceneObject& group = Part(page, "Scenery" + std::to_string(world), Vector3::zero());
    int k = 0;
    // The remainder keeps the index inside the three lists: a fourth world, index 3, would reuse
    // the first one. The index must not be negative.
    for (const Blob& b : blobs[world % 3])
        Paint(Part(group.transform(), "Blob" + std::to_string(k++), b.at), "AirportBlob", {b.size, b.size},
              b.tint, 0, SpriteShape::Circle);
    // The blobs hang under one group, so switching that single object hides or shows them all, and
    // it is the only entry returned. It starts hidden, as no world has been chosen yet.
    group.SetActive(false);
    made.emplace_back(group);
    return made;
}

// The second menu page: the airport worlds, one globe at a time, with names and play buttons.
GameMenu& BuildAirportPage(Transform& menu, Camera& cam) {
    static const AirportWorldLook kWorlds[] = {
        {16, "globe_airport", {0.55f, 0.8f, 0.96f}},
        {14, "globe_switzerland", {0.72f, 0.85f, 0.97f}},
        {15, "globe_maldives", {0.42f, 0.84f, 0.9f}},
    };
    // Beside the carousel page; the slider brings it to x 0.
    SceneObject& root = Part(menu, "AirportMenu", {100, 0, 0});
    auto& slide = root.AddComponent<GameMenu>();
    // The page is a child at zero under the object that slides, so everything on it keeps its page
    // coordinates while the parent moves between x 100 and 0.
    SceneObject& pageObject = Part(root.transform(), "AirportPage", Vector3::zero());
    auto& page = pageObject.AddComponent<AirportPage>();
    Transform& t = pageObject.transform();

    // Both globe renderers stand at the same spot, this one a layer above the real globe, so it
    // covers that globe while it has a sprite. Neither gets a sprite here.
    SceneObject& fake = Part(t, "FakeGlobe", kGlobeAt);
    page.fakeWorldRenderer = fake.AddComponent<SpriteRenderer>();
    page.fakeWorldRenderer->sortingOrder = 3;
    SceneObject& globe = Part(t, "Globe", kGlobeAt);
    page.worldRenderer = globe.AddComponent<SpriteRenderer>();
    page.worldRenderer->sortingOrder = 2;
    // Each switch turns the globe on by 190 degrees: the first one brings it upright.
    globe.transform().SetLocalRotation(Quaternion::Euler(0, 0, -190));
    page.gameNamePoint = Part(t, "GameNamePoint", kWorldNameAt).transform();
    page.camera = cam;

    SceneObject& hint = Part(t, "Arrow", kHintAt);
    auto& arrow = art::PaintPicture(hint, "arrow left", {1.4f, 1.4f}, Color::white(), 6);
    // The hint starts fully transparent; its alpha has to be raised before it can be seen.
    arrow.color = {1, 1, 1, 0};
    page.arrow = arrow;

    for (const AirportWorldLook& look : kWorlds) {
        // Read before the push at the end of the loop, so it is the index this world is about to
        // get: 0 for the first, then 1 and 2.
        int i = int(page.worldIteams.size());
        AirportWorldIteams world;
        world.worldSprite = art::Drawn("Globe_" + std::to_string(look.scene), look.globe,
                                       {kGlobeSize, kGlobeSize}, Color::white(), 512);
        world.sceneIndex = look.scene;
        world.gameName = GameNames::GetGame(look.scene);
        world.skyColor = look.sky;

        SceneObject& label = Part(t, "WorldName" + std::to_string(i), kWorldNameAt);
        auto& text = label.AddComponent<RichText>();
        text.text = WorldLabel(look.scene);
        text.fontSize = 80;
        text.bold = true;
        text.sortingOrder = 8;
        text.color = Color::white();
        text.outlineColor = {0.18f, 0.16f, 0.2f, 1};
        text.outlineWidth = 0.5f;
        localisation::Localise(text);
        // The label is active but has no size, so it stays unseen until it is scaled up. The play
        // button below starts the same way.
        label.transform().SetLocalScale(Vector3::zero());
        world.name = label.transform();

        SceneObject& play = Part(t, "PlayButton" + std::to_string(i), kPlayAt);
        auto& button = play.AddComponent<SpriteRenderer>();
        button.sprite = art::Drawn("PlayButton", "play_button", {1, 1});
        button.sortingOrder = 7;
        auto& animator = play.AddComponent<SpriteAnimator>();
        animator.states = {{"Idle", 1.2f, true}};
        // Must start disabled: PlayButtonPulse writes the scale on each frame while the animator
        // runs, which would undo the zero scale set below and show the buttons of all the worlds
        // at once.
        animator.SetEnabled(false);
        play.AddComponent<PlayButtonPulse>().animator = animator;
        play.transform().SetLocalScale(Vector3::zero());
        world.playButton = play.transform();
        world.playButtonAnimator = animator;

        world.iteamToActivation = BuildWorldScenery(t, i);
        page.worldIteams.push_back(std::move(world));
    }
    slide.gameMenuController = page;
    return slide;
}

// The airport button with its notification dot, beside the star counter in the top right
// corner; the settings panel moves it with the counter.
void BuildAirportButton(AditionalMenu& slider) {
    SceneObject& canvasObject = art::ScreenCanvas("AirportCanvas", 15);
    canvasObject.AddComponent<HiddenDuringGiftShow>();

    // Where the button stands while the counter shows: under it, inside the strip beside the
    // counter where the carousel ignores taps.
    const Vector2 corner{1, 1};
    // The x is the counter's own, and the y is 120 below its -70. These offsets must follow the
    // counter if it is moved.
    const Vector2 underCounter{-150, -190};
    SceneObject& point = SceneObject::Create("AirportButtonPoint", &canvasObject.transform());
    UiRect(point, corner, {110, 110}).SetAnchoredPosition(underCounter);

    SceneObject& button = SceneObject::Create("AirportButton", &canvasObject.transform());
    UiRect(button, corner, {110, 110}).SetAnchoredPosition(underCounter);
    art::Picture(button.AddComponent<Image>(), "circle", Color(0.2f, 0.55f, 0.92f));
    auto& press = button.AddComponent<Button>();
    art::ButtonIcon(button, "Airport");
    SceneObject& dot = SceneObject::Create("Notification", &button.transform());
    UiRect(dot, corner, {34, 34}).SetAnchoredPosition({-12, -12});
    auto& dotImage = dot.AddComponent<Image>();
    art::Picture(dotImage, "circle", art::Colour("brake"));
    // Without this the dot would catch presses on the button's corner instead of letting them
    // through.
    dotImage.raycastTarget = false;

    Ref<AditionalMenu> s(slider);
    // The handler holds a Ref rather than a plain reference, so a press after the slider is gone
    // does nothing.
    press.onClick.Add([s] {
        if (auto* x = s.get()) x->GoToAirport();
    });
    slider.airportMenuButton = button;
    slider.notifiButton = dot;
}

} // namespace

namespace shell {

// The list is filled on the first call and then kept, so later changes to the scene table are not
// seen. The ring takes its games in table order.
const std::vector<int>& CarouselScenes() {
    static const std::vector<int> games = [] {
        std::vector<int> ring;
        for (const scenes::SceneRow& row : scenes::Table())
            if (row.entry == scenes::Entry::Ring) ring.push_back(row.number);
        return ring;
    }();
    return games;
}

// Scene 5 gives "Shell/Vehicle/5". Registering and loading both build the path here, which keeps
// them in step.
std::string VehicleTemplatePath(int scene) {
    return "Shell/Vehicle/" + std::to_string(scene);
}

// --- splash -------------------------------------------------------------------------------

void SplashClip::OnStart() {
    StartRoutine(Play());
}

// Grows the sign and drives the car in side by side, waits until length has passed, then reports
// the end through the relay. A missing sign or car is skipped and the end is still reported.
Routine SplashClip::Play() {
    Animation::AnimationController animation;
    if (auto* s = sign.get()) {
        s->SetLocalScale(Vector3::zero());
        // The scaling is started but not awaited, so the car sets off at the same time. The
        // controller is a local of the routine and lives until the routine ends.
        animation.ScaleMove(*this, *s, Vector3::one(), 4);
    }
    float t = 0;
    // The car's own starting place is kept, and only its x runs to 0; y and z stay as they were
    // laid out.
    Vector3 from = car ? car->localPosition() : Vector3::zero();
    while (t < length) {
        t += Time::deltaTime();
        // Looked up again on each frame, because the car may be destroyed while the routine waits.
        // It arrives after 60% of the length and then stands still: with a length of 5 it is there
        // at 3 seconds.
        if (auto* c = car.get())
            c->SetLocalPosition(
                Vector3::Lerp(from, {0, from.y, from.z}, Mathf::Clamp01(t / (0.6f * length))));
        co_await NextFrame{};
    }
    if (auto* r = relay.get()) r->OnAnimationComplete();
}

void BuildSplash(Scene&) {
    Host& h = Host::Current();

    // The managers are created without a parent, so they do not belong to the Splash object and do
    // not go away with it.
    SceneObject::Create("GeneralTransformManager").AddComponent<GeneralTransformManager>();

    SceneObject& keeper = SceneObject::Create("BackButtonController");
    keeper.AddComponent<BackButtonController>().buttonTemplate = h.assets().LoadTemplate(kBackButton);

    sound::CreateAudioManager();
    localisation::CreateLocalisation();

    SceneObject& splash = SceneObject::Create("Splash");
    splash.AddComponent<GeneralSave>();
    Camera& cam = MakeCamera(&splash.transform(), "SplashCamera", Color(0.98f, 0.85f, 0.3f));

    SceneObject& bg = Part(splash.transform(), "Background", {0, 0, 0});
    auto& bgSprite = Paint(bg, "SplashBackground", {16, 9}, Color(0.99f, 0.8f, 0.25f), 0);
    Paint(Part(splash.transform(), "Road", {0, -3.2f, 0}), "SplashRoad", {40, 1.6f}, {0.3f, 0.3f, 0.33f}, 1);

    SceneObject& sign = Part(splash.transform(), "Sign", {0, 1.8f, 0});
    Picture(sign, "SplashSign", "round box", {7, 2.2f}, {0.9f, 0.2f, 0.25f}, 2);
    Paint(Part(sign.transform(), "SignStripe", {0, -0.75f, 0}), "SplashStripe", {6.2f, 0.2f}, Color::white(),
          3);
    auto& title = Part(sign.transform(), "Title", {0, 0.1f, 0}).AddComponent<RichText>();
    title.text = "vroom";
    title.color = Color::white();
    title.fontSize = 120;

    // The clip moves this holder while the car rests at zero inside it. At x -12 a car 3 * 1.6 =
    // 4.8 wide ends at -9.6, just outside the view's left edge at about -8.9.
    SceneObject& carHolder = Part(splash.transform(), "SplashCar", {-12, -1.9f, 0});
    // The result is used without a null test, so InstallShell must already have registered a
    // vehicle for scene 5.
    SceneObject& car = Instantiate(*h.assets().LoadTemplate(VehicleTemplatePath(5)), &carHolder.transform());
    car.name = "Car";
    car.transform().SetLocalPosition(Vector3::zero());
    car.transform().SetLocalScale({1.6f, 1.6f, 1.6f});
    if (Transform* label = car.transform().FindChild("Ignore")) label->object().SetActive(false);

    auto& relay = splash.AddComponent<SplashAnimation>();
    auto& clip = splash.AddComponent<SplashClip>();
    clip.sign = sign.transform();
    clip.car = carHolder.transform();
    clip.relay = relay;

    SceneObject& sounds = SceneObject::Create("SplashSounds");
    auto& source = sounds.AddComponent<AudioSource>();
    auto& controller = sounds.AddComponent<AudioController>();
    for (const char* name : {"Splash_0", "Splash_1", "Splash_2", "Splash_3"})
        controller.audioClips.push_back(sound::Clip(name));

    SceneObject& control = SceneObject::Create("Splashscreen");
    auto& splashscreen = control.AddComponent<Splashscreen>();
    splashscreen.audioSource = source;
    splashscreen.audioController = controller;
    splashscreen.willOpenGift = false;
    splashscreen.background = bgSprite;
    splashscreen.camera = cam;

    Ref<Splashscreen> target(splashscreen);
    // Last link of the chain from SplashClip::Play through the relay to the splash screen. The Ref
    // lets a finish that comes after the screen is gone pass without effect.
    relay.onAnimationComplete.Add(splashscreen, [target] {
        if (auto* s = target.get()) s->OnAnimationComplete();
    });
}

// --- main menu ----------------------------------------------------------------------------

void BuildMenu(Scene& scene) {
    // The usual menu shows the whole ring; the overload below takes any list of games, in the
    // order given.
    BuildMenu(scene, CarouselScenes());
}

void BuildMenu(Scene&, const std::vector<int>& games) {
    Host& h = Host::Current();
    SceneObject& menu = SceneObject::Create("Menu");
    menu.AddComponent<GeneralSave>();
    SceneObject& content = SceneObject::Create("MenuContent", &menu.transform());

    SceneObject& world = Part(content.transform(), "World", {0, -kRingDepth, 0});
    // The planet is the world's own picture; the world's children are its scenery.
    Paint(world, "Planet", {2 * kPlanetRadius, 2 * kPlanetRadius}, {0.35f, 0.72f, 0.3f}, 0,
          SpriteShape::Circle);
    BuildScenery(world.transform());
    // Shares its centre with the planet, so things turned around either one circle the same point.
    SceneObject& middle = Part(content.transform(), "Middle", {0, -kRingDepth, 0});

    SceneObject& page = SceneObject::Create("GameMenu", &content.transform());
    auto& scroll = page.AddComponent<ScreenScroll>();
    for (int game : games) {
        SceneSprite row;
        row.sceneNumber = game;
        // Rows point at the templates themselves; nothing is instantiated here. A game without a
        // vehicle template still gets its row, with objectSprite left unset.
        if (SceneObject* tpl = h.assets().LoadTemplate(VehicleTemplatePath(game)))
            row.objectSprite = tpl->transform();
        if (SceneObject* puff = h.assets().LoadTemplate(kLaunchPuff)) row.partPrefab = puff->transform();
        row.shadowText = GameNames::GetGame(game);
        scroll.sprites.push_back(row);
    }
    scroll.minus = kRingDepth;
    scroll.num = 20;
    scroll.startXRotation = -90;
    scroll.world = world.transform();
    scroll.middle = middle.transform();
    scroll.radius = kRingRadius;
    scroll.angle = kRingAngle;
    scroll.minItemSize = 2.4f;
    scroll.maxItemSize = 3.6f;
    // A tap on a neighbour turns the ring toward it instead of shifting the ring aside.
    scroll.ofsetDir = 0;
    scroll.changeAnimation = AnimationCurve::EaseInOut(0, 0, 1, 1);
    scroll.backgroundColor = Color(0.55f, 0.8f, 0.96f);

    SceneObject& gifts = SceneObject::Create("GiftsMenu", &content.transform());
    scroll.giftsMenu = gifts.AddComponent<GiftsMenu>();
    // Switched off only after the component is attached and handed to the carousel, which can
    // therefore reach the hidden menu.
    gifts.SetActive(false);

    // The same camera is handed to the carousel here and to the airport page below, so a change
    // one of them makes to it shows on the other.
    Camera& cam = MakeCamera(&menu.transform(), "MenuCamera", Color(0.98f, 0.85f, 0.3f));
    scroll.mainCamera = cam;

    // The counter's canvas is created outside the menu content, so it stays in place when a page
    // slides.
    MenuCoinPresenter& coins = BuildCoinCounter();
    scroll.menuCoinPresenter = coins;
    scroll.stars = coins.object().GetComponent<RectTransform>();

    SceneObject& sounds = SceneObject::Create("MenuSounds");
    sounds.AddComponent<AudioController>();

    // Two pages side by side: the carousel and the airport worlds; the slider picks the one
    // the menu opens on.
    auto& mainPage = content.AddComponent<GameMenu>();
    mainPage.gameMenuController = scroll;
    GameMenu& airportPage = BuildAirportPage(menu.transform(), cam);
    auto& slider = SceneObject::Create("AditionalMenu", &menu.transform()).AddComponent<AditionalMenu>();
    slider.mainMenu = mainPage;
    slider.airportMenu = airportPage;
    slider.screenScroll = scroll;
    slider.menuCoinPresenter = coins;
    BuildAirportButton(slider);

    Ref<ScreenScroll> carousel(scroll);
    scroll.OnMenuGenerated.Add(scroll, [carousel] {
        // The count is read when the event fires, since the carousel's items are not made in this
        // function.
        if (auto* s = carousel.get())
            Log::Info("main menu ready: " + std::to_string(s->scrollItems.size()) + " games on the carousel");
    });
}

// --- placeholder games --------------------------------------------------------------------

void BuildPlaceholderGame(Scene&, int number) {
    // Without a vehicle template for the number, the scene still gets its camera, ground and road,
    // just no car.
    Host& h = Host::Current();
    SceneObject& root = SceneObject::Create(GameNames::GetGame(number));
    MakeCamera(&root.transform(), "GameCamera", Color(0.6f, 0.85f, 0.98f));
    Paint(Part(root.transform(), "Ground", {0, -3.5f, 0}), "Ground", {40, 3}, {0.4f, 0.7f, 0.3f}, 0);
    Paint(Part(root.transform(), "Road", {0, -2.3f, 0}), "Road", {40, 1.2f}, {0.3f, 0.3f, 0.33f}, 1);
    if (SceneObject* tpl = h.assets().LoadTemplate(VehicleTemplatePath(number))) {
        SceneObject& car = Instantiate(*tpl, &root.transform());
        car.name = "Car";
        // The game's name is on the car's side already.
        if (Transform* label = car.transform().FindChild("Ignore")) label->object().SetActive(false);
        // At 1.5 times its size the 1.5 high drawing reaches 1.125 below its centre, to y -2.025.
        // The road spans -2.9 to -1.7, so the car stands on it.
        car.transform().SetLocalPosition({0, -0.9f, 0});
        car.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    }
    SceneObject::Create("Back_1", &root.transform()).tag = "SceneType";
}

} // namespace shell

void InstallShell(Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate(kBackButton, BuildBackButton);
    assets.RegisterTemplate(kLaunchPuff, BuildLaunchPuff);
    // Must come before the loop, which reads that table. The returned name itself is not needed.
    GameNames::GetGame(1); // builds the table
    for (const auto& row : GameNames::GamesName()) {
        // Rows of another type get no vehicle, so loading a vehicle path for their scene finds no
        // template registered here.
        if (row.gameType != GameType::Game) continue;
        int n = row.sceneId;
        assets.RegisterTemplate(shell::VehicleTemplatePath(n),
                                [n](SceneObject& root) { BuildVehicle(root, n); });
    }
}

} // namespace content
