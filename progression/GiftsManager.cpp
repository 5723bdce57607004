/*
 * Shows gifts, either in a scene of their own or at a place in the running game, and keeps the
 * stored list of those received. ChooseGift() picks a name, SpawnGift() puts its figure into the
 * scene, and the figure's relay calls back to start the confetti and to close the show. Both show
 * calls leave their clean-up in _OnDone(), which closeGiftScreen() takes out and runs. Lists,
 * preloaded templates and the busy flag are shared through the host's state, while confetti
 * belongs to the single manager component.
 */
#include "progression/GiftsManager.h"

#include <algorithm>

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "kit/utility/JsonHelper.h"
#include "kit/utility/TransformUtility.h"
#include "platform/audio/Audio.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "progression/WinterManager.h"
#include "progression/gifts/AnimationEventBehaviour.h"
#include "shell/ParentControlManager.h"
#include "shell/ScreenScroll.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct GiftsManagerState {
    // The whole catalogue, in file order.
    std::vector<std::string> names;
    // The names that may still be drawn, not the ones used up: the catalogue without
    // `unlockedGifts`, or all of it once nothing is left.
    std::vector<std::string> currentUsedNames;
    // Names received so far. ChooseGift() appends here, and the settings follow only with
    // SaveUsedData().
    std::vector<std::string> unlockedGifts;
    // Clean-up of the running show, empty once that has been started.
    GiftsManager::Action _OnDone;
    bool inProcess = false;
    // Figure template loaded ahead by SpawnGiftAsync(); the next ChooseGift() uses it up or drops
    // it.
    host::Ref<host::SceneObject> savedGift;
    host::Ref<host::SceneObject> savedGiftScene;
    // The name that belongs to `savedGift`.
    std::string currentGiftName;
    // The scene copy on show. Busy() and closeGiftScreen() use it to tell a live show from a
    // leftover one.
    host::Ref<host::SceneObject> showing_;
};
} // namespace

// This and the accessors below return references into the current host's state, so a write through
// one is seen by every manager, and none may be kept beyond that host.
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
constexpr float kPi = 3.14159265f;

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
    // "car,,boat" gives car and boat. Pieces are not trimmed, so a space after a comma would
    // become part of the name.
    while (true) {
        auto comma = text->find(',', from);
        std::string piece = text->substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        // An empty piece (a stray comma) names no template; it must never be drawn.
        if (!piece.empty()) names().push_back(piece);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
}

// Rebuilds both lists from the settings. With a, b and c in the catalogue and b stored, a and c
// are candidates; with all three stored, all three are candidates again.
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

// Replaces the received list with the stored one, so a name added since the last SaveUsedData() is
// lost here.
bool GiftsManager::HasAvailableGift() {
    if (!IsLoaded()) LoadPrefabNames();
    LoadCurrentUsedNames();
    return !currentUsedNames().empty();
}

// Loads within the call itself and fills only what is empty, so repeated calls keep the gift
// already picked.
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

// Picks a gift and marks it received. A given name goes first, then the preloaded one, then a
// random candidate. The result is empty when there are no candidates; `figure` may still be null
// beside a chosen name if its template did not load.
std::string GiftsManager::ChooseGift(const std::string& name, SceneObject** figure) {
    if (figure) *figure = nullptr;
    if (!HasAvailableGift() || currentUsedNames().empty()) {
        savedGift() = {};
        return {};
    }
    std::string chosen = name;
    SceneObject* tmpl = nullptr;
    // A name asked for is not checked against the candidates, so a gift already received can be
    // shown again.
    if (!chosen.empty()) {
        tmpl = LoadGift(chosen);
    } else {
        chosen = currentUsedNames()[Random::Range(0, currentUsedNames().size())];
        if (!currentGiftName().empty()) {
            chosen = currentGiftName();
            currentGiftName().clear();
        }
        // The preloaded template goes with the name just taken from currentGiftName(), which saves
        // loading it during the show.
        tmpl = savedGift() ? savedGift().get() : LoadGift(chosen);
    }
    // In memory only, until the show's completion saves it.
    unlockedGifts().push_back(chosen);
    savedGift() = {};
    if (figure) *figure = tmpl;
    return chosen;
}

