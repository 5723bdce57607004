/*
 * Builds the snow objects, some as named templates and some as parts added to a scene under
 * construction. InstallWinter registers the manager and the snow pile with the asset store, while
 * AddWinterDecorations is called directly and its result is what WinterPart takes as parent. The
 * components built here refer to children of the same root, so those children must stay with it.
 */
#include "content/winter/WinterContent.h"

#include "content/Builders.h"
#include "content/art/Art.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "progression/WinterManager.h"
#include "progression/winter/WinterScenery.h"

using namespace host;

namespace content {

void BuildWinterManager(SceneObject& root, bool winter) {
    auto& manager = root.AddComponent<WinterManager>();
    manager.isWinter = winter;
    manager.timeInterval = 0.01f;
    manager.pause = false;
    manager.scaler = 5;
    const float sizes[] = {0.12f, 0.18f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        SceneObject& blob = Child(root, "CircleSnow" + std::to_string(i));
        auto& r = art::Paint(blob, "snow blob", {sizes[i], sizes[i]}, Color::white(), 0, SpriteShape::Circle);
        // The list refers to the blobs' renderers, smallest first; the blobs themselves stay under
        // `root`.
        manager.circleSnowPrefab.emplace_back(&r);
        blob.SetActive(false);
    }
    SceneObject& flake = Child(root, "SnowFlake");
    auto& fr = art::PaintPicture(flake, "star", {0.4f, 0.4f}, Color::white(), 0);
    manager.snowFlake = &fr;
    // The flake's own sprite goes first, so the flake must be painted before this; the second is a
    // smaller, bluish star.
    manager.snowFlakesSprites = {
        fr.sprite, art::Pictured("snow flake", "star", {0.3f, 0.3f}, Color(0.85f, 0.93f, 1.0f, 1))};
    flake.SetActive(false);
}

void InstallWinter(Host& host) {
    // A template builder takes just the root, so the lambda supplies the season.
    host.assets().RegisterTemplate("WinterManager",
                                   [](SceneObject& root) { BuildWinterManager(root, kWinterSeason); });
    host.assets().RegisterTemplate("Winter/SnowPile", BuildSnowPile);
}

void BuildSnowPile(SceneObject& root) {
    auto& trigger = root.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    // Standing on the road, tall enough to meet a car's collider riding above its wheels.
    trigger.size = {1.6f, 1.6f};
    // A box 1.6 tall centred 0.8 up reaches from 0 to 1.6, which puts the root's origin at the
    // pile's base.
    trigger.offset = {0, 0.8f};
    auto& pile = root.AddComponent<Sugrob>();
    // The outer lumps sit low and the middle one higher; centres about 0.47 apart make lumps 0.5
    // across overlap into one heap.
    const Vector3 spots[] = {{-0.4f, 0.2f, 0}, {0, 0.45f, 0}, {0.4f, 0.2f, 0}};
    for (int i = 0; i < 3; ++i) {
        SceneObject& lump = Child(root, "Lump" + std::to_string(i), spots[i]);
        art::Paint(lump, "snow lump", {0.5f, 0.5f}, Color::white(), 5, SpriteShape::Circle);
        // No collider of their own: lumps inside the trigger would knock the pile over.
        auto& body = lump.AddComponent<Body>();
        // Kinematic bodies ignore gravity, so the heap keeps its shape for as long as the lumps
        // stay this type.
        body.SetType(BodyType::Kinematic);
        pile.snow.emplace_back(&body);
    }
}

SceneObject& AddWinterDecorations(SceneObject& parent) {
    // No renderer of its own: in winter the switch shows its first child, else hides it.
    SceneObject& winter = Child(parent, "Winter");
    winter.AddComponent<ObjectWinterMode>();
    // Must stay the first child of `winter`, so add no other child before it.
    SceneObject& decorations = Child(winter, "WinterNature");
    decorations.AddComponent<WinterModeNature>();
    decorations.SetActive(false);
    return decorations;
}

SceneObject& WinterPart(SceneObject& decorations, const std::string& name, Vector3 at) {
    SceneObject& part = Child(decorations, name, at);
    part.tag = "winter";
    // Hidden separately from its parent, so showing the parent alone does not reveal it.
    part.SetActive(false);
    return part;
}

} // namespace content
