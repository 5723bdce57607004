/*
 * Runs the fire close-up. Start waits through Opening, then HomeFire hides the truck and sets up a
 * stage with a copy of the burning house and its figures. Choosing a tool sets puttingOut, after
 * which Update aims the tools at the held pointer or, with none held, at the first flame left.
 * DoneWithFire or the back button leads to DoneHomeFire, which brings the truck back.
 * fireCharecter, instruments, instrumentsParticle and firePosition share one index per figure.
 * Delayed steps compare session_ with the number they started with, so one from an earlier
 * close-up does nothing.
 */
#include "missions/fire/FirePutOutBehavior.h"

#include <algorithm>
#include <cmath>

#include "driving/camera/CameraFollowController.h"
#include "driving/car/CarBaseController.h"
#include "driving/controls/IControlls.h"
#include "kit/animation/AnimationController.h"
#include "kit/sound/AudioManager.h"
#include "kit/sound/GameSoundController.h"
#include "kit/utility/Helpers.h"
#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/System.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/BackButtonController.h"
#include "shell/ResponsiveCamera.h"

using host::Vector2;
using host::Vector3;

namespace {

// The primary pointer: the mouse where there is one, else the first finger.
bool MouseMode() {
    // Any platform other than iPhone and Android counts as having a mouse.
    host::Platform p = host::System::Get().platform;
    return !(p == host::Platform::IPhone || p == host::Platform::Android);
}

bool Lifted(host::TouchPhase phase) {
    return phase == host::TouchPhase::Ended || phase == host::TouchPhase::Canceled;
}

bool PointerPressed() {
    if (MouseMode()) return host::Input::GetMouseButtonDown(0);
    return host::Input::touchCount() > 0 && host::Input::GetTouch(0).phase == host::TouchPhase::Began;
}

bool PointerHeld() {
    if (MouseMode()) return host::Input::GetMouseButton(0);
    // Began is not a lifted phase, so a finger is both pressed and held in its first frame.
    return host::Input::touchCount() > 0 && !Lifted(host::Input::GetTouch(0).phase);
}

Vector3 PointerWorld() {
    host::Camera* cam = host::Camera::main();
    if (!cam) return {};
    Vector3 screen = host::Input::mousePosition();
    if (!MouseMode() && host::Input::touchCount() > 0) screen = Vector3(host::Input::GetTouch(0).position, 0);
    Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    p.z = 0;
    return p;
}

// x of the back button's rule: 1 on a landscape screen, where height / width is 0 in whole numbers.
float CornerScale(float heightOverWidth) {
    // Moves in whole steps: 1920 / 1080 has floor 1 and gives x = 1, while 2400 / 1080 has floor 2
    // and gives x = 0.5.
    const float whole = std::floor(heightOverWidth);
    const float x = whole > 0 ? std::min(1.0f, 1.0f / whole) : 1.0f;
    return std::max(0.0f, x);
}

void SetRenderers(host::Transform& root, bool on) {
    // Only the drawing is switched; the objects themselves stay active.
    for (auto* r : root.object().GetComponentsInChildren<host::SpriteRenderer>(true))
        r->SetEnabled(on);
}

host::Transform* Descendant(host::Transform* root, const std::string& name) {
    // Null when the name is not found, so callers have to check or fall back.
    host::SceneObject* found = TransformUtility::Find(name, root);
    return found ? &found->transform() : nullptr;
}

// The sign tells which way a figure faces, so an offset multiplied by this is mirrored for a
// flipped figure.
float XScale(const host::Transform& t) {
    return t.localScale().x;
}

} // namespace

FirePutOutBehavior::FirePutOutBehavior(host::Component& mono, CarBaseController& truck, host::AudioClip fire,
                                       host::AudioClip spray, host::Transform* hose,
                                       host::Transform* extinguisher, host::Transform* stage,
                                       host::Transform* toolPanel, host::RectTransform* backButton,
                                       std::vector<host::Ref<host::Transform>> figures,
                                       host::Transform* shine, CameraFollowController* cameraFollow)
    : home(stage), homeUI(toolPanel), prefabShine(shine), cameraFollow(cameraFollow),
      charecters(std::move(figures)), fireSlangPrefab(hose), fireSprayPrefab(extinguisher),
      friendCharecter(std::make_shared<std::vector<host::Ref<host::Transform>>>()),
      fireBackButton(backButton), fireSounds{std::move(fire), std::move(spray)}, mono(mono), truck_(truck) {
    TakeTruckParts();
}

