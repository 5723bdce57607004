#include "missions/boat/BoatControlls.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "driving/scene/SceneController.h"
#include "driving/spawning/ScoreController.h"
#include "missions/boat/UnderwaterController.h"
#include "missions/boat/WaveController.h"
#include "missions/shared/VehicleSwap.h"
#include "platform/core/Host.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Body.h"
#include "platform/render/Screen.h"
#include "workshop/Washing.h"

void BoatControlls::SetCar(host::Transform*) {
    SetActiveBoat(0);
}

void BoatControlls::SetCar(const std::vector<host::Ref<CarBaseController>>& cars) {
    boatControllers.clear();
    for (auto it = cars.rbegin(); it != cars.rend(); ++it) {
        auto* boat = dynamic_cast<BoatController*>(it->get());
        if (!boat) continue;
        // The hidden boats never had their creation step; a swap drives them before they show.
        boat->ForceAwake();
        boatControllers.emplace_back(boat);
    }
}

void BoatControlls::SetActiveBoat(int index) {
    currentBoat = index;
    _carController = index >= 0 && std::size_t(index) < boatControllers.size()
                         ? boatControllers[std::size_t(index)].get()
                         : nullptr;
}

BoatController* BoatControlls::Current() const {
    return _carController.get();
}

WashingController* BoatControlls::Washer() {
    if (!washingController) washingController = object().GetComponent<WashingController>();
    return washingController.get();
}

ScoreController* BoatControlls::Score() {
    if (!scoreController) {
        auto found = host::FindComponents<ScoreController>(true);
        if (!found.empty()) scoreController = found.front();
    }
    return scoreController.get();
}

void BoatControlls::MotorTurn(bool motor) {
    BoatController* boat = Current();
    if (!boat || boat->inProcess()) return;
    boat->MotorTurn(motor);
}

void BoatControlls::AquaDrowing() {
    BoatController* boat = Current();
    if (!boat || boat->isDiving || inProcess || boat->inProcess()) return;
    boat->AquaDrowing();
}

void BoatControlls::CallWawes() {
    BoatController* boat = Current();
    if ((boat && boat->isDiving) || inProcess) return;
    inProcess = true;
    StartRoutine(Wawes());
}

host::Routine BoatControlls::Wawes() {
    if (ScoreController* score = Score()) score->ChangePlacementType(Spawner::SpawnPlacement::NearToPlayer);
    co_await host::NextFrame{};
    for (float left = 10; left > 0; left -= host::Time::deltaTime()) {
        CreateWawe();
        co_await host::NextFrame{};
    }
    // Back to the road, not to the authored placement.
    if (ScoreController* score = Score()) score->ChangePlacementType(Spawner::SpawnPlacement::OnRoad);
    inProcess = false;
}

void BoatControlls::CreateWawe() {
    BoatController* boat = Current();
    if (!boat || !wavePrefab) return;
    host::Vector3 at = boat->transform().position();
    at.y = host::Mathf::Clamp(at.y, -3.0f, 3.0f);
    at = at + host::Vector3::right() * host::Random::Range(-10.0f, 10.0f) +
         host::Vector3::down() * host::Random::Range(0.0f, 2.0f);
    host::SceneObject& wave = host::Instantiate(wavePrefab->object(), at, host::Quaternion::Identity());
    wave.SetActive(true);
}

void BoatControlls::BoatWashing() {
    BoatController* current = Current();
    if (!current || current->isDiving || current->inProcess() || inProcess) return;
    BoatController* first = boatControllers.empty() ? nullptr : boatControllers.front().get();
    if (!first) return;
    if (first->engineControlls) first->engineControlls->NitroOff();
    WashingController* wash = Washer();
    if (!wash) return;
    // The wash always takes the first boat; the driven one waits hidden meanwhile.
    bool shown = current->object().activeSelf();
    current->object().SetActive(false);
    wash->car = first;
    if (!wash->WashGame(true)) {
        // Refused (a busy boat 0, a stopped game): nothing may stay hidden.
        current->object().SetActive(shown);
        return;
    }
    if (host::ParticleSystem* spray = first->particleSystem.get()) spray->object().SetActive(false);
    SpreyController* station = wash->spreyController.get();
    if (!station) return;
    host::Ref<BoatControlls> self(this);
    // The station runs this after every hand-back, so it reads the driven boat when it runs.
    station->action = [self] {
        BoatControlls* p = self.get();
        if (!p || p->boatControllers.empty()) return;
        BoatController* zero = p->boatControllers.front().get();
        BoatController* driven = p->Current();
        if (driven) driven->object().SetActive(true);
        if (zero && zero != driven) zero->object().SetActive(false);
        if (zero && zero->particleSystem) zero->particleSystem->object().SetActive(true);
    };
}

