/*
 * Takes stickers from their menu button onto the car and off it again. A tap stores the record and
 * the pointer position; Update creates the sticker once the held pointer has moved far enough, and
 * a frame later its drag starts. The drag's end leads to DropStiker, which keeps or destroys the
 * sticker. Drop actions run inside a helper's own call, so helpers leaving stikerDrug are parked
 * in retired_ until the next Update.
 */
#include "workshop/tuning/Stickers.h"

#include <algorithm>

#include "driving/car/CarBaseController.h"
#include "kit/drag/DrugebleObject.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics.h"
#include "workshop/CarTuning.h"
#include "workshop/DurtController.h"
#include "workshop/tuning/CarDesign.h"

using host::Ref;
using host::SceneObject;
using host::SpriteRenderer;
using host::Transform;
using host::Vector3;

Stickers::Stickers(std::vector<host::Sprite> stikerItems, host::Transform* lock, host::Transform& menuParent,
                   SceneButton& button, host::Component& host, CarTuning& garage)
    : TuningTab(std::move(stikerItems), lock, menuParent, button, host), carTuning(&garage) {
    tunningButton = TunningButton::stickers;
    CreateMenu();
}

Stickers::~Stickers() = default;

void Stickers::SetCar(CarBaseController& carBase, std::shared_ptr<CarDesign> design,
                      std::shared_ptr<const CarObject> data) {
    TuningTab::SetCar(carBase, std::move(design), std::move(data));
    durtController = carBase.durtController();
    // A mask of another type leaves this null, and dropped stickers then sort at 0.
    elematnsMask = dynamic_cast<host::SpriteMask*>(carBase.elementMask());
}

void Stickers::Update() {
    // No helper has been ticked yet in this step, so those retired earlier can be freed.
    retired_.clear();
    bool busy = carTuning && carTuning->inProcess();
    // The pointer must still be held more than 1 unit from where the selection was made. Pressed
    // at x = 2, a pointer at 2.5 is still a tap, while at 3.5 it pulls a sticker out.
    if (!isDruging && selectedStiker.stiker && PointerHeld() &&
        Vector3::Distance(PointerWorld(), drugOldPosition) > 1 && !DrugebleObject::currentDruging() &&
        !busy) {
        CreateStiker();
        // CreateStiker has taken its own copy of the record; clearing it stops the same hold from
        // making another sticker.
        RemoveSelection();
    }
    // A drop may take a helper out of the list while it is ticked.
    std::vector<Ref<SimpleDrug>> drugs;
    for (auto& d : stikerDrug)
        drugs.emplace_back(d.get());
    for (auto& d : drugs)
        if (d) d->Update();
}

void Stickers::CreateMenu() {
    CreateMenu(1.7f, 3, 1, 4, -1, 1);
}

void Stickers::Selector(int index) {
    // The car's collider is what DropStiker tests against, so it must be on before a drag can end.
    if (collider) collider->SetEnabled(true);
    // A sprite without a record gives an empty selection, which Update ignores.
    if (carObject && index >= 0 && index < int(sprites.size()))
        selectedStiker = carObject->GetStiker(sprites[index]);
    drugOldPosition = PointerWorld();
}