// Run by the constructor and again by Start. If the truck is gone, the parts taken earlier stay in
// place.
void FirePutOutBehavior::TakeTruckParts() {
    CarBaseController* truck = truck_.get();
    if (!truck) return;
    _rigidbody = truck->rigidbody();
    wheels = truck->wheels;
    controlls = truck->controlls;
    engineControlls = truck->engineControlls;
    gameSoundController = dynamic_cast<GameSoundController*>(truck->GameSound.get());
    _body = truck->body();
}

// --- opening --------------------------------------------------------------------------------

void FirePutOutBehavior::Start(host::Transform& house, TransformList firemen, host::Transform* stage,
                               std::function<void()> onDone, std::function<void()> onGone) {
    // The panel and the sound player reach the truck only once the scene is wired.
    TakeTruckParts();
    // A null list, like a null stage below, keeps the one already held.
    if (firemen) friendCharecter = std::move(firemen);
    // Stops every routine on mono, including an Opening that is still waiting, before the new one
    // starts.
    if (mono) mono->StopAllRoutines();
    fireHomeTransform = house;
    if (stage) home = stage;
    fireHome = 1;
    if (engineControlls) engineControlls->TurnOff();
    OnDone = std::move(onDone);
    onGone_ = std::move(onGone);
    // The new number makes delayed steps of the previous close-up stale.
    const int session = ++session_;
    if (mono) mono->StartRoutine(Opening(host::Ref<FirePutOutBehavior>(*this), session));
}

// self is a Ref held by value, so after the waits it can be tested for a behaviour that has gone;
// a newer Start shows up as a different session_.
host::Routine FirePutOutBehavior::Opening(host::Ref<FirePutOutBehavior> self, int session) {
    co_await host::WaitSeconds{0.5f};
    co_await host::WaitRealSeconds{1};
    if (self && self->session_ == session) self->HomeFire();
}

