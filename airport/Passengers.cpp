/*
 * Moves and dresses the walking figures, shows their thought clouds and removes belongings with a
 * puff. AirportCharecter is the front: cloud calls are forwarded to AnimalCloud and animation
 * flags go through SetBool, and both do nothing when that part is absent. MoveTo and MoveWithHand
 * share one routine, which callers can follow by its handle or by a callback. Belongings form a
 * separate list, searched by name and shortened as items go.
 */
#include "airport/Passengers.h"

#include <string>

#include "kit/airport/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

using host::Vector3;

namespace {
Airplane::Animation::AnimationController Toolkit() {
    return {};
}
} // namespace

// --- AnimalCloud ---------------------------------------------------------------------

void AnimalCloud::ShowCloud(const host::Sprite& sprite) {
    // An empty sprite leaves the old picture in place, and the cloud still grows to 1.4.
    if (sprite) SetCloudIteam(sprite);
    if (auto* t = cloudTransform.get()) Toolkit().ScaleMove(*this, *t, Vector3{1.4f, 1.4f, 1.4f}, 1);
}

void AnimalCloud::HideCloud() {
    // Only the scale goes to zero. The object stays active, so ShowCloud can grow it again.
    if (auto* t = cloudTransform.get()) Toolkit().ScaleMove(*this, *t, Vector3{0, 0, 0}, 1);
}

void AnimalCloud::SetCloudIteam(const host::Sprite& sprite) {
    if (auto* r = spriteRenderer.get()) r->sprite = sprite;
}

// --- AirportAnimalCharecter ------------------------------------------------------------

void AirportAnimalCharecter::OnStart() {
    // Belongings stay out of sight until showAllStuff(true) is called.
    showAllStuff(false);
}

void AirportAnimalCharecter::showAllStuff(bool show) {
    for (auto& s : animalStuffs)
        if (auto* t = s.transform.get()) t->object().SetActive(show);
}

host::SceneObject& AirportAnimalCharecter::Puff(Vector3 at) {
    // Without a prefab a bare object is created, so callers get something to destroy in either
    // case. Destroying it is their task.
    if (auto* p = destroyPrefab.get()) return host::Instantiate(p->object(), at, p->rotation());
    host::SceneObject& o = host::SceneObject::Create("Puff");
    o.transform().SetPosition(at);
    return o;
}

void AirportAnimalCharecter::FindAndDestroy(const std::string& name) {
    for (std::size_t i = 0; i < animalStuffs.size(); ++i) {
        if (animalStuffs[i].name != name) continue;
        // Copied before the erase, which removes the entry this reference lives in.
        host::Ref<host::Transform> stuff = animalStuffs[i].transform;
        // Erased before the shrinking starts, so a second call with the same name cannot pick the
        // same item again. Only the first match is taken.
        animalStuffs.erase(animalStuffs.begin() + long(i));
        if (!stuff) return;
        // The puff appears where the item is once it has shrunk; item and puff are then both
        // destroyed with a delay of 1.
        Toolkit().ScaleMove(*this, *stuff, Vector3{0, 0, 0}, 1, [this, stuff] {
            if (!stuff) return;
            host::SceneObject& puff = Puff(stuff->position());
            host::Destroy(stuff->object(), 1);
            host::Destroy(puff, 1);
        });
        return;
    }
    // Reached only when no entry has the name: the puff then appears at the owner's own place.
    host::Destroy(Puff(transform().position()), 1);
}

// --- AirportCharecter ------------------------------------------------------------------

int AirportCharecter::sortingOrder() const {
    auto* r = spriteRenderer.get();
    return r ? r->sortingOrder : 0;
}

void AirportCharecter::sortingOrder(int order) {
    if (auto* r = spriteRenderer.get()) r->sortingOrder = order;
}

void AirportCharecter::SetSelectSprite() {
    // The order must be saved before it is overwritten: 7 is stored, 0 is drawn, and
    // SetCharecterAtlas brings back 7. A second call in between would store 0.
    oldSortingOrder = sortingOrder();
    sortingOrder(0);
    if (auto* r = spriteRenderer.get()) r->sprite = selectSprite;
}

void AirportCharecter::SetCharecterAtlas() {
    if (auto* r = spriteRenderer.get()) r->sprite = charecterSpriteAtlas;
    sortingOrder(oldSortingOrder);
}

host::RoutineHandle AirportCharecter::MoveTo(Vector3 p, Action OnDone) {
    return StartRoutine(IEMoveTo(p, host::Ref<host::Transform>(transform()), std::move(OnDone)));
}

// Falls back to the passenger's own transform without a hand. In both cases the walk ends when the
// passenger itself, not the hand, is near p.
host::RoutineHandle AirportCharecter::MoveWithHand(Vector3 p, Action OnDone) {
    host::Ref<host::Transform> reference = hand ? hand : host::Ref<host::Transform>(transform());
    return StartRoutine(IEMoveTo(p, reference, std::move(OnDone)));
}

host::Routine AirportCharecter::IEMoveTo(Vector3 target, host::Ref<host::Transform> reference,
                                         Action OnDone) {
    SetBool("Walk", true);
    // The reference offsets both sides of the test alike, so only the own distance counts.
    (void)reference;
    // The distance is tested before each step, so a start within 0.1 finishes without waiting a
    // frame. A walk of 10 units at 5 per second takes about 2 seconds. MoveTowards does not
    // overshoot, and the figure stops within 0.1 of the target without being snapped onto it.
    for (;;) {
        Vector3 p = transform().position();
        float left = Vector3::Distance(p, target);
        if (left <= 0.1f) break;
        host::Log::Debug("walk " + std::to_string(left));
        transform().SetPosition(Vector3::MoveTowards(p, target, 5 * host::Time::deltaTime()));
        co_await host::NextFrame{};
    }
    // Cleared before OnDone, since the callback may start another walk, whose own Walk flag would
    // otherwise be switched off here.
    SetBool("Walk", false);
    if (OnDone) OnDone();
}

void AirportCharecter::ShowCloud(const host::Sprite& sprite) {
    if (auto* c = animalCloud.get()) c->ShowCloud(sprite);
}
void AirportCharecter::HideCloud() {
    if (auto* c = animalCloud.get()) c->HideCloud();
}
void AirportCharecter::SetCloudIteam(const host::Sprite& sprite) {
    if (auto* c = animalCloud.get()) c->SetCloudIteam(sprite);
}
// Sets the animation flag only; attaching or detaching the bag is the caller's part.
void AirportCharecter::HasBag(bool has) {
    SetBool("Bag", has);
}

void AirportCharecter::SetBool(const std::string& name, bool value) {
    if (auto* a = animator.get()) a->SetBool(name, value);
}
