#pragma once
#include <memory>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "driving/parking/SignalBehaviour.h"
#include "kit/utility/LoadTransform.h"
#include "missions/icecream/IceCreamMarket.h"
#include "missions/icecream/IceCreamMusic.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/audio/Audio.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace IceCream {

// The ice-cream van: stops at customers and opens its counter, throws dance parties and has a
// signal. Every `backset` of its counter is reported to the armed take callback.
class CarController : public CarBaseController, public ILoadin {
public:
    CarController() = default;
    CarController(const CarController& other)
        : ITriggerCallBack(other), CarBaseController(other), charecterIcescrem(other.charecterIcescrem),
          iceCream(other.iceCream), signalAnimator(other.signalAnimator), charecters(other.charecters),
          partyParticle(other.partyParticle), denceMusic(other.denceMusic), backconsole(other.backconsole) {}

    host::Ref<host::Transform> charecterIcescrem;       // authored: the console
    std::vector<host::Sprite> iceCream;                 // authored: what a customer may want
    host::Ref<host::SpriteAnimator> signalAnimator;     // authored: trigger "signal"
    std::vector<host::Ref<host::Transform>> charecters; // the dancers, delivered by the loader
    host::Ref<host::Transform> partyParticle;           // authored
    host::AudioClip denceMusic;                         // authored
    host::Ref<host::RectTransform> backconsole;         // authored: shown in the back button's place
    std::shared_ptr<IceCreamMarket> iceCreamMarket;
    std::shared_ptr<IceCreamMusic> iceCreamMusic;
    std::shared_ptr<SignalBehaviour> signalBehaviour;

    void AddBehaviours() override;
    void SetObjects(host::SceneObject& objects, int type) override;
    void OnStart() override;

    void AddCharecter();
    void Music();
    void Signal();
    void closeConsole();
};

} // namespace IceCream