void FirePutOutBehavior::HomeFire() {
    host::Transform* house = fireHomeTransform.get();
    if (!house) {
        // The truck would stand busy for good: let it go, with nothing reported done.
        if (auto gone = std::move(onGone_)) gone();
        return;
    }
    // Re-arms the guards: closed_ lets tools be chosen and DoneHomeFire do its work once, ending_
    // does the same for DoneWithFire.
    closed_ = false;
    ending_ = false;
    backed = false;
    PlaceBackButton();
    if (auto* follow = cameraFollow.get()) {
        follow->FreezeCamera();
        follow->SkipZoom();
        if (auto* aspect = follow->cameraAspect.get()) aspect->zoomFactor = 0.7f;
    }
    for (auto& wheel : wheels)
        if (wheel) SetRenderers(*wheel, false);
    // Shown with any hidden holder above it, so a finger (or Escape) reaches it.
    for (host::Transform* t = fireBackButton ? &fireBackButton->transform() : nullptr; t; t = t->parent())
        t->object().SetActive(true);
    // With no tool recorded, the first choice is not refused as a repeat.
    instrument = FirePutOutIntrument::none;
    if (IControlls* c = controlls.get()) {
        c->HideControlls();
        c->HideCoins();
    }
    if (homeUI) homeUI->object().SetActive(true);
    if (home) {
        home->object().SetActive(true);
        Vector3 cam = cameraFollow ? cameraFollow->transform().position()
                                   : (host::Camera::main() ? host::Camera::main()->transform().position()
                                                           : Vector3::zero());
        // Moves the stage's parent where there is one, so home keeps its own offset inside it. The
        // stage sits 3 units above the camera's centre.
        host::Transform& stageRoot = home->parent() ? *home->parent() : *home;
        stageRoot.SetPosition({cam.x, cam.y + 3, 0});
    }

    if (auto* source = house->object().GetComponent<host::AudioSource>()) host::Destroy(*source);
    host::Transform* point = home ? Descendant(home.get(), "HomePoint") : nullptr;
    // Without a HomePoint the copy stands where the road house is.
    Vector3 at = point ? point->position() : house->position();
    // The flames are fought on this copy; the road house keeps its children until DoneHomeFire
    // removes them.
    host::SceneObject& copy = host::Instantiate(house->object(), at, host::Quaternion::Identity());
    copy.name = "fireHome_" + house->object().name;
    // The road house's source goes at the end of the frame, so the copy may still carry one.
    for (auto* source : copy.GetComponents<host::AudioSource>())
        host::Destroy(*source);
    homeTransform = copy.transform();

    // Each direct child with a renderer becomes a flame. A child without one is not listed, yet
    // still counts in DoneWithFire's childCount test.
    fireControllers.clear();
    for (host::Transform* child : copy.transform().children())
        if (child->object().GetComponent<host::Renderer>())
            fireControllers.emplace_back(child->object().AddComponent<FireController>());

    // Brings the picture to 12 units high: a sprite of height 4 gets scale 3. The flames measure
    // themselves on their first frame, so their areas already include this scale.
    if (auto* sprite = copy.GetComponent<host::SpriteRenderer>(); sprite && sprite->sprite)
        if (float h = sprite->sprite->size.y; h > 0)
            copy.transform().SetLocalScale(Vector3::one() * (12 / h));
    if (home) copy.transform().SetParent(home.get(), true);
    // DoneHomeFire only hides the stage, so the previous close-up's copy is still there and has to
    // be removed here.
    if (fireHomeFullTransform && fireHomeFullTransform.get() != &copy.transform())
        host::Destroy(fireHomeFullTransform->object());
    fireHomeFullTransform = copy.transform();

    // spatialBlend 0 makes the sound independent of distance. The source is remembered because
    // DoneHomeFire must destroy it separately: the copy outlives the close-up.
    host::AudioSource& loop = copy.AddComponent<host::AudioSource>();
    loop.loop = true;
    loop.spatialBlend = 0;
    loop.SetClip(fireSounds.homeFire);
    loop.Play();
    fireAudioSource = loop;

    FunctionsApp::SpriterSortUp(copy.transform(), 20, 1, true);
    CreateFigures();

    if (_body) _body->object().SetActive(false);
    // A kinematic body is not moved by gravity or forces while the truck is switched off;
    // DoneHomeFire makes it Dynamic again.
    if (_rigidbody) _rigidbody->SetType(host::BodyType::Kinematic);
    AnalyticsGameEmpty::instant().FirePutoutStarted();
}

void FirePutOutBehavior::CreateFigures() {
    // Makes one figure from the "Giraff" template and one for each fireman aboard, matched to a
    // template by object name. The matching index, spot, also picks the HomePoint child to stand
    // at and the drawing order. A name without a template gets no figure.
    DestroyFigures();
    host::SceneObject& holder = host::SceneObject::Create("Chars");
    chars_ = holder.transform();
    fireHomeCeneterPoint = home ? Descendant(home.get(), "HomePoint") : nullptr;
    host::Transform* spots = fireHomeCeneterPoint.get();
    auto spotOf = [&](const std::string& name) -> int {
        for (std::size_t i = 0; i < charecters.size(); ++i)
            if (charecters[i] && charecters[i]->object().name == name) return int(i);
        return -1;
    };
    const std::size_t aboard = friendCharecter ? friendCharecter->size() : 0;
    // k = 0 is the extra figure, hence the inclusive bound: two firemen aboard give k = 0, 1 and
    // 2.
    for (std::size_t k = 0; k <= aboard; ++k) {
        int spot = 0;
        if (k == 0) {
            spot = spotOf("Giraff");
        } else {
            host::Transform* fireman = (*friendCharecter)[k - 1].get();
            spot = fireman ? spotOf(fireman->object().name) : -1;
        }
        if (spot < 0) continue;
        host::Transform& figureTemplate = *charecters[std::size_t(spot)];
        // HomePoint itself serves when it has too few children for this spot.
        host::Transform* place = spots && spot < spots->childCount() ? spots->GetChild(spot) : spots;
        Vector3 at = place ? place->position() : Vector3::zero();
        host::SceneObject& figure =
            host::Instantiate(figureTemplate.object(), at, host::Quaternion::Identity(), &holder.transform());
        host::Transform& t = figure.transform();
        Vector3 p = t.position();
        // Uses the scale from before the growth below. From x = 5, a scale of 1 gives 3.2 and a
        // scale of -1 gives 6.8.
        t.SetPosition({p.x + XScale(t) * -1.8f, p.y - 1.5f, 0});
        t.SetLocalScale(t.localScale() * 1.1f);
        // Spots are four orders apart, with the figure above its first child: spot 0 uses 52 and
        // 51, spot 1 uses 48 and 47.
        if (auto* r = figure.GetComponent<host::Renderer>()) r->sortingOrder = 52 - 4 * spot;
        if (t.childCount() > 0)
            if (auto* r = t.GetChild(0)->object().GetComponent<host::Renderer>())
                r->sortingOrder = 51 - 4 * spot;
        fireCharecter.emplace_back(t);
    }
}

