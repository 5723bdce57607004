#pragma once
#include <memory>
#include <vector>

#include "workshop/wash/WashTool.h"

class Shine;
class Water;
class DurtController;

// The dryer: comes down over the car, blows the drops away one by one and flies off.
class Dryer : public Instrument {
public:
    Dryer(host::Component& mono, host::Transform& instument, host::Transform& car, host::Transform& icon,
          Action doneAction, HowToPlay* howToPlay, GameSoundController* gameSoundController, Shine* shine,
          host::Transform* costTab, std::shared_ptr<BubblePool> pool);
    ~Dryer() override;

    host::Vector3 startPosition{0.79f, -1.3f, 0};   // the working place, local
    std::vector<host::Ref<host::Transform>> points; // where blown drops fly to
    std::vector<host::Ref<Water>> waterInCar;
    host::Ref<host::Transform> wind;
    host::Ref<host::Transform> windMask;
    bool trunedOn = false;
    Shine* shine = nullptr; // held by the station beside the tools
    host::Ref<host::Transform> windows;
    host::Ref<DurtController> durt;
    host::Ref<host::Transform> waterParent; // the car's descendant "Water"
    host::RoutineHandle dryingCorutine;

    void Start() override;
    void Show() override;
    void Hide() override;
    void Update() override;
    void StopInstrument() override;
    // The car is handed back mid-use: the dryer goes at once and releases the wash, with no
    // done action.
    void ForceHide() override;
    // Flies the dryer up out of view; then the done action runs, unless the use was broken off.
    void HideThe();

private:
    host::Routine DryCar();
    void BlowAway(host::Ref<Water> drop);
    bool Shining() const;
    void ScaleIcons(host::Vector3 scale);
    host::AudioClip DryClip() const;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    host::RoutineHandle descent_, ascent_;
    bool showing_ = false; // this dryer holds the show animation flag
};
