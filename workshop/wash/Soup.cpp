/*
 * Turns strokes of the sponge into cleaning. Update starts a StrokeStep whenever the sponge has
 * moved more than 0.1 units with the button held; the step finds the car under the stroke, lays
 * foam, erases dirt with the mask's texture and starts a fade once the dirt count is used up. Foam
 * comes from the shared pool: some bubbles hang under the car's "Bubbles" holder, while loose ones
 * are listed in bubblesTransfroms and have to be given back by ReturnLooseBubbles. Hide fades the
 * dirt that is left and pops the loose foam.
 */
#include "workshop/wash/Soup.h"

#include <algorithm>
#include <cfloat>

#include "driving/car/CarBaseController.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/PointerHit.h"
#include "platform/math/Random.h"
#include "platform/render/SpriteMask.h"
#include "workshop/DurtController.h"

using host::Vector3;

namespace {
// Limits the loose list, the holder's children and the pool's count, each tested separately.
constexpr int kBubbleCap = 300;
const char* const kBubbles = "Bubbles";

Vector3 Flat(Vector3 v) {
    v.z = 0;
    return v;
}

// Looks on the car itself and then one level up, no further; null if neither has a controller.
CarBaseController* CarOf(host::Transform* car) {
    if (!car) return nullptr;
    auto* controller = car->object().GetComponent<CarBaseController>();
    if (!controller && car->parent()) controller = car->parent()->object().GetComponent<CarBaseController>();
    return controller;
}
} // namespace

FakeObject::FakeObject(host::SpriteRenderer& spriteRenderer, host::Transform& transform)
    : spriteRenderer(spriteRenderer), transform(transform), gameObject(transform.object()) {}

Soup::Soup(host::Transform& instument, host::Transform& cleanMask, host::Transform& bubble,
           host::Component& mono, Action doneAction, host::Transform& car, host::Transform& icon,
           HowToPlay* howToPlay, std::vector<host::AudioClip> audioClip,
           GameSoundController* gameSoundController)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController),
      cleanMask(cleanMask), bubble(bubble), audioClip(std::move(audioClip)) {
    if (auto* mask = cleanMask.object().GetComponent<host::SpriteMask>()) spriteMask = mask->sprite;
    if (instument.childCount() > 0)
        if (auto* particles = instument.GetChild(0)->object().GetComponent<host::ParticleSystem>())
            paritcle = *particles;
    host::Log::Info(car.object().name + "DD");
    if (CarBaseController* controller = CarOf(&car); controller && controller->durtController())
        durtController = *controller->durtController();
    FindDurt();
    // Has to follow the controller lookup, since the polygon is taken from it.
    if (durtController) polygon = durtController->polygon;
    washingIntrument = WashingIntrument::Sponge;
    // A template that already carries an EmptyMono is registered as such; any other goes in as a
    // plain object, which may throw. The error is logged and the sponge is still built.
    if (auto* pooled = bubble.object().GetComponent<EmptyMono>()) {
        objectPool()->AddPrefab(kBubbles, *pooled);
    } else {
        try {
            objectPool()->AddPrefab(kBubbles, &bubble.object());
        } catch (const PoolError& e) {
            host::Log::Error(e.what());
        }
    }
    objectPool()->InitPrefabs();
}

// The fades run on mono but read this object's members, so they must not outlive it.
Soup::~Soup() {
    for (auto& fade : fades_)
        fade.Stop();
}

// The dirt sprite is built by the layer's own start routine, so it may come after the sponge.
void Soup::FindDurt() {
    // Called from the constructor and from each Start; once the sprite is found it returns at
    // once.
    if (durt || !car) return;
    host::SceneObject* holder = TransformUtility::Find("Durt", car.get());
    if (!holder || holder->transform().childCount() == 0) return;
    durt = *holder->transform().GetChild(0);
    if (auto* c = durt->object().GetComponent<host::Collider>()) {
        collider = *c;
        c->SetEnabled(false);
    }
}

Vector3 Soup::Finger() {
    return GetPoint(Vector3(GetTouch().position));
}

void Soup::Start() {
    Instrument::Start();
    // Foam from an earlier use goes back to the pool first, so the list starts empty.
    ReturnLooseBubbles();
    FindDurt();
    if (polygon) polygon->SetEnabled(true);
    if (collider) collider->SetEnabled(false);
    if (durt) durt->object().SetActive(true);
    host::Transform* holder = BubblesParent();
    // BubblesParent makes the holder if it's missing, so a fresh car starts at 0 and a foamed one
    // at its current number.
    bubblesCount = holder ? holder->childCount() : 0;
}

void Soup::Show() {
    Instrument::Show();
    if (polygon) polygon->SetEnabled(true);
}

