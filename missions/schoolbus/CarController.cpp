/*
 * Runs the school bus's work: fetching children onto its seats, dropping them at the school and
 * starting the party. The road delivers a child or the school to the taker, whose OnTake leads to
 * OnTaken, and from there a coroutine does the boarding or unloading. The taker is turned off on
 * arrival and must be turned on again with isTaking cleared at the end, or the bus would stay
 * busy. The getCharecter list holds the seated children: its length gives the next free seat and
 * decides what the button orders.
 */
#include "missions/schoolbus/CarController.h"

#include <cmath>

#include "driving/car/CarEngine.h"
#include "driving/road/IndefeniteController.h"
#include "kit/hints/HowToPlayController.h"
#include "kit/particles/ISimlator.h"
#include "kit/sound/AudioManager.h"
#include "kit/utility/eyeController.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/render/Renderer.h"

namespace SchoolBus {

namespace {

// The one drawn child of a seated child (its head), or null when it has none or several.
host::SpriteRenderer* SingleSpriteChild(host::Transform& child) {
    host::SpriteRenderer* found = nullptr;
    for (host::Transform* c : child.children()) {
        auto* r = c->object().GetComponent<host::SpriteRenderer>();
        if (!r) continue;
        if (found) return nullptr;
        found = r;
    }
    return found;
}

void RemoveColliders(host::SceneObject& object) {
    // Used once a child has been dealt with, so it can no longer set off collisions or triggers.
    for (auto* collider : object.GetComponents<host::Collider>())
        host::Destroy(*collider);
}

} // namespace

void CarController::AddBehaviours() {
    CarBaseController::AddBehaviours();
    auto taker =
        std::make_shared<SchoolTaker>(*this, transform(), engineControlls, _jumpbehavior, clutch, true);
    taker->carBaseController = this;
    takeBehaviour = taker;
    // Comes after the taker because the party object is built with it.
    schoolMusic = std::make_shared<SchoolMusic>(taker, *this, denceMusic, charecters, partyParticle);
    AddProcessBehavour(taker);
    AddProcessBehavour(schoolMusic);
    taker->OnTake.Add(*this, [this](TakeIteam iteam) { OnTaken(std::move(iteam)); });
}

void CarController::SetObjects(host::SceneObject& objects, int) {
    charecters.emplace_back(objects.transform());
}

void CarController::AddCharecterOrPlaceButton() {
    if (inProcess()) return;
    // With 0 to 2 children aboard the press orders another child, with 3 it orders the school.
    if (int(getCharecter.size()) > 2)
        AddPlace();
    else
        AddCharecter();
}

void CarController::AddCharecter() {
    if (auto* road = indefeniteController.get()) road->AddCharecter(0, takeBehaviour, nullptr);
}

void CarController::AddPlace() {
    if (auto* road = indefeniteController.get()) road->AddPlace(takeBehaviour, nullptr);
}

void CarController::CarHorn() {
    if (auto& sound = AudioManager::instance()) sound->PlayByIndex(4);
    if (auto* s = signal.get()) s->SetTrigger("signal");
}

void CarController::Music() {
    if (schoolMusic) schoolMusic->Music(correntCharecter.get());
}

host::Transform* CarController::Part(const char* name) const {
    // The body is searched first, then the car itself, so a part may sit at either level.
    if (host::Transform* b = body())
        if (host::Transform* found = b->FindChild(name)) return found;
    return transform().FindChild(name);
}

void CarController::OnTaken(TakeIteam iteam) {
    if (iteam.itemType == RoadItemType::place) {
        if (takeBehaviour) takeBehaviour->TurnOff();
        correntPlace = iteam.transform;
        TaxiOnPlace();
    } else if (iteam.itemType == RoadItemType::charecter) {
        if (takeBehaviour) takeBehaviour->TurnOff();
        correntCharecter = iteam.transform;
        if (host::Transform* child = correntCharecter.get()) {
            host::SceneObject& object = child->object();
            // Swaps the box collider for a new one with the same size, offset and trigger flag;
            // the values are copied before the old one is destroyed.
            if (auto* old = object.GetComponent<host::BoxCollider>()) {
                auto& fresh = object.AddComponent<host::BoxCollider>();
                fresh.size = old->size;
                fresh.offset = old->offset;
                fresh.isTrigger = old->isTrigger;
                host::Destroy(*old);
            }
            int layer = host::Layers::NameToLayer("IgnoreAllPhisics");
            if (layer >= 0) object.layer = layer;
        }
        GetPasagire();
    }
    // Comes last because it moves the item, whose type and transform are read above.
    OnTriggerCall(std::move(iteam));
}

void CarController::ReleaseTaker() {
    correntCharecter = nullptr;
    if (takeBehaviour) {
        takeBehaviour->TurnOn();
        takeBehaviour->isTaking = false;
    }
}

void CarController::GetPasagire() {
    if (!correntCharecter) {
        // The arrival already stopped the bus: without a child it must still drive on.
        ReleaseTaker();
        return;
    }
    if (auto* hint = dynamic_cast<HowToPlayController*>(howToPlayController.get())) {
        hint->target1 = nullptr;
        // The hint's routine is started on the hint itself, not on the bus.
        hint->StartRoutine(hint->Hide(5));
    }
    StartRoutine(IEGetPasagire());
}

host::Routine CarController::IEGetPasagire() {
    // OnTaken turned the taker off; it is turned on here so the bus can roll up to the child.
    if (takeBehaviour) takeBehaviour->TurnOn();
    // Waits until the bus is within 2 units along x, with nitro held off each frame. For a child
    // at 10 a bus at 7 goes on and one at 8 stops. A child that disappears also ends the wait.
    while (correntCharecter && std::fabs(correntCharecter->position().x - transform().position().x) > 2) {
        if (engineControlls) engineControlls->NitroOff();
        co_await host::NextFrame{};
    }
    if (takeBehaviour) takeBehaviour->TurnOff();
    co_await host::WaitSeconds{1};
    // Read after the waits, since the child may have gone in the meantime.
    host::Transform* child = correntCharecter.get();
    host::Transform* seats = Part("Points");
    int index = int(getCharecter.size());
    // The number aboard is the next seat's index: with 2 seated the child gets point 2, the third.
    // Both the seat limit and the authored points must allow it.
    if (child && seats && index < SEAT_COUNT && index < seats->childCount()) {
        getCharecter.emplace_back(child);
        child->SetPosition(seats->GetChild(index)->position());
        host::Transform* friends = Part("Friends");
        child->SetParent(friends ? friends : &transform());
        // Read after the change of parent, so the 0.8 applies to the scale under the new one.
        // Depth is left alone.
        host::Vector3 scale = child->localScale();
        child->SetLocalScale({scale.x * 0.8f, scale.y * 0.8f, scale.z});
        // The low order draws the body behind sprites of higher order, such as the head at 11. The
        // eyes are recalculated after both orders are set.
        if (auto* r = child->object().GetComponent<host::SpriteRenderer>()) r->sortingOrder = -5;
        if (auto* head = SingleSpriteChild(*child)) head->sortingOrder = 11;
        if (auto* eyes = child->object().GetComponent<eyeController>()) eyes->RecalcSorting();
        RemoveColliders(child->object());
    } else if (child) {
        // No free seat: the child stays at the roadside and the bus drives on.
        RemoveColliders(child->object());
    }
    // Reached with or without a boarded child, so the bus is released in each case.
    ReleaseTaker();
}

void CarController::TaxiOnPlace() {
    StartRoutine(IETaxiOnPlace());
}

host::Routine CarController::IETaxiOnPlace() {
    co_await host::WaitRealSeconds{1};
    host::Transform* school = correntPlace.get();
    host::Ref<host::Component> effect;
    // The effect is sought on the school's second child, so the school needs at least two. The
    // first component that implements ISimlator is used.
    if (school && school->childCount() > 1)
        for (auto* c : school->GetChild(1)->object().GetComponents<host::Component>())
            if (dynamic_cast<ISimlator*>(c)) {
                effect = c;
                break;
            }
    if (auto* e = dynamic_cast<ISimlator*>(effect.get())) {
        e->simulate(true);
        // Runs beside this routine: the effect starts at about 1 s and stops 5 s later, while the
        // bus is released after about 2.2 s.
        StartRoutine(IESimlatorOff(effect));
    }
    host::Transform* points = school ? school->FindChild("Points") : nullptr;
    for (std::size_t i = 0; i < getCharecter.size(); ++i) {
        host::Transform* child = getCharecter[i].get();
        if (!child) continue;
        if (auto* skeleton = child->object().GetComponent<host::Skeleton>())
            skeleton->SetAnimationName("none");
        // More children than spots share the last one.
        host::Transform* spot = school;
        // For example, with 2 points the third child (i = 2) gets min(2, 1) = 1. Without points
        // the children are placed at the school itself.
        if (points && points->childCount() > 0)
            spot = points->GetChild(std::min(int(i), points->childCount() - 1));
        if (spot) child->SetPosition(spot->position());
        if (auto* head = SingleSpriteChild(*child)) head->sortingOrder = -3;
        // Detached from the bus, so the child stays behind when it drives off.
        child->SetParent(nullptr);
    }
    // Frees the seats, and the next press orders a child again.
    getCharecter.clear();
    correntCharecter = nullptr;
    correntPlace = nullptr;
    if (auto& sound = AudioManager::instance()) sound->PlayByIndex(3);
    co_await host::WaitRealSeconds{1};
    if (takeBehaviour) takeBehaviour->TurnOn();
    co_await host::WaitRealSeconds{0.2f};
    // Cleared 0.2 s after the taker is back on, so the bus counts as taking until then.
    if (takeBehaviour) takeBehaviour->isTaking = false;
}

host::Routine CarController::IESimlatorOff(host::Ref<host::Component> effect) {
    co_await host::WaitRealSeconds{5};
    // The effect is looked up again, as the school may be gone after 5 s.
    if (auto* e = dynamic_cast<ISimlator*>(effect.get())) e->simulate(false);
}

} // namespace SchoolBus
