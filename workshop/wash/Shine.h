#pragma once
#include <vector>

#include "workshop/wash/WashTool.h"

// The clean car's sparkles: put on the car's "Shine" points once the car is clean.
class Shine : public Instrument {
public:
    Shine(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
          Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController,
          host::Transform* shinePrefab, host::Transform* costTab, std::shared_ptr<BubblePool> pool);

    bool shining = false; // the sparkle run is under way; the dryer waits for it

    void Start() override;
    void Hide() override;
    void Update() override;
    // Ends a run at once: the sparkles and their hosts go, no flag is cleared later.
    void ForceHide() override;
};
