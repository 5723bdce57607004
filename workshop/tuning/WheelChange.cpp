/*
 * Fits new tyres to the car, by tap or by drag, and animates the swap. Selector remembers the
 * picked tyre and the pointer position; Update then turns the pick into a drag once the held
 * pointer has moved more than 1, or into a tap when it is released within 1. Both paths meet in
 * WheelSelectWithAnimation, which clears the drag state, works out the new pair of wheel sprites
 * and starts CarWheelChange. The tab and that routine share a Change record with the saved pose,
 * so ForceEnd can finish a change from outside at whatever step it stands.
 */
#include "workshop/tuning/WheelChange.h"

#include <array>
#include <functional>
#include <utility>

#include "kit/drag/DrugebleObject.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "workshop/tuning/CarDesign.h"

using host::Ref;
using host::RoutineHandle;
using host::SceneObject;
using host::Sprite;
using host::SpriteRenderer;
using host::Transform;
using host::Vector3;

// Held by both the routine and running_, so the saved pose stays alive until the last of them lets
// go. scales has one entry per entry of wheels, in the same order.
struct WheelChange::Change {
    std::vector<Ref<Transform>> wheels;
    Ref<Transform> body;
    std::function<void()> middle; // puts the new tyres on
    std::vector<Vector3> scales;  // saved: each animated wheel's local scale
    Vector3 position;             // saved: the body's world position
    Vector3 euler;                // saved: the body's rotation
    bool middleDone = false;
    RoutineHandle routine;
    std::vector<RoutineHandle> moves; // the moves it started, stopped with it
};

namespace {
// Compares by name, so two handles to the same picture match. An empty sprite matches nothing, not
// even another empty one, so a bare wheel does not count as already fitted.
bool SameName(const Sprite& a, const Sprite& b) {
    return a && b && a->name == b->name;
}
} // namespace

WheelChange::WheelChange(std::vector<host::Sprite> wheelItems, host::Transform* lock,
                         host::Transform& menuParent, SceneButton& button, host::Component& host)
    : TuningTab(std::move(wheelItems), lock, menuParent, button, host) {
    tunningButton = TunningButton::tires;
    CreateMenu();
}

WheelChange::~WheelChange() = default;

void WheelChange::Update() {
    retired_.clear();
    if (!isDruging && selectedWheel.sprite && PointerHeld() &&
        Vector3::Distance(PointerWorld(), drugOldPosition) > 1 && !DrugebleObject::currentDruging()) {
        // CreateWheel does nothing while a change is running, but the pick is cleared all the
        // same, so the tyre has to be picked again.
        CreateWheel();
        selectedWheel = {};
    }
    // A drop empties the list while its helper is ticked.
    std::vector<Ref<SimpleDrug>> drugs;
    for (auto& d : wheelDrugs)
        drugs.emplace_back(d.get());
    for (auto& d : drugs)
        if (d) d->Update();

    float distance = Vector3::Distance(PointerWorld(), drugOldPosition);
    host::Log::Info(std::string(!isDruging ? "True" : "False") + " && " +
                    (selectedWheel.sprite ? selectedWheel.sprite->name : std::string()) + " && " +
                    (distance < 1 ? "True" : "False") + " selectedWheel");

    // The index -1 stands for both wheels. Movement is measured from the pick: a release 0.4 away
    // is a tap, while 1.5 away is not.
    if (PointerUp() && !isDruging && selectedWheel.sprite && distance < 1) {
        WheelSelectWithAnimation(selectedWheel.index, nullptr, -1);
        selectedWheel = {};
    }
}

void WheelChange::CreateMenu() {
    CreateMenu(3, 3.2f, 0, 10, -0.5f, 1);
}

void WheelChange::Selector(int index) {
    // Enabled before the checks, so even a pick that changes nothing turns the collider on;
    // WheelSelectWithAnimation turns it off again.
    if (collider) collider->SetEnabled(true);
    if (!carObject || index < 0 || index >= int(sprites.size())) return;
    Sprite mounted = carObject->GetWheels(sprites[index]).wheelSprite;
    // A tap changes both wheels: the pick does nothing only when both already wear it.
    if (carDesign && SameName(carDesign->currentState.wheels[0], mounted) &&
        SameName(carDesign->currentState.wheels[1], mounted))
        return;
    host::Log::Info("selectedWheel");
    selectedWheel = WheelItem(mounted, index);
    drugOldPosition = PointerWorld();
}