void FirePutOutBehavior::PlaceBackButton() {
    BackButtonController* app = BackButtonController::instance().get();
    host::RectTransform* own = fireBackButton.get();
    // With the app's button available, StandIn deals with own and the layout below is skipped.
    if (app && app->rectTransform) {
        BackButtonController::StandIn(own, true);
        return;
    }
    if (app) app->ShowBackButton(false);
    // The width test keeps the ratio below from dividing by zero.
    if (!own || host::Screen::width() <= 0) return;
    const float ratio = float(host::Screen::height()) / float(host::Screen::width());
    const float x = CornerScale(ratio);
    own->SetAnchoredPosition(BackButtonCorner(ratio));
    // x = 1 gives a 40 by 40 button, x = 0.5 a 45 by 45 one.
    own->sizeDelta = {50 - 10 * x, 50 - 10 * x};
}

Vector2 FirePutOutBehavior::BackButtonCorner(float screenHeightOverWidth) {
    // x = 1 gives (43.6, -30) and x = 0.5 gives (56.1, -40.45).
    const float x = CornerScale(screenHeightOverWidth);
    return {68.6f - 25 * x, 20.9f * x - 50.9f};
}

// --- tools ----------------------------------------------------------------------------------

void FirePutOutBehavior::FireSp() {
    ChooseInstrument(FirePutOutIntrument::shlang, fireSlangPrefab.get());
}

void FirePutOutBehavior::FireSprae() {
    ChooseInstrument(FirePutOutIntrument::sprey, fireSprayPrefab.get());
}

void FirePutOutBehavior::ChooseInstrument(FirePutOutIntrument tool, host::Transform* prefab) {
    // Outside a close-up a tool would mark the truck busy with nothing left to end it.
    if (closed_) return;
    // A change needs a full second since the last accepted one, and choosing the tool already in
    // use does nothing.
    if (host::Time::time() - lastInstrumentChange < 1 || instrument == tool) return;
    instrument = tool;
    for (auto& old : instruments)
        if (old) host::Destroy(old->object());
    instruments.clear();
    instrumentsParticle.clear();
    // Together with the zeroed time, this makes Update schedule the spray afresh and wait half a
    // second before aiming the new tool.
    autoStart = false;
    instrumentChangeTime = 0;
    inPuttingOutProcess = false;
    lastInstrumentChange = host::Time::time();

    inPuttingOutProcess = true;
    // Each accepted choice takes a half: 1, then 0.5, then 0. TimedPutOut reads what is left.
    fireHome -= 0.5f;
    // Recorded once per close-up, so a second tool's walk is measured from the original places and
    // not from where Aim has moved the figures.
    if (firePosition.empty())
        for (auto& figure : fireCharecter)
            firePosition.push_back(figure ? figure->position() : Vector3::zero());
    for (std::size_t i = 0; i < fireCharecter.size(); ++i) {
        host::Transform* figure = fireCharecter[i].get();
        if (!figure || !prefab) {
            // Empty entries keep both lists in step with fireCharecter's indices.
            instruments.emplace_back();
            instrumentsParticle.emplace_back();
            continue;
        }
        host::Transform* hand = Descendant(figure, "Hand");
        Vector3 at = hand ? hand->position() : figure->position();
        host::SceneObject& copy =
            host::Instantiate(prefab->object(), at, host::Quaternion::Identity(), figure);
        auto* emitter = copy.GetComponentInChildren<host::ParticleSystem>(true);
        if (emitter) {
            // Sprays only when the close-up says so, not when the copy starts.
            emitter->playOnStart = false;
            Vector3 p = emitter->transform().position();
            emitter->transform().SetPosition({p.x, p.y, 0});
        }
        if (auto* r = copy.GetComponent<host::Renderer>()) r->sortingOrder = 53 - 4 * int(i);
        instruments.emplace_back(copy.transform());
        instrumentsParticle.emplace_back(emitter);
        // One scale width ahead of the recorded place: x = 3 becomes 4.1 with scale 1.1 and 1.9
        // with scale -1.1.
        Vector3 goal = firePosition[i] + Vector3{XScale(*figure), 0, 0};
        if (mono)
            Animation::AnimationController().MoveTo(*mono, *figure, goal, 5, nullptr, false,
                                                    host::Random::Range(0.0f, 0.5f));
    }
    if (!instrumentsParticle.empty() && instrumentsParticle.front() &&
        instrumentsParticle.front()->isPlaying()) {
        for (auto& emitter : instrumentsParticle)
            if (emitter) emitter->Stop();
        if (auto* sound = gameSoundController.get()) sound->ClearLoop();
    }
    // From here on Update no longer returns early.
    puttingOut = true;
    currentAudioClip = fireSounds.extinguisher;
}