void Stickers::CreateStiker() {
    if (!carDesign || !carDesign->car) return;
    Transform* car = carDesign->car.get();
    Transform* holder = nullptr;
    // Reuses the car's holder if it has one; otherwise a new one is centred on the body, or on the
    // car when no body is known.
    if (SceneObject* found = TransformUtility::Find("Stikers", car)) {
        holder = &found->transform();
    } else {
        Transform* body = carDesign->body ? &carDesign->body->transform() : car;
        holder = &SceneObject::Create("Stikers", body).transform();
        holder->SetLocalPosition(Vector3::zero());
    }

    // A copy, because the start action below outlives the selection.
    const Stiker stiker = selectedStiker;
    SceneObject& object = SceneObject::Create("Stiker", holder);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = stiker.stikerButton;
    object.layer = host::Layers::NameToLayer("Stiker");
    renderer.sortingLayerName = "stikers";
    renderer.sortingOrder = stikerSortingLayer++;
    float side = stiker.stikerButton ? stiker.stikerButton->size.x : 1;
    object.AddComponent<host::BoxCollider>().size = {side, side};
    object.transform().SetPosition(PointerWorld());

    stikerDrug.push_back(std::make_unique<SimpleDrug>(object.transform()));
    SimpleDrug& drug = *stikerDrug.back();
    Ref<SpriteRenderer> shown(renderer);
    // Runs again when a laid sticker is picked up: DropStiker changed its picture, order and
    // masking, and this brings back the dragging look.
    drug.drugStartAction = [shown, stiker] {
        if (!shown) return;
        shown->sprite = stiker.stikerButton;
        shown->sortingOrder = 10;
        shown->maskInteraction = host::SpriteMaskInteraction::None;
    };
    Ref<Stickers> self(this);
    Ref<Transform> at(object.transform());
    drug.OnDrugDone = [self, at] {
        if (self && at) self->DropStiker(at.get(), nullptr, false);
    };
    // Set before the one-frame wait, so Update makes no second sticker meanwhile. DropStiker
    // clears it.
    isDruging = true;
    // The helper is not dragging yet during the wait; this is how CancelDrug finds it.
    pending_ = &drug;
    Ref<SimpleDrug> started(drug);
    toMouse_ = ToMouse(
        object.transform(),
        [self, started, at] {
            if (!self) return;
            self->pending_ = nullptr;
            if (started) started->StartDrug();
            // A drag that could not start would hold the tab for good: drop it here.
            if (at && (!started || !started->isDruging())) self->DropStiker(at.get(), nullptr, false);
        },
        [self, at] {
            if (!self) return;
            self->pending_ = nullptr;
            if (at) self->DropStiker(at.get(), nullptr, false);
        });
    // Also when the wait could not start: the drag would never begin.
    if (!PointerHeld() || !toMouse_) {
        // Stopped first, so the waiting callbacks cannot run for a sticker already dropped.
        toMouse_.Stop();
        pending_ = nullptr;
        DropStiker(&object.transform(), nullptr, false);
    }
}

// Only the sticker's position counts: it stays when the car's collider lies under that point, so a
// mere overlap at the edge is not enough. With no collider each drop is a miss, and the sticker is
// destroyed.
bool Stickers::DropStiker(Transform* at, SimpleDrug* external, bool setUp) {
    if (setUp) host::Log::Info("OnDrugDone 1");
    SceneObject& object = at->object();
    bool onCar = false;
    if (collider) {
        auto hits = host::Physics::OverlapPointAll(host::Vector2(at->position()));
        onCar = std::find(hits.begin(), hits.end(), collider.get()) != hits.end();
    }
    if (onCar) {
        isDruging = false;
        // With a front order of 20 the sticker gets 19.
        if (auto* renderer = object.GetComponent<SpriteRenderer>()) {
            // Just under the windows and lights, which cover it.
            renderer->sortingOrder = elematnsMask ? elematnsMask->frontSortingOrder - 1 : 0;
            renderer->maskInteraction = host::SpriteMaskInteraction::VisibleOutsideMask;
            if (carObject) renderer->sprite = carObject->GetStiker(renderer->sprite).stiker;
        }
        if (auto* box = object.GetComponent<host::Collider>(); box && setUp) box->SetEnabled(true);
        return true;
    }
    if (setUp) host::Log::Info("OnDrugDone 2");
    for (auto& d : stikerDrug)
        if (d->transform.get() == at) {
            d->Deactivate();
            // Erases from the list being walked, so the loop has to end right after it.
            Retire(d.get());
            break;
        }
    // This helper belongs to someone else, so it is switched off but not retired.
    if (external) external->Deactivate();
    host::Destroy(object);
    RemoveSelection();
    isDruging = false;
    return false;
}

// Moving the unique_ptr leaves the helper at its address, so pointers to it hold until the next
// Update. A helper not in the list is ignored.
void Stickers::Retire(const SimpleDrug* drug) {
    auto it = std::find_if(stikerDrug.begin(), stikerDrug.end(), [&](auto& d) { return d.get() == drug; });
    if (it == stikerDrug.end()) return;
    retired_.push_back(std::move(*it));
    stikerDrug.erase(it);
}

