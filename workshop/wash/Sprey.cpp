#include "workshop/wash/Sprey.h"

Sprey::Sprey(host::Transform& instument, host::Transform&, host::Component& mono, Action doneAction,
             host::Transform& car, host::Transform& icon, HowToPlay* howToPlay,
             GameSoundController* gameSoundController, host::Transform* costTab,
             std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, costTab,
                 std::move(pool)) {
    washingIntrument = WashingIntrument::spray;
}

void Sprey::Start() {
    Instrument::Start();
}
void Sprey::Hide() {
    Instrument::Hide();
}
void Sprey::Update() {
    Drug(false);
    Instrument::Update();
}