void Soup::Update() {
    Drug(false);
    Instrument::Update();
    if (!instument || !mono) return;
    // A new press moves the start of the stroke to the finger; otherwise the first step would run
    // from where the last stroke ended.
    if (drug && host::Input::GetMouseButtonDown(0)) lastPosition = Finger();
    Vector3 at = Flat(instument->position());
    // lastPosition moves only when a step starts, so slow movement adds up: two frames of 0.06
    // make 0.12 and set off one step.
    if (host::Input::GetMouseButton(0) && Vector3::Distance(at, lastPosition) > 0.1f) {
        // The step reads lastPosition before it moves on: a routine's first step runs at once.
        mono->StartRoutine(StrokeStep(at));
        lastPosition = at;
    }
}

host::Routine Soup::StrokeStep(Vector3 position) {
    if (active) {
        // From (0, 0) to (0.3, 0) the length is 0.3 and m becomes (0.5, 0), ahead of the sponge. A
        // length near zero would make the division meaningless, so m then stays at lastPosition.
        Vector3 along = position - lastPosition;
        float length = along.Magnitude();
        // Half a unit along the stroke: where the sponge rubs next.
        Vector3 m = lastPosition + (length < 1e-5f ? Vector3::zero() : along / length) * 0.5f;
        // The sponge's own foam lies on top of the car; it rubs through it.
        host::Collider* hit = nullptr;
        for (host::Collider* c : host::PointerHit::AllTopmostFirst({m.x, m.y}))
            if (c->object().tag != "Bubble") {
                hit = c;
                break;
            }
        // The topmost collider that isn't foam decides: if it isn't tagged "Car", the step does
        // nothing, even with a car beneath it.
        if (hit && hit->object().tag == "Car") {
            GetDirection();
            // The layer comes from the part that was hit, so a car with several layers is cleaned
            // layer by layer; the car's main controller is the fallback.
            DurtController* layer = hit->object().GetComponentInParent<DurtController>();
            if (!layer) layer = durtController.get();
            CreateFakeBubble(m + Vector3::up() * host::Random::Range(0.0f, 1.0f) +
                                 Vector3::right() * host::Random::Range(0.0f, 1.0f),
                             hit);
            if (layer && layer->durtSpriteRenderer && spriteMask && spriteMask->texture) {
                // ClearTexture gets the spot in the dirt sprite's own space, so the car's
                // position, turn and scale are taken out here.
                Vector3 local = layer->durtSpriteRenderer->transform().InverseTransformPoint(m);
                layer->ClearTexture(layer->durtSpriteRenderer.get(), local, spriteMask->texture, layer->Durt);
            }
            if (paritcle) paritcle->Emit(1);
            // Every step that finds the count used up fades again, as the dirt has always done.
            if (layer && layer->Durt && layer->Durt->space <= 0)
                FadeDurt(durtController && durtController->Durt ? &durtController->Durt->transform()
                                                                : nullptr);
        }
    }
    // Nothing is read after this wait, so the routine needs no handle and no check on the sponge.
    co_await host::NextFrame{};
}

// Plays a rub sound when the finger turns by more than 10 degrees between steps. From (1, 0) to
// (1, 1) is 45 degrees and sounds; to (1, 0.1) it is about 6 and stays silent. A finger at rest
// has no direction, so its angle counts as 0.
void Soup::GetDirection() {
    if (!host::Input::GetMouseButton(0)) return;
    Vector3 p = Finger();
    Vector3 move = p - oldPosition;
    float angle = move.Magnitude() * dir.Magnitude() < 1e-15f ? 0 : Vector3::Angle(move, dir);
    if (angle > 10 && !audioClip.empty()) {
        // Alternates between the first two clips; with a single clip the index is held at 0.
        const host::AudioClip& clip =
            audioClip[std::min<std::size_t>(directionSoundSort ? 1 : 0, audioClip.size() - 1)];
        if (gameSoundController) gameSoundController->Play(clip);
        directionSoundSort = !directionSoundSort;
    }
    // Updated even when nothing played, so a slow curve of under 10 degrees per step stays silent
    // throughout.
    dir = move;
    oldPosition = p;
}

// Uses the cached holder, then an existing child, and creates one last. A holder the controller
// already has is not replaced.
host::Transform* Soup::BubblesParent() {
    if (bubblesParent) return bubblesParent.get();
    if (!car) return nullptr;
    CarBaseController* controller = CarOf(car.get());
    host::Transform* holder = car->FindChild(kBubbles);
    if (!holder) holder = &host::SceneObject::Create(kBubbles, car.get()).transform();
    // The other tools find the bubbles through the car.
    if (controller && !controller->bubbles) controller->bubbles = *holder;
    bubblesParent = *holder;
    return holder;
}

void Soup::CreateFakeBubble(Vector3 point, host::Collider* area) {
    if (int(bubblesTransfroms.size()) > kBubbleCap) return;
    host::Transform* holder = BubblesParent();
    if (holder && holder->childCount() > kBubbleCap) return;
    // Handed to PointInArea as its fallback result, so an x equal to it means no point was found.
    const Vector3 miss{FLT_MAX, FLT_MAX, 0};
    host::Collider* inside = area ? area : polygon.get();
    bool missed = false;
    // Each hit makes a bubble at the stroke that slides to the found spot; only the first miss
    // makes a loose one. Three hits and two misses give four bubbles, if the pool's cap allows.
    for (int i = 0; i < 5; ++i) {
        Vector3 found = PointInArea(inside, miss);
        if (found.x != miss.x) {
            if (host::Transform* b = CreateBubble(point, holder); b && mono)
                animation.MoveTo(*mono, *b, found, 2);
        } else if (!missed) {
            missed = true;
            CreateBubble(point, nullptr);
        }
    }
}