void FirePutOutBehavior::StartSpraying(bool walk) {
    for (std::size_t i = 0; i < fireCharecter.size(); ++i) {
        host::Transform* figure = fireCharecter[i].get();
        if (walk && figure && mono) {
            // Measured from the recorded place, so repeated presses do not push the figures
            // further each time.
            Vector3 from = i < firePosition.size() ? firePosition[i] : figure->position();
            Animation::AnimationController().MoveTo(*mono, *figure, from + Vector3{XScale(*figure), 0, 0}, 5,
                                                    nullptr, false, host::Random::Range(0.0f, 0.5f));
        }
        if (i < instrumentsParticle.size() && instrumentsParticle[i]) instrumentsParticle[i]->Play();
    }
    if (auto* sound = gameSoundController.get()) sound->LoopPlay(currentAudioClip);
}

// --- the frame step -------------------------------------------------------------------------

void FirePutOutBehavior::Update() {
    const bool pressed = PointerPressed();
    const bool held = PointerHeld();
    // Each new press has to last its own half second before the tools follow it.
    if (pressed) instrumentChangeTime = 0;
    host::Ref<FirePutOutBehavior> self(*this);
    const int session = session_;
    if (!held) {
        if (!puttingOut) return;
        // The first frame without a pointer after a tool choice schedules the spray; autoStart
        // keeps the following frames from scheduling it again.
        if (!autoStart) {
            autoStart = true;
            if (mono)
                Animation::AnimationController().WaitFor(
                    *mono,
                    [self, session] {
                        // A spray that starts after the close-up has ended would loop on the road.
                        if (self && self->session_ == session && self->puttingOut) self->StartSpraying(false);
                    },
                    0.5f);
            return;
        }
        if (fireControllers.empty()) {
            DoneWithFire();
            return;
        }
        FireController* first = fireControllers.front().get();
        // A flame that has gone out leaves an empty Ref. One is dropped per frame until a live
        // flame is in front or the list is empty.
        if (!first) {
            fireControllers.erase(fireControllers.begin());
            return;
        }
        // Frame times add up here, so at 60 frames a second aiming starts after about 30 frames.
        if (instrumentChangeTime < 0.5f) {
            instrumentChangeTime += host::Time::deltaTime();
            return;
        }
        Aim(first->transform().position(), true);
        return;
    }
    if (!puttingOut) return;
    if (pressed && mono)
        Animation::AnimationController().WaitFor(
            *mono,
            [self, session] {
                // session_ changes only in Start, so puttingOut is what catches a close-up that
                // ended without a new one beginning.
                if (!self || self->session_ != session || !self->puttingOut) return;
                // A short tap starts nothing, since the pointer must still be down. The time test
                // keeps the wait of an earlier press from answering for a newer one that has just
                // reset it.
                if (PointerHeld() && self->instrumentChangeTime >= 0.5f) self->StartSpraying(true);
            },
            0.5f);
    if (instrumentChangeTime < 0.5f) {
        instrumentChangeTime += host::Time::deltaTime();
        return;
    }
    Aim(PointerWorld(), false);
}

