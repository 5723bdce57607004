#include "workshop/wash/Hose.h"

#include "workshop/wash/WashingGiraff.h"

Hose::Hose(host::Transform& instument, host::Component& mono, Action doneAction, host::Transform& car,
           host::Transform& icon, host::Transform&, HowToPlay* howToPlay,
           GameSoundController* gameSoundController, WashingGiraff*, host::Transform* costTab,
           std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, costTab,
                 std::move(pool)) {
    washingIntrument = WashingIntrument::water;
}

void Hose::Start() {}
void Hose::Show() {}
void Hose::Hide() {}
void Hose::StopInstrument() {}
void Hose::ForceHide() {}
void Hose::CreateWaterAtCollider(host::Collider&) {}
