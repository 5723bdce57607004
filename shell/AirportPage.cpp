/*
 * Lays out one world at a time and turns pointer input into a world switch or a game launch.
 * OnFrame times a press and passes its release to Release, which calls SetMenuIndex for a swipe or
 * side tap, or Click for a tap on the play button. Switch and launch run as routines over several
 * frames and raise inAnimation, which keeps OnFrame and SetMenuIndex out meanwhile. A switch goes
 * through BeginSwitch, SetMenuState and EndSwitch in that order, and all three index worldIteams
 * directly, so their indices must be valid.
 */
#include "shell/AirportPage.h"

#include <cmath>

#include "kit/tweens/Easer.h"
#include "platform/core/Host.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/storage/Settings.h"
#include "services/AnalyticsGameEmpty.h"
#include "shell/ScreenScroll.h"

using namespace host;

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kSwitchTurn = 190;  // degrees the globes turn through a world switch
constexpr float kHintAfter = 5;     // seconds without a swipe before the hint
constexpr float kTapSeconds = 0.2f; // a release sooner than this after its press is a tap
constexpr float kTapDistance = 1;   // ... when the pointer moved less than this
constexpr float kPlayReach = 4;     // a tap this near the play button opens the world
const Vector3 kPlayScale{2, 2, 2};  // the play button's size while its world shows

Quaternion AboutZ(float degrees) {
    return Quaternion::Euler(0, 0, degrees);
}

void SetScale(const Ref<Transform>& t, Vector3 s) {
    if (auto* x = t.get()) x->SetLocalScale(s);
}

void SetAnimator(const Ref<SpriteAnimator>& a, bool on) {
    if (auto* x = a.get()) x->SetEnabled(on);
}
} // namespace

// --- pages ------------------------------------------------------------------------------------

void AirportPage::Activate() {
    // Switching a world to itself, begun and ended at once, puts the page in its finished state
    // without a routine. An empty list has nothing to lay out.
    if (!worldIteams.empty()) {
        BeginSwitch(Valid(currentMenuIndex) ? currentMenuIndex : 0, 0);
        EndSwitch(Valid(currentMenuIndex) ? currentMenuIndex : 0, 0);
    }
    currentMenuIndex = 0;
    camera = Camera::main();
    scene = std::make_shared<SceneChangeController>();
}

// --- world switch -----------------------------------------------------------------------------