// Ends a running or still waiting drag as a drop at the sticker's present place. The helpers are
// gathered first because DropStiker may erase from stikerDrug.
void Stickers::CancelDrug() {
    toMouse_.Stop();
    std::vector<Ref<SimpleDrug>> drugs;
    for (auto& d : stikerDrug)
        if (d->isDruging() || d.get() == pending_.get()) drugs.emplace_back(d.get());
    for (auto& d : drugs) {
        if (!d || !d->transform) continue;
        Ref<Transform> at = d->transform;
        // False means the sticker is destroyed and its helper already retired.
        if (!DropStiker(at.get(), nullptr, false)) continue;
        // It stays on the car: a fresh helper takes over, so it can be dragged again.
        auto fresh = std::make_unique<SimpleDrug>(*at);
        // The actions made in CreateStiker hold the sticker and the tab, not the old helper, so
        // they work unchanged on the new one.
        fresh->drugStartAction = d->drugStartAction;
        fresh->OnDrugDone = d->OnDrugDone;
        d->Deactivate();
        auto it =
            std::find_if(stikerDrug.begin(), stikerDrug.end(), [&](auto& x) { return x.get() == d.get(); });
        if (it == stikerDrug.end()) continue;
        // The new helper takes the same slot, which keeps the list's order and size.
        retired_.push_back(std::move(*it));
        *it = std::move(fresh);
    }
    pending_ = nullptr;
    isDruging = false;
}

void Stickers::RemoveSelection() {
    selectedStiker = {};
}

void Stickers::SetUpSticerDurging(host::SpriteRenderer& renderer, host::SceneObject& stiker,
                                  SimpleDrug& drug) {
    // Read now, while the renderer still shows the picture that identifies the record.
    const Stiker record = carObject ? carObject->GetStiker(renderer.sprite) : Stiker{};
    if (auto* box = stiker.GetComponent<host::Collider>()) box->SetEnabled(true);
    Ref<SpriteRenderer> shown(renderer);
    drug.drugStartAction = [shown, record] {
        host::Log::Info("Drug");
        if (!shown) return;
        shown->sprite = record.stikerButton;
        shown->sortingOrder = 10;
        shown->maskInteraction = host::SpriteMaskInteraction::None;
    };
    Ref<Stickers> self(this);
    Ref<Transform> at(stiker.transform());
    Ref<SimpleDrug> helper(drug);
    // The helper is passed on as the external one, since DropStiker would not find it in
    // stikerDrug.
    drug.OnDrugDone = [self, at, helper] {
        if (self && at) self->DropStiker(at.get(), helper.get(), true);
    };
}

// The helpers stay in the list, and SaveStickers shows the stickers again.
void Stickers::HideStickers() {
    for (auto& d : stikerDrug)
        if (d->transform) d->transform->object().SetActive(false);
}

namespace {
// Under a car's sticker holder, and that car is not `car`.
bool OnOtherCar(const Transform& stiker, const Transform& car) {
    Transform* parent = stiker.parent();
    if (!parent || parent->object().name != "Stikers") return false;
    // Climbs from the holder to the root; meeting `car` on the way means the sticker is its own.
    for (const Transform* t = parent; t; t = t->parent())
        if (t == &car) return false;
    return true;
}
} // namespace

void Stickers::SaveStickers() {
    Transform* holder = durtController ? durtController->stikerParent.get() : nullptr;
    Transform* car = carDesign ? carDesign->car.get() : nullptr;
    for (auto& d : stikerDrug) {
        if (!d->transform) continue;
        SceneObject& object = d->transform->object();
        // Comes before the other-car check, so stickers on both cars lose their collider and are
        // shown.
        if (auto* box = object.GetComponent<host::Collider>()) box->SetEnabled(false);
        object.SetActive(true);
        // A sticker saved onto another car (the police pair) stays on that car.
        if (car && OnOtherCar(*d->transform, *car)) continue;
        // Without a dirt layer they stay under their own holder.
        if (holder) d->transform->SetParent(holder, true);
    }
}

void Stickers::Clear() {
    // Otherwise the waiting start could fire for a sticker destroyed below.
    toMouse_.Stop();
    for (auto& d : stikerDrug) {
        d->Deactivate();
        if (d->transform) host::Destroy(d->transform->object());
        retired_.push_back(std::move(d));
    }
    // The moves left null entries, which the other loops would dereference.
    stikerDrug.clear();
    pending_ = nullptr;
    isDruging = false;
}
