/*
 * Runs the van's counter from a customer's arrival to the drive on. OnIceCreamGet stores the
 * customer and starts FadeOut, which waits out pauses before OpenConsole sets the scene and
 * OpenChoices unlocks the taps. A right choice leads to Serve and the close button to
 * ServeAfterClose; both hide the console and give the van, taker, controls and camera back.
 * choicesOpen_ decides whether taps count, and closingConsole keeps a second ending from starting
 * while one is under way. Timers and routines run on the host component, which is the van.
 */
#include "missions/icecream/IceCreamMarket.h"

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/IControlls.h"
#include "driving/scene/SceneController.h"
#include "driving/taking/TakeBehaviour.h"
#include "kit/animation/AnimationController.h"
#include "kit/hints/HowToPlayController.h"
#include "kit/night/NightModeController.h"
#include "kit/skeleton/ExtandSkeleton.h"
#include "platform/animation/Skeleton.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "shell/BackButtonController.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SceneButton.h"
#include "shell/ScreenResponceIteam.h"

namespace IceCream {

namespace {

host::SpriteRenderer* RendererOf(const host::Ref<host::Transform>& t) {
    return t ? t->object().GetComponent<host::SpriteRenderer>() : nullptr;
}

void SetActive(const host::Ref<host::Transform>& t, bool on) {
    if (t) t->object().SetActive(on);
}

// The main camera's own aspect wins; the follow controller's is the fallback, and null means the
// zoom step is skipped.
ResponsiveCamera::CameraAspect* AspectOf(CameraFollowController* follow) {
    if (host::Camera* main = host::Camera::main())
        if (auto* aspect = main->object().GetComponent<ResponsiveCamera::CameraAspect>()) return aspect;
    return follow ? follow->cameraAspect.get() : nullptr;
}

void PlaySun(const host::Ref<host::Transform>& sun, const char* name, bool loop) {
    if (sun) ExtandSkeleton::PlayAnimation(sun->object().GetComponent<host::Skeleton>(), name, loop);
}

} // namespace

IceCreamMarket::IceCreamMarket(host::Component& host, host::Component* hint,
                               std::vector<host::Sprite> pictures, host::Ref<host::RectTransform> badge,
                               host::Ref<host::Transform> particle, IControlls* controls,
                               std::shared_ptr<TakeBehaviour> taker, host::Ref<host::Transform> consoleRoot,
                               std::function<void(bool)> carActivate,
                               std::function<void(TakeIteam)> onTriggerCall, CameraFollowController* camera)
    : charecterIcescrem(std::move(consoleRoot)), CarActivate(std::move(carActivate)), mono(host),
      takeBehaviour(std::move(taker)), controlls(controls), partyParticle(std::move(particle)),
      OnTriggerCall(std::move(onTriggerCall)), backconsole(std::move(badge)), iceCream(std::move(pictures)),
      howToPlayController(hint), cameraFollow(camera) {
    // The parts are looked up once here and reused for each customer. A null root gives empty
    // parts, so later uses test them.
    console_ = FindConsole(charecterIcescrem.get());
    sun = console_.sun;
}

bool IceCreamMarket::choicesOpen() const {
    return choicesOpen_;
}

const ConsoleParts& IceCreamMarket::console() const {
    return console_;
}

// The van builds its counter in its creation step, before the scene hands it its controls
// and hint hand; until then they are the van's own.
IControlls* IceCreamMarket::Controls() const {
    if (controlls) return controlls;
    auto* van = dynamic_cast<CarBaseController*>(mono.get());
    return van ? van->controlls.get() : nullptr;
}

void IceCreamMarket::HideHint() {
    host::Component* hint = howToPlayController.get();
    if (!hint)
        if (auto* van = dynamic_cast<CarBaseController*>(mono.get())) hint = van->howToPlayController.get();
    // dynamic_cast turns both a null hint and one of another type into null, so a single test
    // covers them.
    auto* hand = dynamic_cast<HowToPlayController*>(hint);
    if (!hand) return;
    hand->target1 = nullptr;
    // Started on the hand itself, so the routine belongs to the hand and not to the van.
    hand->StartRoutine(hand->Hide(5));
}

void IceCreamMarket::OnIceCreamGet(host::Transform* customer) {
    correntCharecter = customer;
    // The taker is off for the whole visit; Serve, ServeAfterClose and the early exit of
    // OpenConsole turn it on again.
    if (takeBehaviour) takeBehaviour->TurnOff();
    inMarket = true;
    if (host::Component* host = mono.get()) host->StartRoutine(FadeOut());
}

host::Routine IceCreamMarket::FadeOut() {
    co_await host::WaitSeconds{0.5f};
    // The road game paused during the delay (a puzzle box met at the stop slides the camera
    // away): the counter opens 0.5 s after it goes on, as for a pause at arrival, and not over
    // the box's game with the camera frozen where that game left it.
    while (SceneController::stoped()) {
        while (SceneController::stoped())
            co_await host::NextFrame{};
        co_await host::WaitSeconds{0.5f};
    }
    OpenConsole();
    co_await host::NextFrame{};
}

void IceCreamMarket::OpenConsole() {
    host::Component* host = mono.get();
    // A step 9 still pending from an earlier opening must not open this one's choices.
    choicesOpen_ = false;
    if (host) host->StopRoutine(choicesRoutine_);
    host::Transform* customer = correntCharecter.get();
    if (!customer || !host) {
        inMarket = false;
        // The customer went during the opening delay: the van drives on instead of standing
        // stopped for good.
        if (takeBehaviour) takeBehaviour->TurnOn();
        return;
    }
    inMarket = true;
    CameraFollowController* camera = cameraFollow.get();
    if (camera) {
        // The camera stays frozen while the counter is open, since the console is placed at the
        // camera's position only once, below.
        camera->SkipZoom();
        camera->FreezeCamera();
    }
    NightModeController* night = NightModeController::instante().get();
    // The sun is shown unless a night mode controller exists and is turned on.
    SetActive(sun, !(night && night->turnedOn));
    if (auto* aspect = AspectOf(camera)) {
        aspect->zoomFactor = 0.7f;
        aspect->ForceUpdate();
    }
    host::Transform* root = charecterIcescrem.get();
    if (root)
        if (auto* fit = root->object().GetComponent<ScreenResponceIteam>()) fit->FitToScreen(host);

    if (IControlls* controls = Controls()) controls->HideControlls();
    backset(true, true);
    HideHint();

    if (root) {
        root->object().SetActive(true);
        if (host::Camera* main = host::Camera::main()) {
            host::Vector3 at = main->transform().position();
            // Only x and y follow the camera; the console keeps its own depth.
            root->SetPosition({at.x, at.y, root->position().z});
        }
    }

    auto* own = customer->object().GetComponent<host::SpriteRenderer>();
    if (auto* picture = RendererOf(console_.picture)) {
        picture->sprite = own ? own->sprite : nullptr;
        // The picture drops by a quarter of its sprite's height: a height of 6 gives 3 here and y
        // = 2.375 - 1.5 = 0.875.
        float e = picture->sprite ? picture->sprite->size.y * 0.5f : 0;
        console_.picture->SetLocalPosition({0, 2.375f - 0.5f * e, 0});
    }
    if (console_.cloud)
        Animation::AnimationController().ScaleMove(*host, *console_.cloud, host::Vector3::one() * 1.5f, 1);

    if (auto* wanted = RendererOf(console_.wanted)) wanted->sprite = PickWanted(iceCream);
    SetActive(console_.wanted, false);

    // The first choice's place is read before the loop moves anything, and the loop sets that
    // choice to the same place, so the row does not drift from one opening to the next. With no
    // first choice the row starts at the world origin.
    host::Vector3 first = !console_.choices.empty() && console_.choices[0] ? console_.choices[0]->position()
                                                                           : host::Vector3::zero();
    for (std::size_t k = 0; k < console_.choices.size(); ++k) {
        const host::Ref<host::Transform>& choice = console_.choices[k];
        if (!choice) continue;
        if (auto* r = RendererOf(choice)) r->SetEnabled(true);
        // Choices stand 4.5 apart by index: offsets 0, 4.5, 9. A missing choice leaves its gap.
        choice->SetPosition(first + host::Vector3::right() * (4.5f * float(k)));
    }

    SetActive(console_.waiting, true);
    if (CarActivate) CarActivate(false);

    // The handle lets closeConsole, ServeAfterClose or the next opening stop the routine before it
    // unlocks the choices.
    choicesRoutine_ = host->StartRoutine(OpenChoices(host::Random::Range(0.5f, 1.5f)));

    ShowCustomer(console_, *customer, [](host::Transform& figure, int sort) { SortUp(figure, sort, 0, 1); });
}

host::Routine IceCreamMarket::OpenChoices(float delay) {
    co_await host::WaitRealSeconds{delay};
    SetActive(console_.wanted, true);
    SetActive(console_.waiting, false);
    host::Component* host = mono.get();
    for (std::size_t k = 0; k < console_.choices.size(); ++k) {
        host::Transform* choice = console_.choices[k].get();
        // A choice that already has its button was set up at an earlier opening; a second handler
        // would run the check twice per tap.
        if (!choice || choice->object().GetComponent<SceneButton>()) continue;
        host::SceneObject& object = choice->object();
        // The box gives the tap something to hit; a collider the choice already has is kept.
        if (!object.GetComponent<host::Collider>()) object.AddComponent<host::BoxCollider>();
        auto& button = object.AddComponent<SceneButton>();
        // One handler per choice for the counter's life: every tap runs one check, however
        // many customers came before. It goes with the van.
        if (host) button.OnClick.Add(*host, [this, k] { Choice(k); });
    }
    // Set last, after the wanted picture is visible and the buttons are in place.
    choicesOpen_ = true;
}

void IceCreamMarket::Choice(std::size_t k) {
    // Refuses taps while the waiting sign shows and while an ending is under way.
    if (closingConsole || !choicesOpen_) return;
    host::Component* host = mono.get();
    if (!host || k >= console_.choices.size() || !console_.choices[k]) return;
    host::Transform& choice = *console_.choices[k];
    auto* wanted = RendererOf(console_.wanted);
    if (!IsRight(choice, wanted ? wanted->sprite : nullptr)) {
        // Nothing is closed on a wrong answer, so the customer waits and another choice can be
        // tapped.
        host->StartRoutine(WrongChoice(*host, choice));
        return;
    }
    // Set before the 2 s wait, so a press on the close button in that time cannot serve the
    // customer a second time. It falls 0.2 s after Serve, about 2.2 s from here.
    closingConsole = true;
    choicesOpen_ = false;
    host->StartRoutine(RightChoice(*host, console_, choice));
    backset(false, true);
    Animation::AnimationController().WaitFor(
        *host, [this] { Serve(); }, 2);
}

void IceCreamMarket::Serve() {
    if (CarActivate) CarActivate(true);
    SetActive(charecterIcescrem, false);
    choicesOpen_ = false;
    ServeCustomer(console_, correntCharecter.get(), partyParticle);
    // Forgotten only after ServeCustomer has used it.
    correntCharecter = nullptr;
    if (takeBehaviour) takeBehaviour->TurnOn();
    if (IControlls* controls = Controls()) controls->ShowControlls();
    if (auto* camera = cameraFollow.get()) camera->UnfreezeCamera();
    inMarket = false;
    // inMarket has already fallen, but closingConsole holds for another 0.2 s and refuses a close
    // during that time.
    if (host::Component* host = mono.get())
        Animation::AnimationController().WaitFor(
            *host,
            [this] {
                inMarket = false;
                closingConsole = false;
            },
            0.2f);
}

void IceCreamMarket::closeConsole() {
    // Ignores repeated presses and a press after a right choice, as an ending is then already
    // running.
    if (closingConsole) return;
    closingConsole = true;
    choicesOpen_ = false;
    host::Component* host = mono.get();
    // The choices may still be waiting for their random delay; stopped here, they cannot unlock
    // during the close.
    if (host) host->StopRoutine(choicesRoutine_);
    backset(false, true);
    inMarket = false;
    if (auto* camera = cameraFollow.get()) {
        camera->AddZoom();
        camera->UnfreezeCamera();
    }
    if (!host) return;
    PlaySun(sun, "sun rotate", false);
    // The timer gets its own copy of the reference, so it needs nothing from this object, and
    // PlaySun skips a sun that has gone.
    host::Ref<host::Transform> sunRef = sun;
    Animation::AnimationController().WaitFor(
        *host, [sunRef] { PlaySun(sunRef, "Sun", true); }, 1);
    if (console_.cloud)
        Animation::AnimationController().ScaleMove(*host, *console_.cloud, host::Vector3::zero(), 2);
    // The customer is served even though no ice cream was chosen, which frees the van to drive on.
    Animation::AnimationController().WaitFor(
        *host, [this] { ServeAfterClose(); }, 1);
}

void IceCreamMarket::ServeAfterClose() {
    if (CarActivate) CarActivate(true);
    SetActive(charecterIcescrem, false);
    // An opening that came after the close (its delay was running) must not open its choices.
    choicesOpen_ = false;
    host::Component* host = mono.get();
    if (host) host->StopRoutine(choicesRoutine_);
    // The customer may have been destroyed in the second since the close; the rest still has to
    // run to release the van.
    if (correntCharecter) ServeCustomer(console_, correntCharecter.get(), partyParticle);
    correntCharecter = nullptr;
    if (takeBehaviour) takeBehaviour->TurnOn();
    if (!host) return;
    // Unlike in Serve, the controls return only after this 0.2 s, together with the end of
    // closingConsole.
    Animation::AnimationController().WaitFor(
        *host,
        [this] {
            inMarket = false;
            if (IControlls* controls = Controls()) controls->ShowControlls();
            inMarket = false;
            closingConsole = false;
            if (auto* camera = cameraFollow.get()) {
                camera->UnfreezeCamera();
                camera->AddZoom();
            }
        },
        0.2f);
}

void IceCreamMarket::backset(bool set, bool withDelay) {
    BackButtonController* back = BackButtonController::instance().get();
    if (back) {
        if (set) {
            back->ShowBackButton(false);
            // Placed before it becomes visible, so the badge does not jump on screen.
            RectSizeing();
            if (backconsole) backconsole->object().SetActive(true);
        } else {
            RectSizeing();
            if (backconsole) backconsole->object().SetActive(false);
            // Without the delay flag the back button is not brought back here; the van's start
            // uses that form.
            if (withDelay)
                if (host::Component* host = mono.get()) {
                    // The button is held as a Ref because it may be gone when the 2 s are over.
                    host::Ref<BackButtonController> button(back);
                    Animation::AnimationController().WaitFor(
                        *host,
                        [button] {
                            if (button) button->ShowBackButton(true);
                        },
                        2);
                }
        }
    }
    // Reported on opening and on closing alike, even when there is no back button. The item has no
    // transform, only the customer type.
    if (OnTriggerCall) OnTriggerCall(TakeIteam(nullptr, RoadItemType::charecter));
}

void IceCreamMarket::RectSizeing() {
    // Qualified to reach the free function; the plain name would find this member again.
    IceCream::RectSizeing(backconsole.get());
}

// Numbers count up along the siblings, and a child's own parts continue from its number. From 23,
// the first child gets 24, its first part 25 and the second child also 25, as the recursion works
// on a copy of the count. A child without a renderer uses up no number.
int IceCreamMarket::SortUp(host::Transform& sortTransform, int sort, int deep, int step) {
    for (host::Transform* child : sortTransform.children()) {
        if (auto* r = child->object().GetComponent<host::Renderer>()) r->sortingOrder = ++sort;
        if (child->childCount() > 0) SortUp(*child, sort, deep + step, step);
    }
    // The last number given on this level, or the one passed in if no child here has a renderer.
    return sort;
}

} // namespace IceCream