int AirportPage::Wrapped(int index) const {
    // Handles one step past either end: with 4 worlds, 4 becomes 0 and -1 becomes 3. It is no
    // general modulo, since 6 would also become 0.
    int count = int(worldIteams.size());
    if (index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
}

void AirportPage::SetMenuIndex(int index) {
    if (inAnimation || !Valid(index)) return;
    // The routine gets the old index by value, so currentMenuIndex can name the incoming world
    // while the old one is still fading.
    StartRoutine(IEMenuSwitch(currentMenuIndex, index, true));
    currentMenuIndex = index;
    // A player who has switched worlds needs no swipe hint, so this stops its countdown.
    showedArrow = true;
}

// Runs for about one second, with t as elapsed seconds. The last pass may draw t slightly above 1,
// so EndSwitch draws exactly 1 afterwards. Without animation it goes straight from begin to end.
Routine AirportPage::IEMenuSwitch(int cur, int next, bool animated) {
    BeginSwitch(cur, next);
    float t = 0;
    if (animated)
        while (t <= 1) {
            t += Time::deltaTime();
            SetMenuState(cur, next, t);
            co_await NextFrame{};
        }
    EndSwitch(cur, next);
}

void AirportPage::BeginSwitch(int cur, int next) {
    inAnimation = true;
    const AirportWorldIteams& from = worldIteams[cur];
    const AirportWorldIteams& to = worldIteams[next];
    SpriteRenderer* globe = worldRenderer.get();
    Quaternion r0 = globe ? globe->transform().rotation() : Quaternion::Identity();
    // The fake globe takes over the old picture at the same turn, fully opaque, while the real one
    // gets the new picture at zero alpha. The exchange therefore shows no jump.
    if (auto* fake = fakeWorldRenderer.get()) {
        fake->sprite = from.worldSprite;
        fake->color = Color::white();
        fake->transform().SetRotation(r0);
    }
    if (globe) {
        globe->sprite = to.worldSprite;
        globe->color = {1, 1, 1, 0};
    }
    switchRotation_ = r0;
    // Hiding comes before showing so that scenery listed by both worlds, or by a world switched to
    // itself, ends up visible.
    for (auto& o : from.iteamToActivation)
        if (auto* x = o.get()) x->SetActive(false);
    for (auto& o : to.iteamToActivation)
        if (auto* x = o.get()) x->SetActive(true);
    // SetMenuState writes the play buttons' scales, so both idle animations stay off until
    // EndSwitch restarts the incoming one.
    SetAnimator(to.playButtonAnimator, false);
    SetAnimator(from.playButtonAnimator, false);
}

void AirportPage::EndSwitch(int cur, int next) {
    SetMenuState(cur, next, 1);
    inAnimation = false;
    SetAnimator(worldIteams[next].playButtonAnimator, true);
}

// Draws the switch at moment t from its arguments and the saved rotation. Globe alpha is linear
// while the rest follows a sine that starts fast: at t = 0.5 the new globe has alpha 0.5, but the
// new name is already at scale 0.71 and its play button at 1.41 of 2.
void AirportPage::SetMenuState(int cur, int next, float t) {
    const AirportWorldIteams& from = worldIteams[cur];
    const AirportWorldIteams& to = worldIteams[next];
    float a = std::sin(t * kPi / 2);
    float e = Mathf::Clamp01(a);
    float w = Mathf::Clamp01(1 - a);

    if (auto* fake = fakeWorldRenderer.get()) fake->color = {1, 1, 1, Mathf::Clamp01(1 - t)};
    if (auto* globe = worldRenderer.get()) globe->color = {1, 1, 1, Mathf::Clamp01(t)};

    SetScale(from.name, Vector3::Lerp(Vector3::one(), Vector3::zero(), e));
    SetScale(to.name, Vector3::Lerp(Vector3::zero(), Vector3::one(), e));
    // The incoming name drops from 3 units above the screen's top edge to its resting point as w
    // falls from 1 to 0.
    if (auto* label = to.name.get()) {
        Vector3 rest = gameNamePoint ? gameNamePoint->position() : label->position();
        label->SetPosition(Vector3::Lerp(rest, TopPosition() + Vector3{0, 3, 0}, w));
    }

    // Both globes turn from the rotation saved by BeginSwitch, in opposite directions. Starting
    // from their current rotation instead would add up the turn frame after frame.
    const Quaternion& r0 = switchRotation_;
    if (auto* globe = worldRenderer.get())
        globe->transform().SetRotation(Quaternion::Lerp(r0, r0 * AboutZ(kSwitchTurn), a));
    if (auto* fake = fakeWorldRenderer.get())
        fake->transform().SetRotation(Quaternion::Lerp(r0, r0 * AboutZ(-kSwitchTurn), a));

    if (auto* cam = camera.get()) cam->backgroundColor = Color::Lerp(from.skyColor, to.skyColor, e);

    // Next before current: a world switched to itself ends with its button at 0 until the
    // idle animation takes it over.
    SetScale(to.playButton, Vector3::Lerp(Vector3::zero(), kPlayScale, e));
    SetScale(from.playButton, Vector3::Lerp(kPlayScale, Vector3::zero(), e));
}

// The first result is cached in topPosition, so a later change of screen size does not move it.
Vector3 AirportPage::TopPosition() {
    if (!topPosition) {
        Camera* cam = Camera::main();
        Vector3 p = cam ? cam->ScreenToWorldPoint({float(Screen::width() / 2), float(Screen::height()), 0})
                        : Vector3::zero();
        p.z = 0; // on the page's plane
        topPosition = p;
    }
    return *topPosition;
}

// --- input ------------------------------------------------------------------------------------

Vector3 AirportPage::PointerWorld() const {
    Vector3 p = Input::mousePosition();
    Camera* cam = Camera::main();
    Vector3 w = cam ? cam->ScreenToWorldPoint(p) : p;
    // Flattened so that distances to the press point ignore camera depth.
    w.z = 0;
    return w;
}

void AirportPage::OnFrame() {
    if (!ScreenScroll::menuActive()) {
        // Zero means no press is pending, so a release that began on another page is not taken for
        // a swipe.
        clickTime = 0;
        return;
    }
    if (!isActive || inAnimation) return;

    if (!showedArrow) {
        menuTime += Time::deltaTime();
        if (menuTime > kHintAfter) {
            showedArrow = true;
            StartRoutine(IEShowArrow());
        }
    }
    // Press is handled before release, so a click that starts and ends within one frame is
    // measured against its own position and time.
    if (Input::GetMouseButtonDown(0)) {
        clickTime = Time::time();
        oldPosition = PointerWorld();
    }
    if (Input::GetMouseButtonUp(0)) Release();

    if (auto* globe = worldRenderer.get()) {
        Transform& g = globe->transform();
        // The target stays ten degrees ahead of the current turn, so the globe never arrives and
        // keeps turning, with the frame time limiting the step.
        g.SetRotation(Quaternion::RotateTowards(g.rotation(), g.rotation() * AboutZ(10), Time::deltaTime()));
    }
}

void AirportPage::Release() {
    if (worldIteams.empty()) return;
    Vector3 p = PointerWorld();
    float x = Input::mousePosition().x;
    float width = float(Screen::width());
    int change = 0;
    if (Vector3::Distance(p, oldPosition) < kTapDistance && Time::time() - clickTime < kTapSeconds) {
        // On a screen 1000 wide, a tap between 450 and 750 can open the world but never switches.
        // A tap at 800 goes to the next world, one at 300 to the previous.
        if (x > 0.45f * width && x < 0.75f * width) {
            Transform* play =
                Valid(currentMenuIndex) ? worldIteams[currentMenuIndex].playButton.get() : nullptr;
            if (play && Vector3::Distance(p, play->position()) < kPlayReach) Click();
        } else {
            change = x > 0.45f * width ? 1 : -1;
        }
    } else if (clickTime != 0) {
        // Dragging left brings the next world: pressed at x = 3 and released at x = 1 gives +1.
        change = oldPosition.x > p.x ? 1 : -1;
    }
    if (change != 0) SetMenuIndex(Wrapped(currentMenuIndex + change));
}

// --- opening a world --------------------------------------------------------------------------

void AirportPage::Click() {
    if (!Valid(currentMenuIndex)) return;
    const AirportWorldIteams& world = worldIteams[currentMenuIndex];
    settings().SetInt("AirportGame", 1);
    // Activate normally creates the controller; this covers a click that comes without it.
    if (!scene) scene = std::make_shared<SceneChangeController>();
    Camera* cam = camera ? camera.get() : Camera::main();
    scene->MakeSceenChangeFade(cam, world.sceneIndex, this, {"Menu"});
    AnalyticsGameEmpty::instant().AirportMenuStart(world.gameName);
    StartRoutine(IEOpenGame());
}

// Plays the launch animation, then raises loadScene on the controller that Click has already
// started. isActive stays false afterwards, so the page takes no input until it is activated
// again.
Routine AirportPage::IEOpenGame() {
    co_await NextFrame{};
    inAnimation = true;
    isActive = false;
    const AirportWorldIteams& world = worldIteams[currentMenuIndex];
    // Copied before the loop because the routine spans frames: the handles can be tested for null
    // each time, and the shared pointer keeps this controller alive even if Activate replaces
    // scene.
    Ref<Transform> play = world.playButton;
    Ref<Transform> label = world.name;
    Ref<Transform> globe;
    if (auto* r = worldRenderer.get()) globe = r->transform();
    Vector3 b = play ? play->position() : Vector3::zero();
    SetAnimator(world.playButtonAnimator, false);
    std::shared_ptr<SceneChangeController> change = scene;
    float t = 0;
    for (;;) {
        t += Time::deltaTime();
        float in = Mathf::Clamp01(Easer::Apply(EaseType::CubicIn, t));
        if (auto* g = globe.get()) {
            // Each frame moves on from the current position by a growing share, 0.125 of the
            // remaining way at t = 0.5, and the full share at the end lands exactly on the target.
            g->SetPosition(Vector3::Lerp(g->position(), b + Vector3{0, -10, 0}, in));
            g->SetLocalScale(Vector3::Lerp(Vector3::one(), {0.5f, 0.5f, 0.5f}, in));
        }
        if (auto* p = play.get()) {
            p->SetPosition(Vector3::Lerp(p->position(), Vector3::zero(), in));
            // Time runs threefold here, so the button has vanished after a third of the animation
            // and the clamp keeps it at zero.
            p->SetLocalScale(Vector3::Lerp(Vector3::one(), Vector3::zero(),
                                           Mathf::Clamp01(Easer::Apply(EaseType::CubicOut, 3 * t))));
        }
        SetScale(label, Vector3::Lerp(Vector3::one(), Vector3::zero(), in));
        // Tested after drawing, so the final state is shown before the routine leaves.
        if (t >= 1) break;
        co_await NextFrame{};
    }
    if (change) change->loadScene = true;
    inAnimation = false;
}

// --- swipe hint -------------------------------------------------------------------------------

Routine AirportPage::IEShowArrow() {
    Ref<SpriteRenderer> hint = arrow;
    if (!hint) co_return;
    Vector3 start = hint->transform().position();
    float t = 0;
    while (t < 1) {
        // Five sideways swings of 0.1 units in one second, while the alpha rises to 1 at the
        // middle and falls back to 0.
        hint->transform().SetPosition(start + Vector3{-0.1f * std::sin(10 * kPi * t), 0, 0});
        hint->color = {1, 1, 1, Mathf::Clamp01(std::sin(kPi * t))};
        co_await NextFrame{};
        t += Time::deltaTime();
    }
    // The last drawn t lies below 1, so the exact rest position and full transparency are set
    // here.
    hint->transform().SetPosition(start);
    hint->color = {1, 1, 1, 0};
}