// showing_() empties when its scene is destroyed. Without this check a scene lost in the middle of
// a show would block all later ones, since its completion never runs.
bool GiftsManager::Busy() {
    if (inProcess() && !showing_()) inProcess() = false; // its scene went away with it
    return inProcess();
}

SceneObject& GiftsManager::CopyGiftScene() {
    SceneObject* tmpl = savedGiftScene().get();
    if (!tmpl && assets().HasTemplate("Gift")) tmpl = assets().LoadTemplate("Gift");
    // The preload serves one show; the next SpawnGiftAsync() can load it again.
    savedGiftScene() = {};
    if (tmpl) {
        SceneObject& copy = Instantiate(*tmpl);
        copy.name = tmpl->name; // found by its own name while it shows
        return copy;
    }
    // No authored scene: a bare one, so the gift still shows and the show still ends.
    SceneObject& scene = SceneObject::Create("Gift");
    auto& manager = scene.AddComponent<GiftsManager>();
    // SpawnGift() places the figure here and StartConfetti() hangs its pieces under the scene's
    // root.
    manager.giftSpawnPlace = SceneObject::Create("GiftSpawnPlace", &scene.transform()).transform();
    manager.particlesParent = scene.transform();
    return scene;
}

GiftsManager* GiftsManager::ManagerOf(SceneObject& scene) {
    if (auto* m = scene.GetComponent<GiftsManager>()) return m;
    if (auto* m = scene.GetComponentInChildren<GiftsManager>(true)) return m;
    return &scene.AddComponent<GiftsManager>(); // a scene without one still shows and ends
}

SceneObject* GiftsManager::ShowGift(const std::string& name, Action before, Action OnDone) {
    Log::Info("ShowGift");
    if (Busy()) return nullptr;
    inProcess() = true;
    bool remembered = ScreenScroll::menuActive();
    ScreenScroll::menuActive() = false;
    if (WinterManager* winter = WinterManager::Instance()) winter->Pause(true);
    if (before) before();
    // When BreakParental() returns true the menu is switched on at the end, even if it was off
    // before the show.
    if (auto* gate = FindComponent<ParentControlManager>(true))
        if (gate->BreakParental()) remembered = true;
    SceneObject& scene = CopyGiftScene();
    Log::Info(scene.name + " Scene");
    // Set before the gift is spawned, because closeGiftScreen() ignores a manager that is not
    // inside the scene on show.
    showing_() = scene;
    GiftsManager* manager = ManagerOf(scene);
    // Captured by value, since this runs frames after ShowGift() has returned. It does not destroy
    // the scene, unlike the completion in ShowGiftInGame(). The busy flag falls last, so a show
    // asked for from OnDone is refused while this scene exists.
    _OnDone() = [remembered, OnDone] {
        // Saved first, so a completion that checks gifts at once cannot drop the one just shown.
        SaveUsedData();
        if (OnDone) OnDone();
        if (WinterManager* winter = WinterManager::Instance()) winter->Pause(false);
        ScreenScroll::menuActive() = remembered;
        inProcess() = false;
    };
    // Nothing to show (no catalogue, no figure): the show ends at once rather than never.
    if (!manager->SpawnGift(name)) manager->StartRoutine(manager->CloseNextFrame());
    return &scene;
}

