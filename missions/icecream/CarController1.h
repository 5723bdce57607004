#pragma once
#include <cstddef>
#include <vector>

#include "driving/car/CarBaseController.h"
#include "missions/icecream/IceCreamConsole.h"
#include "platform/animation/SpriteAnimator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace IceCream {

// The stand-alone ice-cream car: a customer it touches becomes tappable, and a tap opens the
// counter while the car keeps in view. It has its own dance party and signal.
class CarController1 : public CarBaseController {
public:
    CarController1() = default;
    CarController1(const CarController1& other)
        : ITriggerCallBack(other), CarBaseController(other), charecterIcescrem(other.charecterIcescrem),
          iceCream(other.iceCream), UINavButtons(other.UINavButtons), signalAnimator(other.signalAnimator),
          charecters(other.charecters), partyParticle(other.partyParticle), denceMusic(other.denceMusic),
          backconsole(other.backconsole) {}

    host::Ref<host::Transform> charecterIcescrem; // authored: the console
    std::vector<host::Sprite> iceCream;           // authored
    host::Ref<host::Transform> UINavButtons;      // authored: hidden while the counter is open
    host::Ref<host::Transform> correntCharecter;  // the customer at the car
    host::Ref<host::SpriteAnimator> signalAnimator;
    std::vector<host::Ref<host::Transform>> charecters; // authored dancers
    // Counter or party busy. It hides the base's inProcess() on purpose: the base's busy test
    // is reached through CarBaseController&.
    bool inProcess = false;
    host::Ref<host::Transform> partyParticle;
    host::AudioClip denceMusic;
    host::Ref<host::RectTransform> backconsole;

    void OnStart() override;
    void OnTriggerEnter(host::Collider& other) override;

    void OpenConsole();
    void closeConsole();
    void Signal();
    void Music();
    void backset(bool set);
    void RectSizeing();
    static void SortUp(host::Transform& sortTransform, int sort, int deep, int step);
    void Choice(std::size_t k);
    bool choicesOpen() const;
    const ConsoleParts& console() const;

private:
    static constexpr float kBounceTime = 7;

    void TapCustomer();
    void Serve();
    void PartyStart(bool motorWasOn);
    host::Routine IEMusicDance(bool motorWasOn, bool endAfter);
    host::Routine DenceEnd();

    ConsoleParts console_;
    bool choicesOpen_ = false;
    host::RoutineHandle opening_; // the wait before the choices open
    // Served customers keep their tap box unless they have an animator; the car rolling back
    // and on again must not stop at them a second time.
    std::vector<host::Ref<host::Transform>> served_;
};

} // namespace IceCream
