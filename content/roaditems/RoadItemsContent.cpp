/*
 * Builds the objects that road games put on their road, and the star counter shown over it.
 * InstallRoadItems ties each template name to a build function that receives an empty root and
 * gives it its collider, its behaviour component and, for all but the water, something to draw.
 * The small helpers at the top do the common part, and their order matters: the picture is set
 * first, because Item copies it from the renderer. AddWallet stands apart from the templates and
 * assembles the counter directly on an object of the scene.
 */
#include "content/roaditems/RoadItemsContent.h"

#include "content/art/Art.h"

#include <string>

#include "driving/coins/Coin.h"
#include "driving/coins/CoinPresenter.h"
#include "driving/coins/Wallet.h"
#include "driving/effects/GorkaEffect.h"
#include "driving/effects/PuddleEffect.h"
#include "driving/effects/SpeedUpEffect.h"
#include "driving/effects/SpringboardEffect.h"
#include "driving/effects/TramplinEffect.h"
#include "driving/effects/WaterEffector.h"
#include "driving/spawning/Collectable.h"
#include "driving/spawning/SpawnItem.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SplineLine.h"
#include "platform/text/RichText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "shell/layout/ScreenAnchor.h"

using host::Color;
using host::SceneObject;
using host::Vector2;
using host::Vector3;

