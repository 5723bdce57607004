/*
 * Drives the two-truck panel around one rule: slot 0 of monsterTrucks is the truck being driven
 * and slot 1 the one waiting. Colour, nitro and wash act on slot 0, and ChangeCar swaps the slots
 * and then points camera, road, runner and wash at the new truck. The nitro push and its refill
 * share t, which Nitro resets and OnFrame counts up. Slots can hold null, so each use checks
 * first.
 */
#include "missions/monster/MinsterCarChange.h"

#include <algorithm>

#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kRefill = 10; // seconds until the nitro push is ready again
constexpr float kWashScale = 1.8f, kWashHeight = 5, kWashZoom = 10.24f;
} // namespace

void MinsterCarChange::ChangeCar() {
    if (monsterTrucks.size() < 2) return;
    SetCarButton();
    MonsterTruck* old = monsterTrucks[0].get();
    MonsterTruck* incoming = monsterTrucks[1].get();
    if (!old || !incoming || old == incoming) return;
    // Hiding stops the jump routine and would leave the truck busy and kinematic for good.
    if (::JumpBehaviour* jump = old->JumpBehaviour()) jump->StopJump();
    host::Transform& from = old->transform();
    const host::Vector3 at = from.position();
    const host::Quaternion turned = from.rotation();
    old->object().SetActive(false);
    VehicleSwap::Bring(*incoming, at);
    incoming->transform().SetRotation(turned);
    if (CameraFollowController* follow = cameraFollow.get()) follow->SetTarget(&incoming->transform());
    // Puts the new truck in slot 0; without this the colour, nitro and wash buttons would keep
    // acting on the hidden one. old and incoming still point to the same trucks afterwards.
    std::swap(monsterTrucks[0], monsterTrucks[1]);
    // The new truck's light takes over the on or off state, which must be read before the old
    // light is switched off. activeSelf is the light's own switch; the old truck is already
    // hidden, so a check through the hierarchy would report off every time.
    if (old->light) {
        if (incoming->light) incoming->light->object().SetActive(old->light->object().activeSelf());
        old->light->object().SetActive(false);
    }
    if (IndefeniteController* road = indefeniteController()) road->SetCar(&incoming->transform());
    SetCar(&incoming->transform());
    TakeCar(*incoming);

    // The runner, an armed take callback, the landing effects and the wash follow the new truck,
    // as the panel's road items do above.
    SceneController* runner = cameraFollow ? cameraFollow->object().GetComponent<SceneController>() : nullptr;
    if (!runner) runner = host::FindComponent<SceneController>();
    VehicleSwap::HandOver(runner, *old, *incoming);
    if (WashingController* wash = washingController.get()) wash->car = incoming;
}

void MinsterCarChange::ChangeCarColor() {
    if (MonsterTruck* truck = monsterTrucks.empty() ? nullptr : monsterTrucks[0].get())
        truck->ChangeBodyColor();
}

// Resetting t restarts the refill in OnFrame, which enables the button again once it is full.
// Button and timer are reset even when slot 0 is empty.
void MinsterCarChange::Nitro() {
    if (MonsterTruck* truck = monsterTrucks.empty() ? nullptr : monsterTrucks[0].get()) truck->NitroMove();
    if (nitrobutton) nitrobutton->interactable = false;
    t = 0;
}

void MinsterCarChange::CarNitroTurn(bool turn) {
    MonsterTruck* truck = monsterTrucks.empty() ? nullptr : monsterTrucks[0].get();
    if (!truck) return;
    if (turn)
        truck->NitroDown();
    else
        truck->NitroUp();
}

void MinsterCarChange::GetMountains() {
    if (IndefeniteController* road = indefeniteController()) road->AddPlaceAsRoad(-1);
}

void MinsterCarChange::WashGame() {
    MonsterTruck* truck = monsterTrucks.empty() ? nullptr : monsterTrucks[0].get();
    if (!truck) return;
    // The station takes the truck as it is, so refuse what the other washes refuse: a truck sent
    // mid-jump would keep its jump routine and fall off the stage.
    const ::JumpBehaviour* jump = truck->JumpBehaviour();
    if (truck->inProcess() || (jump && jump->injumpAniamtion) || truck->InGarage || SceneController::stoped())
        return;
    // The washing controller's own station comes first; the scene is searched only when that gives
    // none.
    SpreyController* station = washingController ? washingController->spreyController.get() : nullptr;
    if (!station) station = host::FindComponent<SpreyController>();
    if (!station) return;
    truck->NormalMove(0);
    station->AddCarToWash(truck->transform(), kWashScale, kWashHeight, kWashZoom, nullptr, false, false);
}

// Flips carCount on every call, even when there is no button to repaint. carCount starts false, so
// the call in OnStart makes it true and shows buttons[0]; the first truck change makes it false
// and shows buttons[1].
void MinsterCarChange::SetCarButton() {
    carCount = !carCount;
    if (!carChangeButton || buttons.size() < 2) return;
    if (auto* image = carChangeButton->object().GetComponent<host::Image>())
        image->sprite = buttons[carCount ? 0 : 1];
}

// For cars {A, B} the list becomes {B, A}, so B is driven. An entry that is not a MonsterTruck
// becomes null but keeps its slot.
void MinsterCarChange::SetCar(const std::vector<host::Ref<CarBaseController>>& cars) {
    monsterTrucks.clear();
    for (auto it = cars.rbegin(); it != cars.rend(); ++it)
        monsterTrucks.emplace_back(dynamic_cast<MonsterTruck*>(it->get()));
}

// Needed beside the list overload, which would otherwise hide the base's SetCar from the call in
// ChangeCar.
void MinsterCarChange::SetCar(host::Transform* car) {
    ControllsBase<MonsterTruck>::SetCar(car);
}

void MinsterCarChange::OnStart() {
    if (cameraFollow) washingController = cameraFollow->object().GetComponent<WashingController>();
    SetCarButton();
}

void MinsterCarChange::OnFrame() {
    if (nitroShadow && starPanel) {
        host::Vector3 p = nitroShadow->transform().position();
        p.x = starPanel->transform().position().x;
        nitroShadow->transform().SetPosition(p);
    }
    host::Image* refill = button.get();
    host::Transform* holder = refill ? refill->transform().parent() : nullptr;
    // The refill pauses while its holder is hidden, since t is not advanced.
    if (!holder || !holder->object().activeInHierarchy()) return;
    // At t = 5 the image is half full. The frame that carries t past kRefill, say from 9.99 to
    // 10.01, also enables the button below, and t then rests there until the next push.
    if (t <= kRefill) {
        t += host::Time::deltaTime();
        refill->fillAmount = t / kRefill;
    }
    if (t > kRefill && nitrobutton && !nitrobutton->interactable) nitrobutton->interactable = true;
}
