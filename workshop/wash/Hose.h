#pragma once
#include <memory>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "workshop/wash/WashTool.h"

class WashingGiraff;

// The hose: once picked, the giraffe showers the car by itself in passes.
class Hose : public Instrument {
public:
    Hose(host::Transform& instument, host::Component& mono, Action doneAction, host::Transform& car,
         host::Transform& icon, host::Transform& waterPrefab, HowToPlay* howToPlay,
         GameSoundController* gameSoundController, WashingGiraff* washingGiraff, host::Transform* costTab,
         std::shared_ptr<BubblePool> pool);
    ~Hose() override;

    host::Ref<host::ParticleSystem> particleSystem;
    host::Ref<host::Transform> waterPrefab;
    host::Ref<host::Transform> waterParent;           // the car's descendant "Water"
    host::Ref<host::Collider> collider;               // the car's own "Collider", without a car list
    std::vector<host::Ref<host::Collider>> arrayList; // the listed cars' "Collider"s
    host::Ref<WashingGiraff> washingGiraff;
    host::RoutineHandle showerCorutine;
    bool turnedOn = false;

    void Start() override;
    void Show() override;
    void Hide() override; // the hose stays out
    void StopInstrument() override;
    // Ends a shower at once: the giraffe idles and the drops' collider goes off.
    void ForceHide() override;
    void CreateWaterAtCollider(host::Collider& collider);

private:
    host::Routine Shower();
    // The shower's end, shared by its natural end and the stops.
    void TurnOff(bool runDone);
    void PlayParticles(bool on);
    host::AudioClip ShowerClip() const;
    static void SwitchWaterCollider(bool on);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    host::RoutineHandle particleDelay_, bubbleDelay_;
};