// The camera aspect and the name are ignored. Unlike ShowGift(), this leaves the menu flag and the
// winter manager alone.
GiftsManager* GiftsManager::ShowGiftInGame(ResponsiveCamera::CameraAspect*, Vector3 position,
                                           const std::string&, const std::string& sortingLayerName,
                                           Action before, Action OnDone) {
    Log::Info("ShowGiftGame");
    if (Busy()) return nullptr;
    inProcess() = true;
    if (before) before();
    SceneObject& scene = CopyGiftScene();
    scene.transform().SetPosition(position);
    showing_() = scene;
    GiftsManager* manager = ManagerOf(scene);
    // The scene may be gone before the completion runs, so it is held by a Ref and not by a plain
    // reference.
    Ref<SceneObject> gift(scene);
    _OnDone() = [gift, OnDone] {
        SaveUsedData();
        if (OnDone) OnDone();
        if (auto* g = gift.get()) Destroy(*g);
        inProcess() = false;
    };
    // The scene's own camera goes first, so that Camera::main() finds the game's camera here and
    // in CreateBlurBackground().
    manager->HideCamera();
    // Set before the figure is spawned, because its animation can start the confetti, which reads
    // the layer.
    manager->SetSortingLayer(sortingLayerName);
    // Always nameless on the road: the preloaded gift or a random one.
    AnimationEventBehaviour* relay = manager->SpawnGift("", sortingLayerName);
    // Posed now, so the show's timing starts in this frame.
    if (relay && relay->skeletalAnimation) relay->skeletalAnimation->UpdateNow();
    if (Camera* main = Camera::main()) {
        // Keeps the gift the same size on screen at different zooms: an orthographic size of 10
        // leaves the scale as it is, 5 halves it.
        float s = main->orthographicSize * 0.1f;
        Vector3 k = scene.transform().localScale();
        scene.transform().SetLocalScale({k.x * s, k.y * s, k.z * s});
    }
    if (auto* place = manager->GiftSpawnPlace()) {
        Vector3 p = place->position();
        place->SetPosition({p.x, p.y, 0});
    }
    // On the road the gift shows without its backdrop; the dimmed veil stays.
    if (SceneObject* bone = TransformUtility::Find("BGbone", &scene.transform())) bone->SetActive(false);
    if (!relay) manager->StartRoutine(manager->CloseNextFrame());
    return manager;
}

// Returns null when no gift is left or its template did not load. No relay then exists to close
// the show, so the caller must start CloseNextFrame().
AnimationEventBehaviour* GiftsManager::SpawnGift(const std::string& name) {
    SceneObject* tmpl = nullptr;
    std::string chosen = ChooseGift(name, &tmpl);
    if (chosen.empty() || !tmpl) return nullptr;
    Log::Info(tmpl->name + " giftSpawnPlace");
    Transform* place = giftSpawnPlace ? giftSpawnPlace.get() : &transform();
    SceneObject& figure = Instantiate(*tmpl, place->position(), Quaternion::Identity());
    figure.transform().SetParent(place, true);
    figure.name = chosen;
    if (SceneObject* bone = TransformUtility::Find("BGbone", &figure.transform()); bone && backgroundPrefab) {
        SceneObject& backdrop = Instantiate(*backgroundPrefab, &bone->transform());
        backdrop.transform().SetLocalPosition(Vector3::zero());
    }
    auto& relay = figure.AddComponent<AnimationEventBehaviour>();
    relay.Init();
    // The relay may call back after this manager is gone, so the callbacks hold a Ref and do
    // nothing once it is empty.
    Ref<GiftsManager> self(*this);
    relay.onPlay(
        "",
        [self] {
            if (auto* m = self.get()) m->StartConfetti();
        },
        [self] {
            if (auto* m = self.get()) m->closeGiftScreen();
        });
    return &relay;
}

AnimationEventBehaviour* GiftsManager::SpawnGift(const std::string& name, const std::string& sortingLayer) {
    AnimationEventBehaviour* relay = SpawnGift(name);
    if (!relay) return nullptr;
    relay->SetAnimationSortingLayer(sortingLayer);
    SpriteRenderer& veil = CreateBlurBackground();
    // CreateBlurBackground() leaves the veil under the main camera; from here on it belongs to the
    // gift's figure.
    veil.transform().SetParent(&relay->transform(), true);
    if (!sortingLayer.empty()) veil.sortingLayerName = sortingLayer;
    return relay;
}

SpriteRenderer& GiftsManager::CreateBlurBackground() {
    // 1 x 1 white pixels at 100 pixels per unit.
    Texture white = MakeTexture(1, 1, Color32{255, 255, 255, 255});
    SceneObject& o = SceneObject::Create("BackgroundBlur");
    auto& veil = o.AddComponent<SpriteRenderer>();
    veil.sprite = MakeSprite("BackgroundBlur", {0.01f, 0.01f}, Color::white(), white);
    // Starts fully transparent; FadeIn() brings up the alpha.
    veil.color = Color(0, 0, 0, 0);
    veil.sortingOrder = -1; // under the figure in its layer
    if (Camera* main = Camera::main()) {
        Vector3 c = main->transform().position();
        o.transform().SetParent(&main->transform(), false);
        o.transform().SetPosition({c.x, c.y, 0});
    }
    // The sprite is 0.01 units wide, so on a 1280 pixel screen the scale of 5120 makes the veil
    // 51.2 units wide, before any parent's scale.
    float s = 4.0f * float(Screen::width());
    o.transform().SetLocalScale({s, s, s});
    StartRoutine(FadeIn(veil));
    return veil;
}

