/*
 * Leads one chosen passenger through check-in, the scanner and the animal scan, then switches on
 * the cabin. Control passes along a chain of callbacks and routines: Choose opens a gate that
 * OnLateFrame reads, and each arrival or press starts the next stage. The shared state is
 * currentCharecter: it blocks a second choice, and the later stages test it again because they run
 * after waits. InitStartGame has to come before StartGame, with the plane's arrival between them.
 * The camera follows through its target, delta and stored position, which the stages rewrite as
 * they go.
 */
#include "airport/CharecterController.h"

#include <algorithm>
#include <cmath>

#include "airport/Passengers.h"
#include "airport/SceneControllerScaner.h"
#include "airport/Stations.h"
#include "kit/airport/AnimationController.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/ResponsiveCamera.h"
#include "shell/SceneButton.h"

using host::Ref;
using host::Transform;
using host::Vector3;

namespace Airplane {

namespace {
Animation::AnimationController Toolkit() {
    return {};
}
// Keeps the easing share within 0 to 1, so one long frame cannot carry the camera past its goal.
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
} // namespace

// --- CamraFollow -----------------------------------------------------------------------

void CamraFollow::OnStart() {
    // A reference that is already set wins over the lookup. It can still be empty afterwards, so
    // ScanDone tests it before zooming.
    if (!cameraAspect) cameraAspect = GetComponent<CameraAspect>();
}

// A live target takes precedence over the stored position, and then z is fixed at -10 whatever
// delta.z holds. Without a target delta.z does count: position (20, 3) with delta (-7, 2, 0) gives
// (13, 5, -10).
Vector3 CamraFollow::Goal() const {
    if (auto* t = target.get()) {
        Vector3 p = t->position();
        return {p.x + delta.x, p.y + delta.y, -10};
    }
    return {position.x + delta.x, position.y + delta.y, delta.z - 10};
}

// Writes the stored position as well as the transform; otherwise the next OnLateFrame would ease
// the camera back to the old place. It stays put only while target is empty and delta is zero,
// because Goal still applies both.
void CamraFollow::Jump(Vector3 p) {
    PositionSet(p);
    transform().SetPosition({p.x, p.y, -10});
}

// Covers a share of the remaining gap each frame, so the camera slows as it nears the goal. With
// speed 2 and a delta of 0.02 the share is 0.04; from a delta of 0.5 upward it is 1 and the camera
// lands exactly.
void CamraFollow::OnLateFrame() {
    Vector3 cam = transform().position();
    transform().SetPosition(cam + (Goal() - cam) * Clamp01(speed * host::Time::smoothDeltaTime()));
}

// --- AirPlane --------------------------------------------------------------------------

void AirPlane::OnStart() {
    if (auto* c = charecterController.get()) {
        // Passengers are dressed and placed before the controller is disabled, so they are ready
        // while the plane lands. AnimationDone enables it again.
        c->InitStartGame();
        c->SetEnabled(false);
    }
    if (auto* f = camraFollow.get()) f->target = transform();
}

void AirPlane::AnimationDone() {
    host::Time::SetTimeScale(1);
    if (auto* c = charecterController.get()) {
        c->SetEnabled(true);
        c->StartGame();
    }
    // With no target the camera falls back to its stored position, which OnCreate set to station
    // 0.
    if (auto* f = camraFollow.get()) f->target = nullptr;
}

// --- CharecterController -----------------------------------------------------------------

Vector3 CharecterController::Point(int i) const {
    // A missing waypoint is logged and replaced by the controller's own place, so a walk still has
    // an end and its callback still fires. The index must be zero or more, as the constants passed
    // here are.
    if (i < int(points.size()) && points[std::size_t(i)]) return points[std::size_t(i)]->position();
    host::Log::Error("airport: waypoint " + std::to_string(i) + " missing");
    return transform().position();
}

Vector3 CharecterController::Station(int i) const {
    if (i < int(scenesPositions.size()) && scenesPositions[std::size_t(i)])
        return scenesPositions[std::size_t(i)]->position();
    host::Log::Error("airport: camera station " + std::to_string(i) + " missing");
    return transform().position();
}

void CharecterController::OnCreate() {
    // Stored now, but it only steers the camera once the plane is no longer its target.
    if (auto* f = camraFollow.get()) f->PositionSet(Station(0));
}

void CharecterController::InitStartGame() {
    currentPoliceIndex = 1;
    if (currentPoliceIndex < int(policeMans.size()))
        if (auto* p = policeMans[std::size_t(currentPoliceIndex)].get()) p->object().SetActive(true);
    for (std::size_t i = 0; i < charecters.size(); ++i) {
        auto* c = charecters[i].get();
        if (!c) continue;
        c->SetSelectSprite();
        // Only passengers with a start place are placed.
        if (i < charsPosition.size() && charsPosition[i]) {
            // Only x comes from the start place. The passenger keeps its own y, and z is reset to
            // 0.
            Vector3 p = c->position();
            c->position({charsPosition[i]->position().x, p.y, 0});
        }
    }
}

// Expects to run once, after InitStartGame, because each run adds buttons to the bags and
// passengers again.
void CharecterController::StartGame() {
    Ref<AirportCharecter> pulsed;
    // With no passengers the reference stays empty, and both the hint target and the pulse below
    // are skipped.
    if (!charecters.empty()) pulsed = charecters[std::size_t(host::Random::Range(0, charecters.size()))];
    if (auto* h = howToPlayController.get()) {
        h->HowToPlayInit(this, 6);
        h->handshow = true;
        h->howtosamePos = true;
        if (h->transform().childCount() > 0) h->hand = h->transform().GetChild(0);
        // No passenger is chosen yet: the hint points at the pulsing one.
        h->SetSameTarget(pulsed ? &pulsed->transform() : nullptr);
    }
    if (pulsed) StartRoutine(IEHowToPlay(Ref<Transform>(pulsed->transform())));
    AnalyticsGameEmpty::instant().AirportGameStart();
    // These two callbacks bring control back after the stations: the X-ray's end leads to
    // XRayDone, the animal scan's end to ScanDone.
    if (auto* s = sceneControllerScaner.get()) s->endAction = [this] { XRayDone(); };
    if (auto* s = sceneControllerAnimalScan.get()) s->done = [this] { ScanDone(); };
    // Each bag gets its button here but no handler. AtCheckIn adds one to the chosen passenger's
    // bag only, so an early press does not start the bag stage.
    for (auto& c : charecters)
        if (c && c->bag) c->bag->object().AddComponent<SceneButton>();
    for (int k = 0; k < 3 && k < int(charecters.size()); ++k) {
        auto* c = charecters[std::size_t(k)].get();
        if (!c) continue;
        auto& button = c->object().AddComponent<SceneButton>();
        // k is captured by value, so each button keeps its own passenger index after the loop
        // ends.
        button.myPressEvent.Add(*this, [this, k] { Choose(k); });
    }
    if (camera && !loggedCamera_) {
        loggedCamera_ = true;
        host::Log::Warning(
            "airport: the camera transform path is not supported; following the passenger path");
    }
}

void CharecterController::Choose(int k) {
    // The first choice wins. Setting currentCharecter also ends the pulse loop in IEHowToPlay.
    if (currentCharecter) return;
    auto* c = charecters[std::size_t(k)].get();
    if (!c) return;
    currentCharecter = c;
    AnalyticsGameEmpty::instant().AiportSelectCharecter(c->object().name);
    if (auto* b = c->GetComponent<SceneButton>()) b->turnOff = true;
    if (auto* h = howToPlayController.get()) h->ClearTargets();
    // Anything above 5 opens the gate in OnLateFrame, which then starts the walk.
    dist = 6;
    c->position(c->position() - Vector3{0, 1, 0});
    // Brings back the drawing order saved by SetSelectSprite, while the other passengers are put
    // at 0 below.
    c->SetCharecterAtlas();
    for (int i = 0; i < 3 && i < int(charecters.size()); ++i)
        if (i != k && charecters[std::size_t(i)]) charecters[std::size_t(i)]->sortingOrder(0);
}

void CharecterController::OnLateFrame() {
    // The walk to check-in starts once: scene is still 0, dist has gone from 0 to 6 in Choose, and
    // a passenger is chosen. Setting scene to 1 at the end shuts the gate for later frames.
    if (scene != 0 || dist <= 5 || !currentCharecter) return;
    if (auto* f = camraFollow.get()) {
        f->target = currentCharecter->transform();
        f->delta = {5, 5, 0};
    }
    currentCharecter->MoveTo(Point(10), [this] { AtCheckIn(); });
    scene = 1;
}

void CharecterController::AtCheckIn() {
    auto* c = currentCharecter.get();
    // A passenger without a bag stops here, since the next stage begins with a press on the bag.
    if (!c || !c->bag) return;
    Transform& bag = *c->bag;
    auto* bagRenderer = bag.object().GetComponent<host::SpriteRenderer>();
    // The cloud shows the bag's own picture. Without a renderer an empty sprite is passed, and the
    // cloud then grows with the picture it already had.
    c->ShowCloud(bagRenderer ? bagRenderer->sprite : host::Sprite{});
    if (auto* h = howToPlayController.get()) {
        h->SetSameTarget(&bag);
        h->Sethide(false);
        h->HowToPlayInit(this, 6);
    }
    if (auto* b = bag.object().GetComponent<SceneButton>())
        b->myPressEvent.Add(*this, [this] { OnBagPressed(); });
}

void CharecterController::OnBagPressed() {
    auto* c = currentCharecter.get();
    if (!c || !c->bag) return;
    if (auto* h = howToPlayController.get()) h->Sethide(false);
    c->HideCloud();
    // The button goes with the first press, so a second press cannot start another walk to the
    // bag.
    if (auto* b = c->bag->object().GetComponent<SceneButton>()) host::Destroy(*b);
    // The bag's first child marks where to pick it up; a bag without children is picked up at its
    // own position.
    Transform* pick = c->bag->childCount() > 0 ? c->bag->GetChild(0) : c->bag.get();
    c->MoveWithHand(pick->position(), [this] { AtBag(); });
}

void CharecterController::AtBag() {
    auto* c = currentCharecter.get();
    if (!c || !c->bag) return;
    if (auto* h = howToPlayController.get()) h->ClearTargets();
    if (auto* r = c->bag->object().GetComponent<host::SpriteRenderer>()) r->sortingOrder = 5;
    // As a child of the passenger the bag moves along on the walk to the scanner, until IESanning
    // detaches it.
    c->bag->SetParent(&c->transform());
    c->HasBag(true);
    StartRoutine(IEPoliceToScaner());
    dist = 0;
}

void CharecterController::PoliceToScaner() {
    StartRoutine(IEPoliceToScaner());
}

host::Routine CharecterController::IEHowToPlay(Ref<Transform> target) {
    co_await host::WaitSeconds{3};
    const float start = host::Time::time();
    // Scale swings between 1 and 1.05. Measuring from start makes the first value exactly 1, and
    // the absolute sine peaks about every 0.79 seconds (pi / 4). The target is tested every frame
    // because it may be destroyed meanwhile.
    while (!currentCharecter && target) {
        float pulse = 0.05f * std::fabs(std::sin(4 * (host::Time::time() - start)));
        target->SetLocalScale(Vector3{1 + pulse, 1 + pulse, 1 + pulse});
        co_await host::NextFrame{};
    }
}

host::Routine CharecterController::IEPoliceToScaner() {
    co_await host::WaitSeconds{1};
    // Looks again each frame until an officer is available, so the passenger waits instead of the
    // chain breaking off.
    for (;;) {
        if (currentPoliceIndex >= 0 && currentPoliceIndex < int(policeMans.size()))
            police = policeMans[std::size_t(currentPoliceIndex)];
        if (police) break;
        co_await host::NextFrame{};
    }
    police->object().SetActive(true);
    auto* c = currentCharecter.get();
    if (!c) co_return;
    if (auto* a = c->animator.get()) a->SetBool("Walk", true);
    // The passenger halts 5 units to the left of the officer rather than on the same spot.
    host::RoutineHandle walk = c->MoveTo(police->position() - Vector3{5, 0, 0});
    co_await host::WaitForRoutine(walk);
    co_await host::WaitSeconds{1};
    // Both references are tested again, since either object may have gone during the walk and the
    // pause.
    if (!police || !currentCharecter) co_return;
    police->sortingOrder(8);
    if (auto* box = police->GetComponent<host::BoxCollider>()) host::Destroy(*box);
    police->MoveTo(Point(3));
    // Officer and passenger walk at the same time, but only the passenger's walk is awaited. The
    // officer's drawing order drops back when the passenger arrives, wherever the officer is.
    host::RoutineHandle toScanner = currentCharecter->MoveTo(Point(0));
    co_await host::WaitForRoutine(toScanner);
    if (police) police->sortingOrder(0);
    if (currentCharecter && currentCharecter->bag) StartRoutine(IESanning(currentCharecter->bag));
}

host::Routine CharecterController::IESanning(Ref<Transform> bag) {
    co_await host::WaitSeconds{1};
    auto* c = currentCharecter.get();
    // Child 0 of the scanner is the belt point and child 1 the inside point, so two children are
    // the least that works.
    if (!bag || !c || !scaner || scaner->childCount() < 2) {
        host::Log::Error("airport: the scanner needs a belt point and an inside point");
        co_return;
    }
    auto* bagRenderer = bag->object().GetComponent<host::SpriteRenderer>();
    if (bagRenderer) bagRenderer->sortingOrder = 21;
    c->HasBag(false);
    // Detached before it moves, so the bag's way along the belt no longer depends on the
    // passenger's transform.
    bag->SetParent(nullptr);

    Ref<CamraFollow> follow = camraFollow;
    host::RoutineHandle toBelt =
        Toolkit().MoveTo(*this, *bag, scaner->GetChild(0)->position() + Vector3{18, 0, 0}, 15, [follow, bag] {
            // The callback holds references of its own and tests them, because it runs only after
            // the bag's move.
            if (!follow) return;
            follow->target = bag;
            follow->delta = {0, 3, 0};
        });
    co_await host::WaitForRoutine(toBelt);

    Ref<SceneControllerScaner> xray = sceneControllerScaner;
    host::RoutineHandle inside =
        Toolkit().MoveTo(*this, *bag, scaner->GetChild(1)->position(), 7, [xray, bag] {
            // A scanner that is already enabled is left alone, so its scan is not started over.
            if (!xray || xray->enabled()) return;
            auto* r = bag ? bag->object().GetComponent<host::SpriteRenderer>() : nullptr;
            if (r) r->SetEnabled(false);
            xray->SetEnabled(true);
            // The picture is handed over before StartScun. Hiding the renderer above does not
            // clear its sprite, so it can still be read here.
            xray->bagSprite = r ? r->sprite : host::Sprite{};
            xray->StartScun();
        });
    co_await host::WaitForRoutine(inside);
    co_await host::NextFrame{};

    if (!currentCharecter) co_return;
    Transform& walker = currentCharecter->transform();
    // This moves the transform directly instead of through the passenger's MoveTo, so the Walk
    // flag is not touched.
    host::RoutineHandle slide = Toolkit().MoveTo(*this, walker, walker.position() - Vector3{8, 0, 0}, 10);
    co_await host::WaitForRoutine(slide);
    if (camraFollow) camraFollow->delta = {0, 0.67f, 0};
}

void CharecterController::XRayDone() {
    // The size is tested here because Point would otherwise log and put the officer at the
    // controller's own place. The scan goes on with or without an officer.
    if (police && points.size() > 11) police->position(Point(11));
    BagageNext();
}

void CharecterController::BagageNext() {
    auto* c = currentCharecter.get();
    auto* scan = sceneControllerAnimalScan.get();
    if (!c || !scan) return;
    scan->correntCharecter = c;
    scan->SetCharecter(*c);
    scan->SetEnabled(true);
    if (auto* f = camraFollow.get()) {
        // Clearing the target lets the camera ease to Point(6) plus delta: 7 to the left and 2 up.
        f->target = nullptr;
        f->PositionSet(Point(6));
        f->delta = {-7, 2, 0};
    }
    // After SetCharecter, which zeroes the passenger's local place.
    c->position(Point(12));
    Ref<SceneControllerAnimalScan> scanRef = scan;
    Toolkit().WaitFor(
        *this,
        [scanRef] {
            if (scanRef) scanRef->AnimalScan();
        },
        1);
}

// The nested delays are 1, 1 and 2, so the camera jumps to stations 4, 5 and 6 after 1, 2 and 4.
// Each wait starts inside the previous callback, which fixes the order.
void CharecterController::ScanDone() {
    Toolkit().WaitFor(
        *this,
        [this] {
            if (auto* f = camraFollow.get()) {
                // Jump holds the camera on the station only with a zero delta, so the offset left
                // by BagageNext is cleared first.
                f->delta = {};
                f->Jump(Station(4));
            }
            Toolkit().WaitFor(
                *this,
                [this] {
                    if (auto* f = camraFollow.get()) f->Jump(Station(5));
                    Toolkit().WaitFor(
                        *this,
                        [this] {
                            if (auto* f = camraFollow.get()) {
                                f->Jump(Station(6));
                                f->delta = {};
                                if (auto* a = f->cameraAspect.get()) a->zoomFactor = 0.8f;
                            }
                            // Outside the camera test, so the cabin starts even when there is no
                            // camera to move.
                            if (auto* cabin = sceneControllerAirplane.get()) cabin->SetEnabled(true);
                        },
                        2);
                },
                1);
        },
        1);
}

} // namespace Airplane
