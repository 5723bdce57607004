/*
 * Runs the ice-cream car that works without the road game's taker. Touching a customer stops the
 * engine and gives the customer a tap box; a tap on the standing car leads through TapCustomer to
 * OpenConsole, and after a random wait the choices accept taps. A right choice and closeConsole
 * both end in Serve, which releases the customer and restarts the engine. The counter and the
 * dance party share inProcess, so neither starts from its button while the other runs. Delayed
 * steps hold the car through a Ref and do nothing once it is gone.
 */
#include "missions/icecream/CarController1.h"

#include <cmath>

#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "missions/shared/PartyDance.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Ui.h"
#include "shell/BackButtonController.h"
#include "shell/SceneButton.h"

namespace IceCream {

namespace {

void Show(const host::Ref<host::Transform>& t, bool on) {
    if (t) t->object().SetActive(on);
}

host::SpriteRenderer* RendererOf(const host::Ref<host::Transform>& t) {
    return t ? t->object().GetComponent<host::SpriteRenderer>() : nullptr;
}

void PlaySun(const ConsoleParts& console, const char* name) {
    if (!console.sun) return;
    if (auto* skeleton = console.sun->object().GetComponent<host::Skeleton>())
        skeleton->SetAnimationName(name);
}

// Only a root canvas is pinned to the screen; the buttons and the badge come with the car's
// set-up.
void PinToScreen(host::Transform* element) {
    // The walk starts at the element itself, so an element that carries the canvas is found at
    // once; without any canvas above it nothing happens.
    host::Transform* canvas = element;
    while (canvas && !canvas->object().GetComponent<host::Canvas>())
        canvas = canvas->parent();
    // A canvas that is already a root has no parent and is left as it is.
    if (canvas && canvas->parent()) {
        canvas->SetParent(nullptr, false);
        canvas->object().GetComponent<host::Canvas>()->Fit();
    }
}

} // namespace

void CarController1::OnStart() {
    ForceAwake();
    backset(false);
    PinToScreen(UINavButtons.get());
    if (backconsole) PinToScreen(&backconsole->transform());
    Show(UINavButtons, true);
}

// Replaces the base's step: this car only cares about customers.
void CarController1::OnTriggerEnter(host::Collider& other) {
    host::SceneObject& customer = other.object();
    if (customer.tag != "Charecter") return;
    // The tap box added below touches the car too; it is the same customer.
    if (correntCharecter.get() == &customer.transform() || customer.GetComponent<SceneButton>()) return;
    // A customer served earlier must not stop the engine again when the car rolls back over it.
    for (const auto& done : served_)
        if (done.get() == &customer.transform()) return;
    if (engineControlls) engineControlls->TurnOff();
    correntCharecter = customer.transform();
    // The touched collider gives way to a trigger box, which takes taps without blocking the car.
    host::Destroy(other);
    auto& box = customer.AddComponent<host::BoxCollider>();
    box.isTrigger = true;
    // Over the whole root picture: the balloon reaches above the car's roof, where the car's
    // older box does not take the tap.
    if (auto* r = customer.GetComponent<host::SpriteRenderer>(); r && r->sprite) box.size = r->sprite->size;
    auto& button = customer.AddComponent<SceneButton>();
    host::Ref<CarController1> self(*this);
    button.OnClick.Add([self] {
        if (auto* car = self.get()) car->TapCustomer();
    });
}

// A refused tap keeps the button, so the customer can be tapped again once the car stands.
void CarController1::TapCustomer() {
    host::Transform* customer = correntCharecter.get();
    // The absolute value covers rolling backwards too: -0.05 counts as standing, -0.5 is refused.
    if (inProcess || std::fabs(m_speed()) > 0.1f || !customer) return;
    // With its buttons gone, the customer cannot ask for a second opening while the first is on
    // its way.
    for (auto* button : customer->object().GetComponents<SceneButton>())
        host::Destroy(*button);
    host::Ref<CarController1> self(*this);
    Animation::AnimationController().WaitFor(
        *this,
        [self] {
            if (auto* car = self.get()) car->OpenConsole();
        },
        0.1f);
}

void CarController1::OpenConsole() {
    // Tested again because 0.1 s has passed since the tap: the car may have moved, a party may
    // have begun or the customer may have gone.
    if (inProcess || std::fabs(m_speed()) > 0.1f || !correntCharecter) return;
    console_ = FindConsole(charecterIcescrem.get());
    // Leaves before any state has changed, so an incomplete console does not keep the car busy or
    // the navigation buttons hidden.
    if (!console_.Valid()) return;
    choicesOpen_ = false;
    // A wait left from an earlier opening would otherwise unlock the choices of this one too
    // early.
    opening_.Stop();
    backset(true);
    // Stays set through the whole visit; the timer at the end of Serve clears it.
    inProcess = true;
    Show(UINavButtons, false);

    host::Transform& root = *console_.root;
    root.object().SetActive(true);
    if (host::Camera* cam = host::Camera::main()) {
        host::Vector3 at = cam->transform().position();
        root.SetPosition({at.x, at.y, 0});
    }
    Animation::AnimationController animation;
    animation.ScaleMove(*this, *console_.cloud, host::Vector3::one(), 1);
    host::Transform& customer = *correntCharecter;
    if (auto* picture = RendererOf(console_.picture)) {
        if (auto* own = customer.object().GetComponent<host::SpriteRenderer>()) picture->sprite = own->sprite;
        // Half the sprite's height, halved again below, lowers the picture by a quarter of its
        // height: a height of 4 gives 2 here and y = 2.375 - 1 = 1.375. Without a sprite y stays
        // 2.375.
        float e = picture->sprite ? picture->sprite->size.y * 0.5f : 0;
        console_.picture->SetLocalPosition({0, 2.375f - 0.5f * e, 0});
    }
    if (auto* wanted = RendererOf(console_.wanted)) wanted->sprite = PickWanted(iceCream);
    Show(console_.wanted, false);
    // A right choice leaves its renderer off, so each opening switches them all back on.
    for (auto& choice : console_.choices)
        if (auto* r = RendererOf(choice)) r->SetEnabled(true);
    Show(console_.waiting, true);

    host::Ref<CarController1> self(*this);
    // The handle is kept so that closeConsole or a later opening can stop the wait.
    opening_ = animation.WaitFor(
        *this,
        [self] {
            CarController1* car = self.get();
            if (!car) return;
            Show(car->console_.wanted, true);
            Show(car->console_.waiting, false);
            for (std::size_t k = 0; k < car->console_.choices.size(); ++k) {
                host::Transform* choice = car->console_.choices[k].get();
                if (!choice || choice->object().GetComponent<SceneButton>()) continue;
                // Kept for every later opening: one check per tap.
                choice->object().AddComponent<SceneButton>().OnClick.Add([self, k] {
                    if (auto* c = self.get()) c->Choice(k);
                });
            }
            car->choicesOpen_ = true;
        },
        host::Random::Range(0.5f, 1.5f));

    // Figure parts are ordered by depth: with 23 passed in, direct children get 24 and their
    // children 25.
    ShowCustomer(console_, customer, [](host::Transform& figure, int sort) { SortUp(figure, sort, 1, 1); });
}

void CarController1::Choice(std::size_t k) {
    // While the waiting sign shows, the wanted ice cream is drawn but hidden: no guessing.
    if (!choicesOpen_ || k >= console_.choices.size() || !console_.choices[k]) return;
    host::Transform& choice = *console_.choices[k];
    PlaySun(console_, "sun rotate");
    host::Ref<CarController1> self(*this);
    Animation::AnimationController animation;
    animation.WaitFor(
        *this,
        [self] {
            if (auto* car = self.get()) PlaySun(car->console_, "Sun");
        },
        3);
    auto* wanted = RendererOf(console_.wanted);
    // A wrong answer leaves choicesOpen_ set, so the child can try again. If no ice cream could be
    // picked, the wanted sprite is null and each choice counts as wrong.
    if (!wanted || !IsRight(choice, wanted->sprite)) {
        StartRoutine(WrongChoice(*this, choice));
        return;
    }
    // No guard against a second right tap: its serve finds no customer and only releases again.
    StartRoutine(RightChoice(*this, console_, choice));
    backset(false);
    // Serve comes 2 s later, which leaves the cloud and the bounce time to play before the console
    // is hidden.
    animation.WaitFor(
        *this,
        [self] {
            if (auto* car = self.get()) car->Serve();
        },
        2);
}

// Reached after a right choice and after closeConsole. With no customer left, ServeCustomer
// returns at once and the remaining steps only release the car.
void CarController1::Serve() {
    choicesOpen_ = false;
    Show(UINavButtons, true);
    Show(console_.root, false);
    ServeCustomer(console_, correntCharecter.get(), partyParticle);
    // References to destroyed customers are dropped first, so the list does not grow with dead
    // entries.
    std::erase_if(served_, [](const host::Ref<host::Transform>& t) { return !t; });
    if (correntCharecter) served_.push_back(correntCharecter);
    correntCharecter = nullptr;
    if (engineControlls) engineControlls->TurnOn();
    host::Ref<CarController1> self(*this);
    // The car stays busy for another 0.2 s after the console has gone, so taps and Music are still
    // refused in that time.
    Animation::AnimationController().WaitFor(
        *this,
        [self] {
            if (auto* car = self.get()) car->inProcess = false;
        },
        0.2f);
}

void CarController1::closeConsole() {
    choicesOpen_ = false;
    // Closing during the random wait must stop it, or the choices would open on a console that is
    // going away.
    opening_.Stop();
    backset(false);
    // Before the first opening console_ is still empty, and the sun and cloud below need it.
    if (!console_.root) console_ = FindConsole(charecterIcescrem.get());
    PlaySun(console_, "sun rotate");
    host::Ref<CarController1> self(*this);
    Animation::AnimationController animation;
    animation.WaitFor(
        *this,
        [self] {
            if (auto* car = self.get()) PlaySun(car->console_, "Sun");
        },
        1);
    if (console_.cloud) animation.ScaleMove(*this, *console_.cloud, host::Vector3::zero(), 2);
    animation.WaitFor(
        *this,
        [self] {
            if (auto* car = self.get()) car->Serve();
        },
        1);
}

void CarController1::Signal() {
    if (signalAnimator) signalAnimator->SetTrigger("signal");
    if (auto* audio = AudioManager::instance().get()) audio->PlayByIndex(4);
}

void CarController1::Music() {
    if (inProcess) return;
    inProcess = true;
    if (auto* audio = AudioManager::instance().get()) audio->SetMainMusic(denceMusic);
    // Read before TurnOff, since afterwards the earlier state could no longer be told; it travels
    // through the party to IEMusicDance, which restores it.
    bool motorWasOn = engineControlls && engineControlls->motor();
    if (engineControlls) engineControlls->TurnOff();
    host::Ref<CarController1> self(*this);
    Animation::AnimationController().WaitFor(
        *this,
        [self, motorWasOn] {
            if (auto* car = self.get()) car->PartyStart(motorWasOn);
        },
        1);
}

void CarController1::PartyStart(bool motorWasOn) {
    // No camera freeze: this car's view stays as it is. Without dancers the car dances alone
    // and the party still ends.
    bool withDancers = PartyDance::ShowGroup(charecters, transform(), {1, -1});
    // The dancers carry DenceEnd as their callback, so it may run more than once in a party. Each
    // run repeats the same steps: hide the group, clear inProcess, set the main music.
    if (withDancers)
        for (auto& dancer : charecters)
            if (dancer)
                StartRoutine(PartyDance::TrMusic(this, dancer, kBounceTime, partyParticle, _rigidbody, true,
                                                 [this] { return DenceEnd(); }));
    // The car's own dance ends the party only when no dancers were shown; otherwise that is left
    // to their callbacks.
    StartRoutine(IEMusicDance(motorWasOn, !withDancers));
}

host::Routine CarController1::IEMusicDance(bool motorWasOn, bool endAfter) {
    if (engineControlls) {
        engineControlls->TurnOff();
        engineControlls->NitroOff();
    }
    // A kinematic body does not answer to forces, so gravity and the wheels do not disturb the
    // dance.
    if (auto* body = rigidbody()) body->SetType(host::BodyType::Kinematic);
    co_await PartyDance::TrMusic(this, &transform(), kBounceTime, partyParticle, _rigidbody, true, nullptr);
    if (engineControlls) {
        // The engine returns to its state from before the party: a car that stood with its motor
        // off stays off.
        if (motorWasOn)
            engineControlls->TurnOn();
        else
            engineControlls->TurnOff();
    }
    if (endAfter) co_await DenceEnd();
}

host::Routine CarController1::DenceEnd() {
    PartyDance::HideGroup(charecters);
    // The busy flag falls one frame after the group is hidden.
    co_await host::NextFrame{};
    inProcess = false;
    if (auto* audio = AudioManager::instance().get()) audio->SetMain();
}

void CarController1::backset(bool set) {
    BackButtonController* back = BackButtonController::instance().get();
    // Without a back button the badge is left untouched as well, since it only stands in for that
    // button.
    if (!back) return;
    if (back->rectTransform) back->rectTransform->object().SetActive(!set);
    // The badge is placed anew on each call, so a changed screen size is picked up before it
    // shows.
    RectSizeing();
    if (backconsole) backconsole->object().SetActive(set);
}

void CarController1::RectSizeing() {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    IceCream::RectSizeing(backconsole.get());
}

// Orders depend on depth alone, so siblings share one: sort 23, deep 1, step 1 gives 24 to all
// children with a renderer and 25 to the next level. The starting transform keeps its own order.
void CarController1::SortUp(host::Transform& sortTransform, int sort, int deep, int step) {
    for (host::Transform* child : sortTransform.children()) {
        if (auto* r = child->object().GetComponent<host::Renderer>()) r->sortingOrder = sort + deep;
        if (child->childCount() > 0) SortUp(*child, sort, deep + step, step);
    }
}

bool CarController1::choicesOpen() const {
    return choicesOpen_;
}

const ConsoleParts& CarController1::console() const {
    return console_;
}

} // namespace IceCream