namespace content {

namespace {

// Shared by the coin on the road and the star in the counter, so that the two match.
const Color kStar{1.0f, 0.84f, 0.10f, 1};
// The counter keeps its size for the screen's height.
constexpr float kCounterReferenceHeight = 1080;

// The default order 8 puts an item above the effect zones, which Zone paints at order 2.
host::SpriteRenderer& Paint(SceneObject& o, const std::string& name, Vector2 size, Color tint,
                            host::SpriteShape shape = host::SpriteShape::Box, int order = 8) {
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.sprite = host::MakeSprite(name, size, tint, shape);
    r.sortingOrder = order;
    return r;
}

// A trigger reports the overlap but does not stop the car. The offset moves the box away from the
// object's origin, not the object itself.
host::BoxCollider& Trigger(SceneObject& o, Vector2 size, Vector2 offset = {}) {
    auto& box = o.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.offset = offset;
    return box;
}

// The list of variants starts with the sprite the renderer holds at this moment, so a sprite
// changed later is not picked up. The item is returned so that a caller can put in a longer list,
// as BuildCoin does.
SpawnItem& Item(SceneObject& o, host::SpriteRenderer& r) {
    auto& item = o.AddComponent<SpawnItem>();
    item.spriteRenderer = r;
    item.viewVariants = {r.sprite};
    return item;
}

void BuildCoin(SceneObject& root) {
    auto& r = Paint(root, "star", {1, 1}, kStar, host::SpriteShape::Circle);
    // Replaces the plain circle from Paint and has to come before Item, which reads r.sprite.
    r.sprite = content::art::Pictured("star", "star", {1, 1}, kStar);
    Trigger(root, {1, 1});
    // Overwrites the single entry made by Item with two looks, the usual gold and a brighter one.
    // Both are 1 by 1, so the same trigger fits either.
    Item(root, r).viewVariants = {
        r.sprite, content::art::Pictured("star bright", "star", {1, 1}, Color{1, 0.92f, 0.4f, 1})};
    root.AddComponent<Coin>();
}

// A low block standing on the road: the car jumps it or bumps into it.
void BuildBarier(SceneObject& root) {
    auto& r = Paint(root, "barier", {1.2f, 1.2f}, Color{0.85f, 0.25f, 0.15f, 1});
    // Added directly and not through Trigger, which would let the car drive through the block.
    auto& box = root.AddComponent<host::BoxCollider>();
    box.size = {1.2f, 1.2f};
    Item(root, r);
}

// A ramp obstacle: its zone pushes the car forward, coins follow the ramp's direction.
void BuildSpringboard(SceneObject& root) {
    root.tag = "effect";
    auto& r = Paint(root, "springboard", {3, 1}, Color{0.3f, 0.5f, 0.9f, 1});
    // Raised by half its height, the box covers 0 to 2 above the origin, so a car on the ramp is
    // still inside it.
    Trigger(root, {3, 2}, {0, 1});
    Item(root, r);
    auto& board = root.AddComponent<SpringboardEffect>();
    SceneObject& p1 = SceneObject::Create("Point1", &root.transform());
    p1.transform().SetLocalPosition({-1.5f, 0, 0});
    SceneObject& p2 = SceneObject::Create("Point2", &root.transform());
    p2.transform().SetLocalPosition({1.5f, 1, 0});
    // Listed from the low end to the high end: the ramp rises 1 unit over a length of 3, as wide
    // as its picture.
    board.points = {p1.transform(), p2.transform()};
}

// Kind is the component that gives the item its behaviour; picture, size and trigger are the same
// for every kind, and only the tint tells them apart.
template <class Kind> void BuildGift(SceneObject& root, Color tint) {
    // The parcel with its bow, in the gift's own colour.
    auto& r = root.AddComponent<host::SpriteRenderer>();
    r.sprite = art::Drawn("gift", "icon_gifts", {1.5f, 1.5f}, tint);
    r.sortingOrder = 8;
    Trigger(root, {1.5f, 1.5f});
    Item(root, r);
    root.AddComponent<Kind>();
}

// Common part of the effect zones: tag, picture and trigger, with the effect component left to the
// caller. The trigger is lifted by half its height so that its lower edge lies on the origin; a
// puddle 0.6 high gets an offset of 0.3 and covers 0 to 0.6.
SceneObject& Zone(SceneObject& root, const std::string& name, Vector2 size, Color tint) {
    root.tag = "effect";
    Paint(root, name, size, tint, host::SpriteShape::Box, 2);
    Trigger(root, size, {0, size.y * 0.5f});
    return root;
}

void BuildPuddle(SceneObject& root) {
    Zone(root, "puddle", {4, 0.6f}, Color{0.3f, 0.45f, 0.8f, 0.8f});
    auto& puddle = root.AddComponent<PuddleEffect>();
    // Water thrown up by the wheels, over the road and the car.
    auto& splash = SceneObject::Create("Splash", &root.transform()).AddComponent<host::ParticleSystem>();
    // The splash stays quiet until it is started; the effect receives it at the end of this
    // function.
    splash.playOnStart = false;
    splash.startColor = Color{0.75f, 0.88f, 1, 0.9f};
    splash.colorOverLifetime = Color{1, 1, 1, 0};
    splash.startSize = 0.35f;
    splash.sizeOverLifetime = 0.5f;
    splash.startSpeed = 3;
    splash.startLifetime = 0.5f;
    // One run of 0.4 seconds gives about 26 drops: 10 at once and 40 a second for the rest, which
    // is 16.
    splash.burstCount = 10;
    splash.rateOverTime = 40;
    splash.duration = 0.4f;
    splash.sortingOrder = 20;
    puddle._particleSystem = splash;
}

void BuildSpeedUp(SceneObject& root) {
    Zone(root, "speed up", {3, 1}, Color{0.95f, 0.6f, 0.1f, 0.8f});
    root.AddComponent<SpeedUpEffect>();
}

void BuildTramplin(SceneObject& root) {
    Zone(root, "tramplin", {3, 1}, Color{0.6f, 0.3f, 0.8f, 0.8f});
    root.AddComponent<TramplinEffect>();
}

void BuildGorka(SceneObject& root) {
    Zone(root, "gorka", {6, 2}, Color{0.5f, 0.7f, 0.4f, 0.8f});
    SceneObject& line = SceneObject::Create("Line", &root.transform());
    auto& l = line.AddComponent<host::LineRenderer>();
    // The points are relative to the item, so the hump moves along wherever the item is placed. It
    // spans the zone's full width of 6, and its top at 1.5 stays inside the trigger's height of 2.
    l.useWorldSpace = false;
    l.positions = {{-3, 0, 0}, {0, 1.5f, 0}, {3, 0, 0}};
    root.AddComponent<GorkaEffect>();
}

void BuildWater(SceneObject& root) {
    auto& edge = root.AddComponent<host::EdgeCollider>();
    edge.isTrigger = true;
    edge.SetPoints({{-10, 0}, {10, 0}});
    root.AddComponent<WaterEffector>();
}

} // namespace

void InstallRoadItems(host::Host& host) {
    auto& assets = host.assets();
    assets.RegisterTemplate("Driving/Coin", BuildCoin);
    assets.RegisterTemplate("Driving/Barier", BuildBarier);
    assets.RegisterTemplate("Driving/Springboard", BuildSpringboard);
    // The gifts need a lambda because BuildGift also takes a type and a colour, while a template
    // builder is given the root alone.
    assets.RegisterTemplate("Driving/Gift", [](SceneObject& root) {
        BuildGift<GiftColletable>(root, Color{0.9f, 0.2f, 0.6f, 1});
    });
    assets.RegisterTemplate("Driving/FinalGift", [](SceneObject& root) {
        BuildGift<FinalCollector>(root, Color{0.6f, 0.2f, 0.9f, 1});
    });
    assets.RegisterTemplate("Driving/Finish", [](SceneObject& root) {
        BuildGift<FinishMode>(root, Color{0.2f, 0.8f, 0.3f, 1});
    });
    assets.RegisterTemplate("Driving/Puddle", BuildPuddle);
    assets.RegisterTemplate("Driving/SpeedUp", BuildSpeedUp);
    assets.RegisterTemplate("Driving/Tramplin", BuildTramplin);
    assets.RegisterTemplate("Driving/Gorka", BuildGorka);
    assets.RegisterTemplate("Driving/Water", BuildWater);
}

Wallet& AddWallet(SceneObject& object, bool loadOnStart) {
    auto& wallet = object.AddComponent<Wallet>();
    wallet.loadOnStart = loadOnStart;
    // A root of its own: only a root canvas is pinned to the screen.
    SceneObject& canvas = art::ScreenCanvas("CoinCanvas", 5, kCounterReferenceHeight);
    SceneObject& panel = SceneObject::Create("CoinPanel", &canvas.transform());
    auto& panelRect = panel.AddComponent<host::RectTransform>();
    // With both anchors in the same corner, sizeDelta is the panel's actual size and the position
    // is an offset from that corner, hence the negative values.
    panelRect.anchorMin = panelRect.anchorMax = {1, 1};
    panelRect.sizeDelta = {240, 100};
    panelRect.SetAnchoredPosition({-160, -80});
    panel.AddComponent<ScreenAnchor>(); // stays in the top right corner when the screen changes
    SceneObject& star = SceneObject::Create("Star", &panel.transform());
    auto& starRect = star.AddComponent<host::RectTransform>();
    starRect.sizeDelta = {80, 80};
    starRect.SetAnchoredPosition({-60, 0});
    content::art::Picture(star.AddComponent<host::Image>(), "star", kStar);
    SceneObject& text = SceneObject::Create("Count", &panel.transform());
    auto& textRect = text.AddComponent<host::RectTransform>();
    // Measured from their centres, the star covers -100 to -20 and the text -20 to 120, so they
    // meet without overlapping and the text ends at the panel's right edge. Widening one means
    // moving the other.
    textRect.sizeDelta = {140, 80};
    textRect.SetAnchoredPosition({50, 0});
    auto& count = text.AddComponent<host::RichText>();
    count.SetText("0");
    // Wired last, since it needs the wallet, the star and the text to exist.
    auto& presenter = object.AddComponent<CoinPresenter>();
    presenter.wallet = wallet;
    presenter.star = starRect;
    presenter.coinCountText = count;
    return wallet;
}

} // namespace content
