/*
 * Handles the taxi's two kinds of stop. ToIteam is given the passenger and a callback that seats
 * them through PlacePassinger and then calls TurnOn. The seated passengers wait in takeIteams
 * until OnPlace hands them to TaxiOnPlace and empties the list. PlacePassinger also clears
 * isTaking, which marks the taker as busy.
 */
#include "missions/taxi/TakerBehaviour.h"

#include "kit/animation/AnimationController.h"
#include "kit/skeleton/ExtandSkeleton.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

namespace Taxi {

void TakerBehaviour::OnCharecter(host::Transform* passenger) {
    // The callback runs later, so it holds a handle. If the passenger is gone by then,
    // PlacePassinger gets null, seats nobody and still clears isTaking.
    host::Ref<host::Transform> seated(passenger);
    ToIteam(
        [this, seated] {
            PlacePassinger(seated.get());
            TurnOn();
        },
        passenger, RoadItemType::charecter);
}

void TakerBehaviour::OnPlace(host::Transform* place) {
    // Counts only passengers that still exist: three entries with one null give 2. A list of
    // nothing but null entries gives 0 and takes the empty-taxi path below.
    int released = 0;
    for (auto& passenger : takeIteams)
        if (passenger) {
            TaxiOnPlace(place, passenger.get());
            ++released;
        }
    takeIteams.clear();
    if (released > 0) return;
    // Nobody aboard (delivered earlier with the destination button): nobody's release would
    // start the taxi again, so it would stand stopped and busy for good.
    host::Component* host = mono.get();
    if (!host) return;
    host::Log::Info("Taxi: nobody to let out; the taxi drives on");
    Animation::AnimationController animation;
    animation.WaitFor(
        *host,
        [this] {
            TurnOn();
            isTaking = false;
        },
        kEmptyDropOffRelease);
}

void TakerBehaviour::PlacePassinger(host::Transform* passenger) {
    host::Log::Info("PlacePassinger ");
    host::Transform* car = transform.get();
    if (passenger && car) {
        host::Transform* point = car->FindChild("Point");
        host::Transform* body = car->FindChild("Body");
        host::Transform* seat = body ? body->FindChild("Charecter") : nullptr;
        if (point) passenger->SetPosition(point->position());
        // Without an authored seat the passenger still rides along with the car.
        passenger->SetParent(seat ? seat : car, true);
        // Local scale and rotation are relative to the parent, so they are set only after
        // SetParent.
        if (point) {
            passenger->SetLocalScale(point->localScale());
            passenger->SetLocalRotation(point->localRotation());
        }
        if (auto* r = passenger->object().GetComponent<host::Renderer>()) r->sortingOrder = -5;
        if (auto* c = passenger->object().GetComponent<host::Collider>()) host::Destroy(*c);
        takeIteams.emplace_back(passenger);
    }
    // Outside the condition on purpose of order: a missing passenger or car must end the taking
    // too, or the taker would stay busy.
    isTaking = false;
}

void TakerBehaviour::PassengerReact(host::Transform* passenger) {
    if (!passenger) return;
    if (auto* skeleton = passenger->object().GetComponentInChildren<host::Skeleton>(true))
        ExtandSkeleton::PlayAnimation(skeleton, "stoped", true);
}

} // namespace Taxi
