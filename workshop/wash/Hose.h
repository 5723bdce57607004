#pragma once
#include "workshop/wash/WashTool.h"

class WashingGiraff;

// The hose: once picked, the giraffe showers the car by itself in passes.
class Hose : public Instrument {
public:
    Hose(host::Transform& instument, host::Component& mono, Action doneAction, host::Transform& car,
         host::Transform& icon, host::Transform& waterPrefab, HowToPlay* howToPlay,
         GameSoundController* gameSoundController, WashingGiraff* washingGiraff, host::Transform* costTab,
         std::shared_ptr<BubblePool> pool);

    bool turnedOn = false;

    void Start() override;
    void Show() override;
    void Hide() override; // the hose stays out
    void StopInstrument() override;
    // Ends a shower at once: the giraffe idles and the drops' collider goes off.
    void ForceHide() override;
    void CreateWaterAtCollider(host::Collider& collider);
};
