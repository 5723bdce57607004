#pragma once
#include "workshop/wash/WashTool.h"

// The window brush: wipes the dirty-glass copies over the car's windows.
class Brush : public Instrument {
public:
    Brush(host::Transform& instument, host::Component& mono, Action doneAction, host::Transform& car,
          host::Transform& cleanMask, host::Transform* paritcle, host::Transform& icon, HowToPlay* howToPlay,
          GameSoundController* gameSoundController, host::Transform* costTab,
          std::shared_ptr<BubblePool> pool);

    // Dirty windows left on the car in this wash.
    static int& windowsCount();

    void Start() override;
    void Hide() override;
    void Update() override;
};
