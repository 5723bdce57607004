#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "driving/car/CarInterfaces.h"
#include "driving/taking/TakeIteam.h"
#include "missions/icecream/IceCreamConsole.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

class CameraFollowController;
class IControlls;
class TakeBehaviour;

namespace IceCream {

// The van's counter: a customer the van stops at is served an ice cream of the child's
// choosing while the van and the controls are hidden. Busy from the stop until shortly
// after the serve.
class IceCreamMarket : public IProcessBehaviour {
public:
    IceCreamMarket(host::Component& mono, host::Component* howToPlayController,
                   std::vector<host::Sprite> iceCream, host::Ref<host::RectTransform> backconsole,
                   host::Ref<host::Transform> partyParticle, IControlls* controlls,
                   std::shared_ptr<TakeBehaviour> takeBehaviour, host::Ref<host::Transform> charecterIcescrem,
                   std::function<void(bool)> CarActivate, std::function<void(TakeIteam)> OnTriggerCall,
                   CameraFollowController* cameraFollow);

    bool inMarket = false;
    bool closingConsole = false; // a close or serve is under way: taps and closes are ignored
    host::Ref<host::Transform> charecterIcescrem;
    host::Ref<host::Transform> correntCharecter;
    std::function<void(bool)> CarActivate;
    host::Ref<host::Component> mono; // hosts every routine
    std::shared_ptr<TakeBehaviour> takeBehaviour;
    IControlls* controlls = nullptr;
    host::Ref<host::Transform> partyParticle;
    std::function<void(TakeIteam)> OnTriggerCall;
    host::Ref<host::RectTransform> backconsole;
    std::vector<host::Sprite> iceCream;
    host::Ref<host::Component> howToPlayController;
    host::Ref<host::Transform> sun;
    host::Ref<CameraFollowController> cameraFollow;

    // The choices answer taps (from the end of the waiting sign until the right one or a close).
    bool choicesOpen() const;
    const ConsoleParts& console() const;
    bool inProcess() const override { return inMarket; }

    void OnIceCreamGet(host::Transform* customer);
    void OpenConsole();
    void closeConsole();
    void backset(bool set, bool withDelay);
    void RectSizeing();
    // `sort` is passed on by value: a child's descendants count on from the child's order.
    static int SortUp(host::Transform& sortTransform, int sort, int deep, int step);
    // The check a tap on choice `k` runs.
    void Choice(std::size_t k);

private:
    host::Routine FadeOut();
    // Step 9: after the waiting sign the choices answer taps.
    host::Routine OpenChoices(float delay);
    void Serve();
    void ServeAfterClose();
    IControlls* Controls() const;
    void HideHint();

    ConsoleParts console_;
    bool choicesOpen_ = false;
    host::RoutineHandle choicesRoutine_; // the pending step 9 of the current opening
};

} // namespace IceCream