void WheelChange::CreateWheel() {
    if (inProcess) return;
    const WheelItem item = selectedWheel;
    SceneObject& object = SceneObject::Create("wheel");
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = item.sprite;
    renderer.sortingLayerName = "InfrontOfAll";
    object.transform().SetPosition(PointerWorld());
    float side = item.sprite ? item.sprite->size.x : 1;
    object.AddComponent<host::BoxCollider>().size = {side, side};

    wheelDrugs.push_back(std::make_unique<SimpleDrug>(object.transform()));
    SimpleDrug& drug = *wheelDrugs.back();
    Ref<SpriteRenderer> shown(renderer);
    drug.drugStartAction = [shown] {
        host::Log::Info("Drug");
        if (shown) shown->sortingOrder = 10;
    };
    Ref<WheelChange> self(this);
    Ref<SceneObject> dragged(object);
    // Shared by the ways a drag can end: the helper finishing, the pointer lifting during the
    // wait, and a drag that fails to start. It may run frames later, so it holds Refs and tests
    // the tab before calling into it.
    auto drop = [self, dragged, index = item.index] {
        if (self) self->TyreDrop(index, dragged.get());
    };
    drug.OnDrugDone = drop;
    Ref<SimpleDrug> started(drug);
    toMouse_ = ToMouse(
        object.transform(),
        [started, drop] {
            if (started) started->StartDrug();
            // A drag that could not start would hold the tab for good: drop it here.
            if (!started || !started->isDruging()) drop();
        },
        drop);
    // Must come before the fallback below: the drop clears this flag, and setting it afterwards
    // would leave the tab stuck in a drag.
    isDruging = true;
    // The wait could not start (no host): the drag would never begin.
    if (!toMouse_) drop();
}

void WheelChange::TyreDrop(int index, host::SceneObject* dragged) {
    int wheelsIndex = -1;
    if (carDesign) {
        Vector3 point = PointerWorld();
        // The loop does not stop at the first hit, so with two wheels within 3 of the pointer the
        // higher index wins. With none in range the index stays -1, which mounts the tyre on both
        // wheels, just as a tap does.
        for (std::size_t i = 0; i < carDesign->wheel.size(); ++i)
            if (carDesign->wheel[i] &&
                Vector3::Distance(carDesign->wheel[i]->transform().position(), point) < 3)
                wheelsIndex = int(i);
    }
    WheelSelectWithAnimation(index, dragged, wheelsIndex);
}

void WheelChange::WheelSelectWithAnimation(int index, host::SceneObject* dragged, int wheelsIndex) {
    // The drag state is cleared before the early returns, so a drop that changes nothing still
    // ends the drag and leaves the tab ready for the next pick.
    selectedWheel = {};
    isDruging = false;
    if (dragged) host::Destroy(*dragged);
    // Drops run inside the helper's own call: keep it alive until the next frame step.
    for (auto& d : wheelDrugs) {
        d->Deactivate();
        retired_.push_back(std::move(d));
    }
    wheelDrugs.clear();
    if (collider) collider->SetEnabled(false);
    if (!carObject || !carDesign || index < 0 || index >= int(sprites.size())) return;

    Sprite mounted = carObject->GetWheels(sprites[index]).wheelSprite;
    const std::array<Sprite, 2> current = carDesign->currentState.wheels;
    // Starts as a copy so a change of one wheel keeps the other. With {A, B} mounted, tyre C on
    // index 1 gives {A, C}, and index -1 gives {C, C}.
    std::array<Sprite, 2> next = current;
    bool fitted = false;
    if (wheelsIndex < 0) {
        next = {mounted, mounted};
        fitted = SameName(current[0], mounted) && SameName(current[1], mounted);
    } else if (wheelsIndex < int(next.size())) {
        next[wheelsIndex] = mounted;
        fitted = SameName(current[wheelsIndex], mounted);
    } else {
        return;
    }
    if (fitted) return;
    drugOldPosition = PointerWorld();

    auto change = std::make_shared<Change>();
    for (std::size_t i = 0; i < carDesign->wheel.size(); ++i)
        if ((wheelsIndex < 0 || int(i) == wheelsIndex) && carDesign->wheel[i])
            change->wheels.emplace_back(carDesign->wheel[i]->transform());
    if (carDesign->body) change->body = &carDesign->body->transform();
    // The wheel pair is fixed now, but carBody is read when this runs, so a body changed during
    // the shrink is not overwritten with an older one.
    change->middle = [design = carDesign, next] {
        design->SetCurrentState(next, design->currentState.carBody);
    };
    if (!mono) return;
    RoutineHandle routine = mono->StartRoutine(CarWheelChange(Ref<WheelChange>(this), change));
    // The routine registers itself in running_ only if it was allowed to start. When another
    // change is in process, running_ still names that one and this handle is not kept.
    if (running_ == change) change->routine = routine;
}