void FirePutOutBehavior::Aim(Vector3 target, bool automatic) {
    const Vector3 centre = fireHomeCeneterPoint ? fireHomeCeneterPoint->position() : Vector3::zero();
    // Three figures give 0.003 per hit, so a flame struck by all three loses 0.009 of its area in
    // one frame.
    const float hit = float(fireCharecter.size()) * 0.001f;
    // At 60 frames a second a figure covers about 1/60 of its remaining gap per frame. The clamp
    // keeps a very long frame from carrying it past the goal.
    const float ease = host::Mathf::Clamp01(host::Time::deltaTime());
    const Vector2 aim{target.x, target.y};
    for (std::size_t i = 0; i < fireCharecter.size(); ++i) {
        host::Transform* figure = fireCharecter[i].get();
        host::Transform* nozzle = i < instruments.size() ? instruments[i].get() : nullptr;
        if (!figure || !nozzle) continue;
        const float facing = XScale(*figure);
        const Vector3 n3 = nozzle->position();
        const Vector2 from{n3.x, n3.y};

        Vector3 p = figure->position();
        // The stand-off grows with the nozzle's distance from the target. Distance 5 puts a figure
        // of scale 1.1 at 5.5 left of the centre and one of scale -1.1 at 5.5 right; distance 20
        // would give 22 and is cut to 9.
        const float goal = centre.x - host::Mathf::Clamp(facing * Vector2::Distance(from, aim), -9.0f, 9.0f);
        figure->SetPosition({p.x + (goal - p.x) * ease, p.y, p.z + (0 - p.z) * ease});

        // The flip keeps a mirrored figure's angle near zero: an offset of (-5, 1) becomes (5,
        // -1), about -11 degrees. Unflipped it would be about 169 and end at the 45 degree limit.
        Vector2 along = (aim - from) * (facing < 0 ? -1.0f : 1.0f);
        const float length = along.Magnitude();
        // A nozzle right on the target has no direction; zero avoids the division, and the ray is
        // skipped further down.
        Vector2 direction = length < 0.00001f ? Vector2{} : along / length;
        float angle = std::atan2(direction.y, direction.x) * host::Mathf::Rad2Deg;
        nozzle->SetRotation(host::Quaternion::Euler({0, 0, host::Mathf::Clamp(angle, -45.0f, 45.0f)}));

        if (i < instrumentsParticle.size())
            if (host::ParticleSystem* emitter = instrumentsParticle[i].get()) {
                const Vector3 e = emitter->transform().position();
                const float distance = Vector2::Distance({e.x, e.y}, aim);
                // A target 3 units away gives speed 8 in automatic aim and 3 by hand.
                emitter->startSpeed = automatic ? host::Mathf::Clamp(distance, 8.0f, 20.0f) : distance;
            }

        if (length < 0.00001f) continue;
        // The flames' hit boxes are triggers.
        const auto hits =
            host::Physics::RaycastAll(from, direction, host::Mathf::Infinity, host::Layers::kAll, true);
        // A flame gets its box on its first frame and may go out during this loop, so both Refs
        // are tested each time.
        for (const auto& h : hits)
            for (auto& flame : fireControllers)
                if (flame && flame->collider && flame->collider.get() == h.collider.get()) flame->Minus(hit);
        // By hand the end is checked here; in automatic aim Update does it once the list is empty.
        // The call may clear instrumentsParticle in mid-loop, which the size test above allows
        // for.
        if (!automatic && !hits.empty()) DoneWithFire();
    }
}

// --- the end --------------------------------------------------------------------------------