void BoatControlls::ChangeBoat() {
    BoatController* current = Current();
    if (!current || current->inProcess() || current->isDiving || inProcess) return;
    // With one boat there is nothing to change to: it would drive off and never come back.
    if (boatControllers.size() < 2) return;
    StartRoutine(IEChangeBoat());
}

// The boat swap. The camera drifts in this routine, each physics step, at kBoatDrift; the old
// boat leaves once it is half the start distance to the right edge past the panel (which sits
// on the camera), the new one comes in 5 left of the view at half its height and is caught up
// within 1 behind the panel. A paused game holds it frame by frame.
host::Routine BoatControlls::IEChangeBoat() {
    inProcess = true;
    co_await host::NextFrame{};
    host::Ref<BoatController> old(Current());
    host::Ref<CameraFollowController> follower(cameraFollowController());
    if (!old) {
        inProcess = false;
        co_return;
    }
    VehicleSwap::Race(*old, true, true);
    if (auto* road = indefeniteController()) road->StartCarChange();
    const float delta = VehicleSwap::RightEdge() - old->transform().position().x;
    if (auto* f = follower.get()) f->SetTarget(nullptr);

    auto panelX = [this] { return transform().position().x; };
    while (old && old->transform().position().x - panelX() < delta * 0.5f) {
        if (SceneController::stoped()) {
            co_await host::NextFrame{};
            continue;
        }
        VehicleSwap::DriftStep(follower.get(), VehicleSwap::kBoatDrift);
        co_await host::NextPhysicsStep{};
    }

    if (old) VehicleSwap::Race(*old, false, false); // it stays shown until the end
    SetNextBoat(false);
    host::Ref<BoatController> incoming(Current());
    if (incoming) {
        host::Vector3 at = VehicleSwap::ScreenPoint(0, float(host::Screen::height()) / 2);
        at.x -= 5;
        VehicleSwap::Bring(*incoming, at);
        VehicleSwap::Race(*incoming, true, true);
    }
    while (incoming && panelX() - incoming->transform().position().x > 1) {
        if (SceneController::stoped()) {
            co_await host::NextFrame{};
            continue;
        }
        VehicleSwap::DriftStep(follower.get(), VehicleSwap::kBoatDrift);
        co_await host::NextPhysicsStep{};
    }

    if (old && old != incoming) old->object().SetActive(false);
    if (BoatController* boat = incoming.get()) {
        if (auto* f = follower.get()) f->SetTarget(&boat->transform());
        VehicleSwap::Race(*boat, false, false);
        if (auto* road = indefeniteController()) road->SetCar(&boat->transform());
        if (ControllButton* wash = Button(ControllButtonType::Wash))
            wash->object().SetActive(boat->durtController() != nullptr);
        auto* runner = object().GetComponent<SceneController>();
        if (old)
            VehicleSwap::HandOver(runner, *old, *boat);
        else if (runner)
            runner->InitCar(*boat);
        TakeCar(*boat);
    } else if (old) {
        // The new boat is gone: the old one drives on.
        if (auto* f = follower.get()) f->SetTarget(&old->transform());
        if (auto* road = indefeniteController()) road->SetCar(&old->transform());
    }
    inProcess = false;
}

void BoatControlls::SetNextBoat(bool) {
    if (boatControllers.empty()) return;
    int next = (currentBoat + 1) % int(boatControllers.size());
    SetActiveBoat(next);
    if (BoatController* boat = Current()) boat->object().SetActive(true);
    if (host::Image* image = button.get(); image && std::size_t(next) < buttons.size())
        image->sprite = buttons[std::size_t(next)];
}
