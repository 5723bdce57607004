#include "workshop/wash/Dryer.h"

#include "workshop/wash/Shine.h"

Dryer::Dryer(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
             Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController, Shine*,
             host::Transform* costTab, std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, costTab,
                 std::move(pool)) {
    washingIntrument = WashingIntrument::dryer;
}

void Dryer::Start() {}
void Dryer::Show() {}
void Dryer::Hide() {}
void Dryer::Update() {}
void Dryer::StopInstrument() {}
