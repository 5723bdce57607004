#pragma once
#include "workshop/wash/WashTool.h"

// The spray bottle: shoots water drops at a window, the body or the bubbles under its nozzle.
class Sprey : public Instrument {
public:
    Sprey(host::Transform& instument, host::Transform& waterPrefab, host::Component& mono, Action doneAction,
          host::Transform& car, host::Transform& icon, HowToPlay* howToPlay,
          GameSoundController* gameSoundController, host::Transform* costTab,
          std::shared_ptr<BubblePool> pool);

    void Start() override;
    void Hide() override;
    void Update() override;
};
