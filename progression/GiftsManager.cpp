#include "progression/GiftsManager.h"

#include <algorithm>

#include "kit/utility/JsonHelper.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "progression/WinterManager.h"
#include "shell/ParentControlManager.h"
#include "shell/ScreenScroll.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct GiftsManagerState {
    std::vector<std::string> names;
    std::vector<std::string> currentUsedNames;
    std::vector<std::string> unlockedGifts;
    GiftsManager::Action _OnDone;
    bool inProcess = false;
    host::Ref<host::SceneObject> savedGift;
    host::Ref<host::SceneObject> savedGiftScene;
    std::string currentGiftName;
    host::Ref<host::SceneObject> showing_;
};
} // namespace

std::vector<std::string>& GiftsManager::names() {
    return host::Host::Current().State<GiftsManagerState>().names;
}
std::vector<std::string>& GiftsManager::currentUsedNames() {
    return host::Host::Current().State<GiftsManagerState>().currentUsedNames;
}
std::vector<std::string>& GiftsManager::unlockedGifts() {
    return host::Host::Current().State<GiftsManagerState>().unlockedGifts;
}
GiftsManager::Action& GiftsManager::_OnDone() {
    return host::Host::Current().State<GiftsManagerState>()._OnDone;
}
bool& GiftsManager::inProcess() {
    return host::Host::Current().State<GiftsManagerState>().inProcess;
}
host::Ref<host::SceneObject>& GiftsManager::savedGift() {
    return host::Host::Current().State<GiftsManagerState>().savedGift;
}
host::Ref<host::SceneObject>& GiftsManager::savedGiftScene() {
    return host::Host::Current().State<GiftsManagerState>().savedGiftScene;
}
std::string& GiftsManager::currentGiftName() {
    return host::Host::Current().State<GiftsManagerState>().currentGiftName;
}
host::Ref<host::SceneObject>& GiftsManager::showing_() {
    return host::Host::Current().State<GiftsManagerState>().showing_;
}

namespace {
const char* const kJsonKey = "Gift_Json_String";
// A gift stays at least this long before a tap closes it, so a tap that opened it does not.
constexpr float kMinShowSeconds = 0.5f;

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

SceneObject* LoadGift(const std::string& name) {
    if (name.empty()) return nullptr;
    return assets().LoadTemplate("Gifts/" + name);
}
} // namespace

std::string GiftsManager::jsonString() {
    return settings().GetString(kJsonKey, "");
}

void GiftsManager::jsonString(const std::string& text) {
    settings().SetString(kJsonKey, text);
}