// Returns null at the cap or when the pool has nothing to give, so callers must check. Without a
// parent the bubble is also entered in the loose list.
host::Transform* Soup::CreateBubble(Vector3 point, host::Transform* parent) {
    if (objectPool()->GetCount(kBubbles) >= kBubbleCap) return nullptr;
    EmptyMono* made = objectPool()->Create(kBubbles, point, host::Quaternion::Identity(), parent);
    if (!made) return nullptr;
    host::SceneObject& object = made->object();
    ReleaseBubbleForPop(object); // handed out anew: any old pop is over
    object.SetActive(true);
    object.tag = "Bubble"; // the sponge rubs through its own foam, whatever the template says
    auto* renderer = object.GetComponentInChildren<host::SpriteRenderer>();
    if (renderer && durtController) renderer->sortingOrder = durtController->bodySort + 3;
    if (!parent) {
        // A list entry needs a renderer by reference, so one is added where the template has none.
        if (!renderer) renderer = &object.AddComponent<host::SpriteRenderer>();
        bubblesTransfroms.emplace_back(*renderer, made->transform());
    }
    bubblesCount += 1;
    // Set at every handout, so a reused bubble's size doesn't depend on its earlier use.
    made->transform().SetLocalScale(Vector3::one() * host::Random::Range(0.3f, 1.5f));
    return &made->transform();
}

void Soup::ReturnLooseBubbles() {
    for (auto& loose : bubblesTransfroms) {
        // An inactive bubble is taken as already put away and isn't returned a second time.
        if (!loose.gameObject || !loose.gameObject->activeSelf()) continue;
        if (auto* pooled = loose.gameObject->GetComponent<EmptyMono>())
            objectPool()->Destroy(kBubbles, host::Ref<EmptyMono>(*pooled), 0);
    }
    bubblesTransfroms.clear();
}

// Without a car list the main layer and its connected ones fade; with one, a single layer per
// listed car does.
void Soup::Hide() {
    Instrument::Hide();
    if (cars.empty()) {
        if (durtController) {
            if (durtController->durtSpriteRenderer)
                FadeDurt(&durtController->durtSpriteRenderer->transform());
            for (auto& layer : durtController->connectedControllers)
                if (layer && layer->durtSpriteRenderer) FadeDurt(&layer->durtSpriteRenderer->transform());
        }
    } else {
        for (auto& listed : cars) {
            if (!listed) continue;
            auto* layer = listed->object().GetComponentInChildren<DurtController>();
            if (layer && layer->durtSpriteRenderer) FadeDurt(&layer->durtSpriteRenderer->transform());
        }
    }
    // Pops are spread over up to a second. The list is kept, and the next Start or a ForceHide
    // empties it.
    for (auto& loose : bubblesTransfroms)
        if (loose.transform) ClearBubble(*loose.transform, host::Random::Range(0.0f, 1.0f));
}

void Soup::ForceHide() {
    ReturnLooseBubbles();
}

void Soup::HowToPlayInit() {
    if (!howToPlay || !instument) return;
    howToPlay->Clear(); // a pointer set up by an earlier use would add to this one
    howToPlay->AddTarget(*instument)->AddScenario({3, 0, 2});
}

void Soup::FadeDurt(host::Transform* sprite) {
    if (!mono) return;
    // Strokes over used-up dirt start fades again and again, so finished handles are dropped first
    // to keep the list short.
    std::erase_if(fades_, [](const host::RoutineHandle& h) { return !h.Running(); });
    fades_.push_back(mono->StartRoutine(IEFadeDurt(sprite ? host::Ref<host::Transform>(*sprite) : nullptr)));
}

host::Routine Soup::IEFadeDurt(host::Ref<host::Transform> sprite) {
    // A null sprite means there is nothing to fade, and the dirt is cleared at once.
    if (!sprite) {
        if (durtController) durtController->Clear();
        co_return;
    }
    const host::Color faded{1, 1, 1, 0};
    float t = 0;
    do {
        t += host::Time::deltaTime();
        // Looked up each frame, since the sprite may go during the wait; the loop then ends early
        // and Clear still runs.
        auto* renderer = sprite ? sprite->object().GetComponent<host::SpriteRenderer>() : nullptr;
        if (!renderer) break;
        // Blends from the current colour, not the first one, so it fades faster than linearly:
        // with steps of 0.1 s alpha goes 1, 0.9, 0.72, 0.504. The last pass has t held at 1, which
        // brings alpha to 0.
        renderer->color = host::Color::Lerp(renderer->color, faded, std::clamp(t, 0.0f, 1.0f));
        co_await host::NextFrame{};
    } while (t < 1);
    if (sprite) sprite->object().SetActive(false);
    if (durtController) durtController->Clear();
}