void FirePutOutBehavior::DoneWithFire() {
    autoStart = false;
    // Two children left on the copy keep the fight going; one or none lets it end. ending_ turns
    // away repeats, since Aim can call this for several figures in one frame.
    if (ending_ || (homeTransform && homeTransform->childCount() > 1)) return;
    ending_ = true;
    const Vector3 centre = fireHomeCeneterPoint ? fireHomeCeneterPoint->position() : Vector3::zero();
    for (auto& figure : fireCharecter)
        if (figure && mono) {
            // With the centre at 0, scale 1.1 sends the figure to -6.6 and scale -1.1 to 6.6.
            Vector3 p = figure->position();
            Animation::AnimationController().MoveTo(*mono, *figure, {centre.x - 6 * XScale(*figure), p.y, 0},
                                                    2, nullptr, false, host::Random::Range(0.0f, 0.5f));
        }
    for (auto& emitter : instrumentsParticle)
        if (emitter) emitter->Stop();
    // Stops Update from aiming, which would pull the figures against this walk.
    puttingOut = false;
    instrumentsParticle.clear();
    if (!mono) return;
    host::Ref<FirePutOutBehavior> self(*this);
    const int session = session_;
    // Leaves the figures 2 seconds to walk, tools still in hand. If the back button closes the
    // close-up meanwhile, closed_ makes the DoneHomeFire below return at once.
    Animation::AnimationController().WaitFor(
        *mono,
        [self, session] {
            if (!self || self->session_ != session) return;
            for (auto& tool : self->instruments)
                if (tool) host::Destroy(tool->object());
            self->instruments.clear();
            self->instrumentsParticle.clear();
            if (auto* sound = self->gameSoundController.get()) sound->ClearLoop();
            self->DoneHomeFire();
            self->DestroyFigures();
        },
        2);
}

void FirePutOutBehavior::DoneHomeFire() {
    // The end of the fire and the back button both lead here. Whichever comes second returns, so
    // OnDone is not called twice for one close-up.
    if (closed_) return;
    closed_ = true;
    // Emptied so that the next close-up records its own places.
    firePosition.clear();
    firePosition.shrink_to_fit();
    if (auto* source = fireAudioSource.get()) host::Destroy(*source);

    if (IControlls* c = controlls.get()) {
        c->ShowControlls();
        c->ShowCoins();
    }
    if (home) home->object().SetActive(false);
    if (homeUI) homeUI->object().SetActive(false);
    fireControllers.clear();
    autoStart = false;
    puttingOut = false;

    if (_body) _body->object().SetActive(true);
    if (_rigidbody) _rigidbody->SetType(host::BodyType::Dynamic);
    // Reported before the reset below; HomeFireClear sets backed just before it calls this.
    AnalyticsGameEmpty::instant().FirePutoutEnded(backed);
    backed = false;
    if (engineControlls) engineControlls->TurnOn();
    instrument = FirePutOutIntrument::none;

    for (auto& wheel : wheels)
        if (wheel) SetRenderers(*wheel, true);
    // The road house itself stays and only its children go, also when the back button ended the
    // close-up.
    if (host::Transform* house = fireHomeTransform.get()) {
        // The sparkles mark where the first two children stood: read before they go.
        const host::Quaternion turn = prefabShine ? prefabShine->rotation() : host::Quaternion::Identity();
        for (int i = 0; i < 2 && i < house->childCount() && mono; ++i) {
            const Vector3 at = house->GetChild(i)->position();
            // The callback carries copies of all it needs, as the children are destroyed right
            // after this loop. The two sparkles come after 0.1 and 0.2 seconds.
            host::Ref<host::Transform> shine = prefabShine;
            Animation::AnimationController().WaitFor(
                *mono,
                [shine, at, turn] {
                    if (!shine) return;
                    host::Destroy(host::Instantiate(shine->object(), at, turn), 3);
                },
                0.1f * float(i + 1));
        }
        for (host::Transform* child : house->children())
            host::Destroy(child->object());
    }

    if (AudioManager* audio = AudioManager::instance().get()) audio->PlayByIndex(3);
    inPuttingOutProcess = false;
    // Only the list is emptied: the tools hang under the figures, which each caller destroys next.
    instruments.clear();
    BackButtonController::StandIn(fireBackButton.get(), false);
    if (auto* sound = gameSoundController.get()) sound->ClearLoop();
    if (auto* follow = cameraFollow.get()) {
        follow->SetForwordView();
        follow->AddZoom();
        follow->UnfreezeCamera();
    }
    // Comes last, when the truck is restored, and runs a copy, so a callback that replaces OnDone
    // through Start does not destroy the function being run.
    if (auto done = OnDone) done();
}

