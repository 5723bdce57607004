#include "workshop/wash/Shine.h"

Shine::Shine(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
             Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController,
             host::Transform*, host::Transform*, std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, nullptr,
                 std::move(pool)) {}

void Shine::Start() {}
void Shine::Hide() {}
void Shine::Update() {}
void Shine::ForceHide() {}
