#include "progression/GiftsManager.h"

#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "shell/ScreenScroll.h"

using namespace host;

bool GiftsManager::inProcess = false;
Ref<SceneObject> GiftsManager::showing_;

namespace {
// A gift stays at least this long before a tap closes it, so a tap that opened it does not.
constexpr float kMinShowSeconds = 0.5f;
} // namespace

bool GiftsManager::HasAvailableGift() {
    return true;
}

void GiftsManager::SpawnGiftAsync() {}

void GiftsManager::ResetProcess() {
    inProcess = false;
}

bool GiftsManager::Busy() {
    if (inProcess && !showing_) inProcess = false; // its scene went away with it
    return inProcess;
}

GiftsManager& GiftsManager::Present(Vector3 position, const std::string& sortingLayer, bool ownCamera) {
    SceneObject& gift = SceneObject::Create("Gift");
    gift.transform().SetPosition({position.x, position.y, 0});
    auto& manager = gift.AddComponent<GiftsManager>();
    SceneObject& place = SceneObject::Create("GiftSpawnPlace", &gift.transform());
    manager.giftSpawnPlace = place.transform();
    auto& box = place.AddComponent<SpriteRenderer>();
    box.sprite = MakeSprite("GiftBox", {3, 3}, Color(0.9f, 0.2f, 0.35f));
    box.sortingOrder = 100;
    if (!sortingLayer.empty()) box.sortingLayerName = sortingLayer;
    SceneObject& ribbon = SceneObject::Create("Ribbon", &place.transform());
    auto& band = ribbon.AddComponent<SpriteRenderer>();
    band.sprite = MakeSprite("GiftRibbon", {0.6f, 3}, Color(1, 0.85f, 0.2f));
    band.sortingOrder = 101;
    band.sortingLayerName = box.sortingLayerName;
    if (ownCamera) {
        SceneObject& cam = SceneObject::Create("GiftCamera", &gift.transform());
        cam.transform().localPosition = {0, 0, -10};
        auto& c = cam.AddComponent<Camera>();
        c.depth = 10;
        c.backgroundColor = Color(0.98f, 0.93f, 0.75f);
    }
    showing_ = gift;
    return manager;
}

SceneObject* GiftsManager::ShowGift(const std::string& name, Action before, Action OnDone) {
    if (Busy()) return nullptr;
    inProcess = true;
    bool remembered = ScreenScroll::menuActive;
    ScreenScroll::menuActive = false;
    if (before) before();
    Camera* main = Camera::main();
    Vector3 at = main ? main->transform().position() : Vector3::zero();
    GiftsManager& shown = Present(at, "", true);
    Log::Info("gift shown" + (name.empty() ? std::string() : ": " + name));
    shown.onClose_ = [remembered, OnDone] {
        if (OnDone) OnDone();
        ScreenScroll::menuActive = remembered;
        inProcess = false;
    };
    return &shown.object();
}

GiftsManager* GiftsManager::ShowGiftInGame(ResponsiveCamera::CameraAspect*, Vector3 position,
                                           const std::string&, const std::string& sortingLayerName,
                                           Action before, Action OnDone) {
    if (Busy()) return nullptr;
    inProcess = true;
    if (before) before();
    GiftsManager& shown = Present(position, sortingLayerName, false);
    if (Camera* main = Camera::main()) {
        float s = 0.1f * main->orthographicSize;
        shown.transform().localScale = {s, s, s};
    }
    Ref<SceneObject> gift(shown.object());
    shown.onClose_ = [gift, OnDone] {
        if (OnDone) OnDone();
        if (auto* g = gift.get()) Destroy(*g);
        inProcess = false;
    };
    return &shown;
}

void GiftsManager::closeGiftScreen() {
    auto done = std::move(onClose_);
    onClose_ = nullptr;
    if (done) done();
}

void GiftsManager::OnFrame() {
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= kMinShowSeconds && onClose_ && Input::GetMouseButtonDown(0)) closeGiftScreen();
}