// Takes one second: at t = 0.5 the alpha is 0.31. The veil can vanish between frames, so it is
// looked up again after each wait.
Routine GiftsManager::FadeIn(Ref<SpriteRenderer> veil) {
    const Color from(0, 0, 0, 0), to(0, 0, 0, 0.62f);
    float t = 0;
    while (t < 1) {
        auto* v = veil.get();
        if (!v) co_return;
        float k = Mathf::Clamp01(t / 1);
        v->color = Color(from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k,
                         from.b + (to.b - from.b) * k, from.a + (to.a - from.a) * k);
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    // The loop stops once t reaches 1 without drawing that step, so the end colour is set here.
    if (auto* v = veil.get()) v->color = to;
}

// The wait lets ShowGift() or ShowGiftInGame() return to its caller before the completion runs.
Routine GiftsManager::CloseNextFrame() {
    co_await NextFrame{};
    closeGiftScreen();
}

void GiftsManager::HideCamera() {
    auto* cam = _camera.get();
    if (!cam) return;
    // Off at once, so it is no longer the main camera in this frame.
    cam->object().SetActive(false);
    Destroy(cam->object());
}

void GiftsManager::SetSortingLayer(const std::string& layer) {
    // An empty name keeps the layer set before.
    if (!layer.empty()) _sortingLayer = layer;
}

void GiftsManager::closeGiftScreen() {
    SceneObject* shown = showing_().get();
    if (!shown || !transform().IsChildOf(shown->transform())) return; // an older show's leftover
    // Taken out before it is called, so a second close, or one from inside the completion, finds
    // nothing to run. The move alone need not leave it empty, hence the null.
    auto done = std::move(_OnDone());
    _OnDone() = nullptr;
    if (done) done();
}

// Fades the volume in a straight line: 0.5 seconds into a 2 second fade it is at 75 percent. A
// time of zero or less silences the source at once. OnDone runs even if there is no source or it
// goes away.
Routine GiftsManager::IEFade(float time, Action OnDone) {
    Ref<AudioSource> source = audioSource;
    float from = source ? source->volume : 0;
    float t = 0;
    while (t < time) {
        if (auto* s = source.get()) s->volume = from * (1 - Mathf::Clamp01(t / time));
        t += Time::deltaTime();
        co_await NextFrame{};
    }
    if (auto* s = source.get()) s->volume = 0;
    if (OnDone) OnDone();
}

void GiftsManager::TurnOffLights() {
    if (auto* l = lights.get()) l->object().SetActive(false);
    if (auto* s = shadow.get()) s->object().SetActive(false);
}

void GiftsManager::PositioningLights() {
    Camera* main = Camera::main();
    auto* l = lights.get();
    if (!main || !l) return;
    // The middle of the screen's top edge, brought to depth 0 below.
    Vector3 top = main->ScreenToWorldPoint({float(Screen::width()) / 2, float(Screen::height()), 0});
    l->SetPosition({top.x, top.y, 0});
}

void GiftsManager::StartConfetti() {
    Camera* main = Camera::main();
    if (!main) return;
    // The corners are kept from this moment; MoveParticle() goes on using `bottomLeft` even if the
    // camera moves later.
    upperRight = main->ViewportToWorldPoint({1, 1, 0});
    upperLeft = main->ViewportToWorldPoint({0, 1, 0});
    bottomLeft = main->ViewportToWorldPoint({0, 0, 0});
    float h = upperLeft.y - bottomLeft.y;
    particles.clear();
    Animation::AnimationController().WaitFor(
        *this,
        [] {
            if (auto* audio = AudioManager::instance().get()) audio->PlayByIndex(3);
        },
        1);
    Transform* parent = particlesParent ? particlesParent.get() : &transform();
    // Each picture is used twice, so 5 pictures make 10 pieces.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < particleSprites.size(); ++i) {
            SceneObject& o = SceneObject::Create("Particle_" + std::to_string(i));
            auto& sr = o.AddComponent<SpriteRenderer>();
            sr.sprite = particleSprites[i];
            sr.sortingOrder = 12;
            if (!_sortingLayer.empty()) sr.sortingLayerName = _sortingLayer;
            float t = Random::Range(0.0f, 1.0f);
            // Up to a fifth of the view's height above the top edge, so the pieces fall into view
            // and do not appear in it.
            float u = Random::Range(0.0f, 0.2f * h);
            Vector3 at{Mathf::Lerp(upperLeft.x, upperRight.x, t),
                       Mathf::Lerp(upperLeft.y, upperRight.y, t) + u, 0};
            o.transform().SetPosition(at);
            o.transform().SetLocalScale({scale, scale, scale});
            o.transform().SetParent(parent, true);
            ParticleInfo piece;
            piece.transform = o.transform();
            piece.renderer = sr;
            piece.startPosition = at;
            // A phase of its own for each piece, or all would sway in step.
            piece.offset = Random::Range(-1.0f, 1.0f) * 2 * kPi;
            piece.swing = 3;
            piece.speed = Random::Range(0.5f, 2.0f) * 0.5f;
            particles.push_back(piece);
        }
    canMove = true;
    // At least one, or a single picture would never move.
    count = std::max(1, int(particleSprites.size()) / 2);
    _index = 0;
}

