#pragma once
#include "workshop/wash/WashTool.h"

class Shine;

// The dryer: comes down over the car, blows the drops away one by one and flies off.
class Dryer : public Instrument {
public:
    Dryer(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
          Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController, Shine* shine,
          host::Transform* costTab, std::shared_ptr<BubblePool> pool);

    void Start() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void StopInstrument() override;
};