// Static and with its arguments held by value, because the routine can outlive a call frame and
// even the tab; self is therefore tested again before the tab's fields are touched after a wait.
host::Routine WheelChange::CarWheelChange(Ref<WheelChange> self, std::shared_ptr<Change> c) {
    if (!self || self->inProcess || !self->mono) co_return;
    self->inProcess = true;
    Ref<host::Component> host = self->mono;
    Animation::AnimationController anim;
    // A missing wheel still gets an entry, which keeps the indices of scales and wheels aligned
    // for the growth below and for ForceEnd.
    for (auto& w : c->wheels)
        c->scales.push_back(w ? w->localScale() : Vector3::one());
    if (c->body) {
        c->position = c->body->position();
        c->euler = c->body->eulerAngles();
    }
    // Published only after the pose is saved, so ForceEnd cannot restore from a half-filled
    // record.
    self->running_ = c;

    const Vector3 up = Vector3::up();
    // The three body targets all derive from the saved position. With the body at height 1 it
    // heads for 1.2 here, for 0.7 during the swap, and back to 1 at the end.
    if (c->body) c->moves.push_back(anim.MoveTo(*host, *c->body, c->position + up * 0.2f, 5));
    for (auto& w : c->wheels) {
        if (!w) continue;
        RoutineHandle shrink = anim.ScaleMove(*host, *w, Vector3::zero(), 1);
        c->moves.push_back(shrink);
        // Waiting inside the loop shrinks the wheels one after another, so the swap comes after
        // the last one. The growth below starts them all without waiting in between.
        co_await host::WaitForRoutine(shrink);
    }
    if (!self || !host) co_return;

    RoutineHandle turn, down;
    if (c->body) {
        turn = host->StartRoutine(anim.Rotate(*c->body, Vector3(0, 0, 10), 3));
        down = anim.MoveTo(*host, *c->body, c->position - up * 0.3f, 5);
        c->moves.push_back(turn);
        c->moves.push_back(down);
    }
    // The new tyres go on while the wheels are too small to see.
    if (c->middle) c->middle();
    c->middleDone = true;

    RoutineHandle last;
    for (std::size_t i = 0; i < c->wheels.size(); ++i) {
        if (!c->wheels[i]) continue;
        last = anim.ScaleMove(*host, *c->wheels[i], c->scales[i], 1);
        c->moves.push_back(last);
    }
    co_await host::WaitForRoutine(last);
    if (!self || !host) co_return;

    // The sinking move has to stop before the return move starts, or both would write the body's
    // position. The same holds for turn and level with the rotation.
    down.Stop();
    if (c->body) {
        RoutineHandle back = anim.MoveTo(*host, *c->body, c->position, 5);
        c->moves.push_back(back);
        co_await host::WaitForRoutine(back);
    }
    turn.Stop();
    if (c->body && self && host) {
        RoutineHandle level = host->StartRoutine(anim.Rotate(*c->body, c->euler, 10));
        c->moves.push_back(level);
        co_await host::WaitForRoutine(level);
    }
    if (!self) co_return;
    self->inProcess = false;
    if (self->running_ == c) self->running_.reset();
}

void WheelChange::CancelDrug() {
    // Stopped first, so the pending wait cannot start a drag on a tyre that is about to be
    // destroyed.
    toMouse_.Stop();
    // The tyre goes away and the wheels stay as they are.
    for (auto& d : wheelDrugs) {
        d->Deactivate();
        if (d->transform) host::Destroy(d->transform->object());
        retired_.push_back(std::move(d));
    }
    wheelDrugs.clear();
    isDruging = false;
}

void WheelChange::ForceEnd() {
    // Taking the record out of running_ makes a second call harmless to the pose. The routine and
    // its moves are stopped before the pose is restored, since a move still running would
    // overwrite the restored values.
    if (std::shared_ptr<Change> c = std::exchange(running_, nullptr)) {
        c->routine.Stop();
        for (auto& h : c->moves)
            h.Stop();
        for (std::size_t i = 0; i < c->wheels.size() && i < c->scales.size(); ++i)
            if (c->wheels[i]) c->wheels[i]->SetLocalScale(c->scales[i]);
        if (c->body) {
            c->body->SetPosition(c->position);
            c->body->SetEulerAngles(c->euler);
        }
        // middleDone keeps the swap to one run: a change cut during the shrink gets its tyres
        // here, one cut later already has them.
        if (!c->middleDone && c->middle) c->middle();
    }
    inProcess = false;
}