void FirePutOutBehavior::DestroyFigures() {
    // May run with nothing to remove, as at the start of CreateFigures; empty Refs are skipped.
    for (auto& figure : fireCharecter)
        if (figure) host::Destroy(figure->object());
    fireCharecter.clear();
    if (chars_) host::Destroy(chars_->object());
    chars_ = nullptr;
}

void FirePutOutBehavior::HomeFireClear() {
    backed = true;
    DoneHomeFire();
    DestroyFigures();
}

// --- no caller ------------------------------------------------------------------------------

void FirePutOutBehavior::FirePutOut(host::Transform&, bool on) {
    puttingOut = on;
}

void FirePutOutBehavior::FirePutOut(host::Transform& spray, float time) {
    if (mono) mono->StartRoutine(TimedPutOut(host::Ref<FirePutOutBehavior>(*this), spray, time, session_));
}

host::Routine FirePutOutBehavior::TimedPutOut(host::Ref<FirePutOutBehavior> self,
                                              host::Ref<host::Transform> spray, float time, int session) {
    if (!self || !self->mono) co_return;
    host::Component& mono = *self->mono;
    if (host::Transform* copy = self->homeTransform.get()) {
        // Takes the share already fought: with 4 children, a fireHome of 0.5 gives 2 and 0 gives
        // 4. The minimum holds the count at 4 should fireHome fall below zero.
        const int count = std::min(copy->childCount(), int(float(copy->childCount()) * (1 - self->fireHome)));
        for (int i = 0; i < count; ++i) {
            host::Ref<host::Transform> child(*copy->GetChild(i));
            Animation::AnimationController().ScaleMove(
                mono, *child, Vector3::zero(), 0.5f * float(i) + 1,
                [child] {
                    if (child) child->object().SetActive(false);
                },
                0.05f * float(i) + 1);
        }
    }
    co_await host::WaitSeconds{4};
    if (!self || self->session_ != session) co_return;
    std::vector<host::Ref<host::Transform>> holders;
    if (spray)
        for (auto* emitter : spray->object().GetComponentsInChildren<host::ParticleSystem>(true)) {
            emitter->Stop();
            if (host::Transform* parent = emitter->transform().parent()) holders.emplace_back(*parent);
            // Detached so that particles already in the air outlast the holder, which is destroyed
            // separately after the second wait.
            emitter->transform().SetParent(nullptr, true);
            host::Destroy(emitter->object(), 5);
        }
    co_await host::WaitSeconds{time};
    if (!self || self->session_ != session) co_return;
    for (auto& holder : holders)
        if (holder) host::Destroy(holder->object());
    for (auto& figure : self->fireCharecter)
        if (figure) {
            Vector3 back = figure->position() - Vector3{XScale(*figure), 0, 0};
            Animation::AnimationController().MoveTo(mono, *figure, back, 3);
        }
    if (self->fireHome <= 0) {
        self->DoneHomeFire();
        self->DestroyFigures();
        for (auto& emitter : self->instrumentsParticle)
            if (emitter) host::Destroy(emitter->object());
        self->instrumentsParticle.clear();
    } else if (auto* loop = self->fireAudioSource.get()) {
        loop->volume *= 0.5f;
    }
}

void FirePutOutBehavior::LightOff() {
    // Looked up on first use and then kept.
    if (!mig && mono) mig = Descendant(&mono->transform(), "Mig");
    if (mig && mig->childCount() > 0) {
        host::SceneObject& light = mig->GetChild(0)->object();
        light.SetActive(!light.activeSelf());
    }
}

host::Routine FirePutOutBehavior::WhileWait(std::function<bool()> condition, std::function<void()> action) {
    // The condition is tested before the first wait, so if it is empty or already false the action
    // runs without waiting a frame.
    while (condition && condition())
        co_await host::NextFrame{};
    if (action) action();
}