void GiftsManager::LoadPrefabNames() {
    names().clear();
    auto text = assets().LoadText("Gifts/names");
    if (!text) return; // logged by the store; no catalogue means no gifts
    std::string::size_type from = 0;
    while (true) {
        auto comma = text->find(',', from);
        std::string piece = text->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // An empty piece (a stray comma) names no template; it must never be drawn.
        if (!piece.empty()) names().push_back(piece);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

void GiftsManager::LoadCurrentUsedNames() {
    std::string stored = jsonString();
    if (!stored.empty()) {
        // Unreadable text reads as an empty list (logged by the reader).
        unlockedGifts() = JsonHelper::Deserialize<SerializableList<std::string>>(stored).data;
        currentUsedNames().clear();
        for (const auto& n : names())
            if (!Contains(unlockedGifts(), n) && !Contains(currentUsedNames(), n))
                currentUsedNames().push_back(n);
        if (!currentUsedNames().empty()) return;
    } else {
        unlockedGifts().clear();
    }
    currentUsedNames() = names(); // nothing stored, or everything received: all are candidates again
}

bool GiftsManager::HasAvailableGift() {
    if (!IsLoaded()) LoadPrefabNames();
    LoadCurrentUsedNames();
    return !currentUsedNames().empty();
}

void GiftsManager::SpawnGiftAsync() {
    if (!savedGift() && HasAvailableGift()) {
        currentGiftName() = currentUsedNames()[Random::Range(0, currentUsedNames().size())];
        if (SceneObject* t = LoadGift(currentGiftName())) savedGift() = *t;
    }
    if (!savedGiftScene() && assets().HasTemplate("Gift"))
        if (SceneObject* t = assets().LoadTemplate("Gift")) savedGiftScene() = *t;
}

void GiftsManager::SaveUsedData() {
    Log::Info("Save Data");
    jsonString(JsonHelper::Serialize(SerializableList<std::string>{unlockedGifts()}));
}

void GiftsManager::ResetProcess() {
    inProcess() = false;
}

std::string GiftsManager::ChooseGift(const std::string& name, SceneObject** figure) {
    if (figure) *figure = nullptr;
    if (!HasAvailableGift() || currentUsedNames().empty()) {
        savedGift() = {};
        return {};
    }
    std::string chosen = name;
    SceneObject* tmpl = nullptr;
    if (!chosen.empty()) {
        tmpl = LoadGift(chosen);
    } else {
        chosen = currentUsedNames()[Random::Range(0, currentUsedNames().size())];
        if (!currentGiftName().empty()) {
            chosen = currentGiftName();
            currentGiftName().clear();
        }
        tmpl = savedGift() ? savedGift().get() : LoadGift(chosen);
    }
    unlockedGifts().push_back(chosen);
    savedGift() = {};
    if (figure) *figure = tmpl;
    return chosen;
}

bool GiftsManager::Busy() {
    if (inProcess() && !showing_()) inProcess() = false; // its scene went away with it
    return inProcess();
}

GiftsManager& GiftsManager::Present(Vector3 position, const std::string& sortingLayer, bool ownCamera,
                                    const std::string& name) {
    SceneObject& gift = SceneObject::Create("Gift");
    gift.transform().SetPosition({position.x, position.y, 0});
    auto& manager = gift.AddComponent<GiftsManager>();
    SceneObject& place = SceneObject::Create("GiftSpawnPlace", &gift.transform());
    manager.giftSpawnPlace = place.transform();
    SceneObject* tmpl = nullptr;
    std::string chosen = ChooseGift(name, &tmpl);
    if (tmpl) {
        Log::Info(tmpl->name + " giftSpawnPlace");
        SceneObject& figure = Instantiate(*tmpl, &place.transform());
        figure.name = chosen;
        figure.transform().SetLocalPosition(Vector3::zero());
        if (!sortingLayer.empty())
            for (auto* r : figure.GetComponentsInChildren<SpriteRenderer>(true))
                r->sortingLayerName = sortingLayer;
    } else {
        // No figure to be had: a plain gift box still gives the child something to see.
        auto& box = place.AddComponent<SpriteRenderer>();
        box.sprite = MakeSprite("GiftBox", {3, 3}, Color(0.9f, 0.2f, 0.35f));
        box.sortingOrder = 100;
        if (!sortingLayer.empty()) box.sortingLayerName = sortingLayer;
    }
    if (ownCamera) {
        SceneObject& cam = SceneObject::Create("GiftCamera", &gift.transform());
        cam.transform().SetLocalPosition({0, 0, -10});
        auto& c = cam.AddComponent<Camera>();
        c.depth = 10;
        c.backgroundColor = Color(0.98f, 0.93f, 0.75f);
    }
    showing_() = gift;
    return manager;
}

SceneObject* GiftsManager::ShowGift(const std::string& name, Action before, Action OnDone) {
    Log::Info("ShowGift");
    if (Busy()) return nullptr;
    inProcess() = true;
    bool remembered = ScreenScroll::menuActive();
    ScreenScroll::menuActive() = false;
    if (WinterManager* winter = WinterManager::Instance()) winter->Pause(true);
    if (before) before();
    if (auto* gate = FindComponent<ParentControlManager>(true))
        if (gate->BreakParental()) remembered = true;
    Camera* main = Camera::main();
    Vector3 at = main ? main->transform().position() : Vector3::zero();
    GiftsManager& shown = Present(at, "", true, name);
    Log::Info(shown.object().name + " Scene");
    _OnDone() = [remembered, OnDone] {
        // Saved first, so a completion that checks gifts at once cannot drop the one just shown.
        SaveUsedData();
        if (OnDone) OnDone();
        if (WinterManager* winter = WinterManager::Instance()) winter->Pause(false);
        ScreenScroll::menuActive() = remembered;
        inProcess() = false;
    };
    return &shown.object();
}

GiftsManager* GiftsManager::ShowGiftInGame(ResponsiveCamera::CameraAspect*, Vector3 position,
                                           const std::string&, const std::string& sortingLayerName,
                                           Action before, Action OnDone) {
    Log::Info("ShowGiftGame");
    if (Busy()) return nullptr;
    inProcess() = true;
    if (before) before();
    GiftsManager& shown = Present(position, sortingLayerName, false, "");
    if (Camera* main = Camera::main()) {
        float s = 0.1f * main->orthographicSize;
        shown.transform().SetLocalScale({s, s, s});
    }
    Ref<SceneObject> gift(shown.object());
    _OnDone() = [gift, OnDone] {
        SaveUsedData();
        if (OnDone) OnDone();
        if (auto* g = gift.get()) Destroy(*g);
        inProcess() = false;
    };
    return &shown;
}

void GiftsManager::closeGiftScreen() {
    if (showing_().get() != &object()) return; // an older show's leftover
    auto done = std::move(_OnDone());
    _OnDone() = nullptr;
    if (done) done();
}

void GiftsManager::OnFrame() {
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= kMinShowSeconds && _OnDone() && showing_().get() == &object() &&
        Input::GetMouseButtonDown(0))
        closeGiftScreen();
}