// Spreads the work by moving one batch per frame. Eight pieces from four pictures start with
// `count` 2: the frames move 0-1, 2-3 and 4-7, then `count` passes 8 and is reset to 4. From then
// on 0-3 and 4-7 take turns, so each piece moves every second frame.
void GiftsManager::OnFrame() {
    if (!canMove || particles.size() < particleSprites.size() || particles.empty()) return;
    const int n = int(particles.size());
    for (; _index < count && _index < n; ++_index)
        MoveParticle(particles[std::size_t(_index)]);
    count *= 2;
    if (n % 2 == 1) ++count;
    if (count > n) {
        count = n / 2;
        _index = 0;
    }
}

void GiftsManager::MoveParticle(ParticleInfo& piece) {
    Transform* t = piece.transform.get();
    // Destroyed pieces stay in the list as empty references, which keeps its length and the
    // batches steady.
    if (!t) return;
    float now = Time::time();
    float s = std::sin(2 * now + piece.offset);
    Vector3 p = t->position();
    // Since s runs from -1 to 1, the target lies 0.5 to 2.5 times `speed` below the piece, so it
    // sways sideways but never rises.
    Vector3 target{piece.startPosition.x + s * piece.swing, p.y - (1.5f * piece.speed - s * piece.speed), 0};
    // At 60 frames per second this covers a quarter of the way. The clamp keeps a long frame from
    // overshooting the target.
    p = Vector3::Lerp(p, target, Mathf::Clamp01(Time::deltaTime() * 15));
    t->SetPosition(p);
    // Depends on the time alone, so all pieces tilt together, between -45 and 45 degrees.
    t->SetRotation(Quaternion::Euler(0, 0, std::sin(now) * 45));
    float spawnY = giftSpawnPlace ? giftSpawnPlace->position().y : transform().position().y;
    // Shrinks over the last 2 units above the spawn place: 1 unit above gives half size, and at or
    // below it nothing is left.
    float g = Mathf::Clamp01((p.y - spawnY) * 0.5f);
    t->SetLocalScale({g * scale, g * scale, g * scale});
    if (auto* r = piece.renderer.get()) {
        // Fades over the last 3 units in the same way: 1 unit above the spawn place leaves a third
        // of the alpha.
        r->color = Color(1, 1, 1, Mathf::Clamp01((p.y - spawnY) / 3));
        float height = r->sprite ? r->sprite->size.y * t->lossyScale().y : 0;
        // Removed once a full sprite height below the view's bottom edge would be counted in;
        // without a sprite the height is 0 and the position alone decides.
        if (p.y - height < bottomLeft.y) Destroy(t->object());
    }
}
