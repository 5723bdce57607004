/*
 * Wipes the dirty glass copies off the car's windows as the finger drags the tool over them.
 * Update turns finger movement into WipeStep routines, which stamp a clone of cleanMask onto the
 * dirty window under the tool's point and lower that window's Durt space. Once the space falls
 * below 5 the window fades and is destroyed, and windowsNum counts down to the removal of the
 * whole holder. Hide fades the windows already touched and then resets the mask mode of the rest.
 * Start has to run first, since it sets the mask mode and the count these steps rely on.
 */
#include "workshop/wash/Brush.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "kit/utility/TransformUtility.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/PointerHit.h"
#include "platform/math/Mathf.h"
#include "workshop/Durt.h"

using host::Bounds;
using host::Vector3;

namespace {
// Kept in the current Host's state instead of a plain static, so the count belongs to that host.
struct BrushState {
    int windowsCount = 0;
};

// Works in x and y only, so depth does not matter. Boxes that merely share an edge count as
// intersecting.
bool Intersects(const Bounds& a, const Bounds& b) {
    Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y;
}

void SetWindowMask(host::Transform& window, host::SpriteMaskInteraction interaction) {
    if (auto* sprite = window.object().GetComponent<host::SpriteRenderer>())
        sprite->maskInteraction = interaction;
}
} // namespace

// Walks the hits from the topmost down and returns the first that is neither part of the tool nor
// untagged. Null means nothing usable lies there; a null tool skips only the first test.
host::Collider* ToolHitAt(Vector3 at, const host::Transform* tool) {
    for (host::Collider* c : host::PointerHit::AllTopmostFirst({at.x, at.y})) {
        if (tool && c->transform().IsChildOf(*tool)) continue;
        if (c->object().tag == "Untagged") continue;
        return c;
    }
    return nullptr;
}

int& Brush::windowsCount() {
    return host::Host::Current().State<BrushState>().windowsCount;
}

Brush::Brush(host::Transform& instument, host::Component& mono, Action doneAction, host::Transform& car,
             host::Transform& cleanMask, host::Transform* paritcle, host::Transform& icon,
             HowToPlay* howToPlay, GameSoundController* gameSoundController, host::Transform* costTab,
             std::shared_ptr<BubblePool> pool)
    : Instrument(mono, instument, car, icon, std::move(doneAction), howToPlay, gameSoundController, costTab,
                 std::move(pool)),
      cleanMask(cleanMask), paritcle(paritcle) {
    if (instument.childCount() > 0) spawnPoint = instument.GetChild(0);
    point = instument.FindChild("Point");
    windowsTransform = car.FindChild("windows");
    if (windowsTransform)
        for (host::Transform* w : windowsTransform->children())
            windows.emplace_back(w);
    windowsCount() = int(windows.size());
    if (host::SceneObject* w = TransformUtility::Find("Water", &car)) water = w->transform();
    // Sized even without a sound controller, so GetDirection can index both entries and just finds
    // them empty.
    audios.resize(2);
    if (gameSoundController) {
        audios[0] = gameSoundController->GetClip("brushLeft");
        audios[1] = gameSoundController->GetClip("brushRight");
    }
    washingIntrument = WashingIntrument::window_cleaner;
}

// The routines run on mono but use this object's members, so they must be stopped before the brush
// goes away.
Brush::~Brush() {
    clearing_.Stop();
    for (auto& f : fades_)
        f.routine.Stop();
    for (auto& w : wipes_)
        w.Stop();
}

void Brush::Start() {
    Instrument::Start();
    if (blocked || !car) return; // refused: the windows stay as they are
    host::Transform* holder = car->FindChild("windows");
    if (!holder) return;
    // Taken afresh from the holder's present children, because windows that faded in an earlier
    // use are gone. FadeDurt counts this number down.
    windowsNum = holder->childCount();
    for (host::Transform* w : holder->children())
        SetWindowMask(*w, host::SpriteMaskInteraction::VisibleOutsideMask); // the stamps hide the dirt
    for (host::Transform* w : holder->children())
        if (auto* d = w->object().GetComponent<Durt>(); d && d->autoGenerate) d->UpdateSpace(5);
    // Counted once: later uses keep what is left.
    for (host::Transform* w : holder->children())
        if (auto* d = w->object().GetComponent<Durt>()) d->autoGenerate = false;
}

void Brush::Update() {
    Drug(false);
    Instrument::Update();
    if (!drug || !mono) return;
    Vector3 finger = GetPoint(Vector3(GetTouch().position));
    if (host::Input::GetMouseButtonDown(0)) lastPosition = finger;
    // lastPosition moves only when a wipe starts, so slow movement adds up: a first step of 0.06
    // does nothing, a second in the same direction makes 0.12 and wipes. Finished handles are
    // dropped here to keep the list short.
    if (host::Input::GetMouseButton(0) && Vector3::Distance(finger, lastPosition) > 0.1f) {
        std::erase_if(wipes_, [](const host::RoutineHandle& h) { return !h.Running(); });
        wipes_.push_back(mono->StartRoutine(WipeStep()));
        lastPosition = {finger.x, finger.y, 0};
    }
}

// Does one wipe at the tool's point, not at the finger, and then lasts one more frame. One hit can
// both pop a bubble and mark a window as touched, as the tests are independent.
host::Routine Brush::WipeStep() {
    if (point) {
        host::Collider* hit = ToolHitAt(point->position(), instument.get());
        if (hit) {
            GetDirection();
            host::Transform& target = hit->transform();
            if (hit->object().tag == "Bubble") ClearBubble(target, 0); // pops each bubble once
            bool isWindow = std::any_of(windows.begin(), windows.end(),
                                        [&](const host::Ref<host::Transform>& w) { return w == &target; });
            if (isWindow && !Touched(target)) Tachedwindows.emplace_back(target);
            if (hit->object().tag == "windowsDurt" && cleanMask) {
                host::SceneObject& stamp =
                    host::Instantiate(cleanMask->object(), point->position(), host::Quaternion::Identity());
                stamp.SetActive(true);
                // Parented before the measure, because GetFullBounds finds the stamps among the
                // window's children.
                stamp.transform().SetParent(&target);
                host::Renderer* renderer = stamp.GetComponent<host::Renderer>();
                // The measure stands before the active test on purpose of order: it lowers the
                // window's space even when active is false and no fade may start.
                if (renderer && GetFullBounds(target, *renderer) && active) StartFade(target);
            }
        }
    }
    co_await host::NextFrame{};
}

// Collects the child renderers, leaving out the window's own and the decals, then takes the value
// of Find for the new stamp off the Durt space. With 6 left and a value of 1.5, 4.5 remains, which
// is below 5 and returns true. A window without Durt is never reported clean.
bool Brush::GetFullBounds(host::Transform& window, host::Renderer& stamp) {
    std::vector<host::Renderer*> stamps;
    for (host::Renderer* r : window.object().GetComponentsInChildren<host::Renderer>()) {
        if (&r->object() == &window.object() || r->object().tag == "durtDecal") continue;
        stamps.push_back(r);
    }
    if (stamps.empty()) return false;
    Durt* durt = window.object().GetComponent<Durt>();
    if (durt) durt->space -= Find(stamps, stamp);
    Bounds own = Bounds{};
    if (auto* sprite = window.object().GetComponent<host::SpriteRenderer>()) own = sprite->bounds();
    // Debug lines: a stroke measures every frame.
    std::ostringstream line;
    line << own.size.x * own.size.y << "-" << 0;
    host::Log::Debug(line.str());
    return durt && durt->space < 5;
}

float Brush::Find(const std::vector<host::Renderer*>& renderers, const host::Renderer& renderer) {
    Bounds target = renderer.bounds();
    std::vector<Bounds> list;
    for (host::Renderer* r : renderers) {
        // The new stamp is in the list too and must be skipped, or it would be measured against
        // itself.
        if (r == &renderer) continue;
        Bounds b = r->bounds();
        if (!Intersects(b, target)) continue;
        host::Log::Debug(r->object().name);
        list.push_back(b);
    }
    std::vector<Bounds> ignored;
    return FindNotInteratonSpace(list, ignored, target);
}

float Brush::FindNotInteratonSpace(std::vector<Bounds>& list, std::vector<Bounds>& ignored, Bounds target) {
    const float full = target.size.x * target.size.y;
    float a = full;
    for (Bounds& entry : list) {
        if (entry.size.x == 0) continue;
        Bounds copy = entry;
        // The entry is copied and then emptied before the recursive call, which walks the same
        // list. This is what ends the recursion; the list keeps its length, so the reference stays
        // valid.
        entry = Bounds{};
        a -= InteractSpace(target, copy);
        a += FindNotInteratonSpace(list, ignored, copy);
    }
    // Keeps the result between 0 and the target's own area. The inner max guards the upper limit,
    // since clamp needs it to be no lower than the lower one.
    return std::clamp(a, 0.0f, std::max(full, 0.0f));
}

// For two boxes of equal size this is the overlap: 2 by 2 boxes with centres 1 apart in x give (2
// - 1) * (2 - 0) = 2.
float Brush::InteractSpace(Bounds b1, Bounds b2) {
    if (!Intersects(b1, b2)) return 0;
    return (b1.size.x - std::fabs(b1.center.x - b2.center.x)) *
           (b1.size.y - std::fabs(b1.center.y - b2.center.y));
}

float Brush::Ploshid(float x, float y) {
    return x * y;
}

void Brush::GetDirection() {
    if (!host::Input::GetMouseButton(0)) return;
    Vector3 p = GetPoint(Vector3(GetTouch().position));
    Vector3 stroke = p - oldPosition;
    float angle = Vector3::Angle(stroke, dir);
    host::Log::Debug(std::to_string(angle));
    // A turn of more than 20 degrees against the previous stroke counts as a change of direction
    // and plays the other of the two clips. A straight stroke stays silent; wiping back and forth
    // alternates them.
    if (angle > 20) {
        host::AudioClip clip = audios[directionSoundSort ? 1 : 0];
        directionSoundSort = !directionSoundSort;
        if (gameSoundController && clip) gameSoundController->Play(clip);
    }
    dir = stroke;
    oldPosition = p;
}

bool Brush::Touched(const host::Transform& window) const {
    return std::any_of(Tachedwindows.begin(), Tachedwindows.end(),
                       [&](const host::Ref<host::Transform>& w) { return w == &window; });
}

// Safe to call again for the same window: a fade still running is returned instead of doubled.
// Without mono the handle is empty.
host::RoutineHandle Brush::StartFade(host::Transform& window) {
    std::erase_if(fades_, [](const Fade& f) { return !f.window || !f.routine.Running(); });
    for (auto& f : fades_)
        if (f.window == &window) return f.routine; // already on its way out
    if (!mono) return {};
    host::RoutineHandle routine = mono->StartRoutine(FadeDurt(host::Ref<host::Transform>(window)));
    if (routine.Running()) fades_.push_back({host::Ref<host::Transform>(window), routine});
    return routine;
}

host::Routine Brush::FadeDurt(host::Ref<host::Transform> window) {
    if (!window) co_return;
    // The collider goes first, so further wipes no longer hit a window that is fading.
    if (auto* c = window->object().GetComponent<host::Collider>()) host::Destroy(*c);
    float t = 0;
    while (t < 1) {
        // Takes about one second. With frames of 0.25 the alpha runs 0.75, 0.5, 0.25, 0, so the
        // last value is written before the loop ends. The window is tested after each wait because
        // it may have been destroyed meanwhile.
        t += host::Time::deltaTime();
        if (!window) co_return;
        if (auto* sprite = window->object().GetComponent<host::SpriteRenderer>())
            sprite->color = {1, 1, 1, 1 - host::Mathf::Clamp01(t)};
        co_await host::NextFrame{};
    }
    if (!window) co_return;
    windowsNum -= 1;
    // The last window takes the holder with it. With two windows, the first fade leaves 1 and the
    // second reaches 0.
    if (windowsNum <= 0) {
        if (car)
            if (host::Transform* holder = car->FindChild("windows")) host::Destroy(holder->object());
        if (active && spriteMask) spriteMask->SetEnabled(true);
    }
    if (window) host::Destroy(window->object());
}

// Windows that were touched fade out even if they are not fully wiped. With none of them left, the
// mask and the window drawing are reset at once; otherwise ClearTouched does so after the fades.
void Brush::Hide() {
    Instrument::Hide();
    if (!mono) return;
    std::vector<host::RoutineHandle> fading;
    for (auto& w : Tachedwindows)
        if (w) fading.push_back(StartFade(*w));
    if (fading.empty()) {
        if (spriteMask) spriteMask->SetEnabled(true);
        ChangeWindows();
        return;
    }
    // A wait left from an earlier Hide is replaced, so the two do not both run the final steps.
    clearing_.Stop();
    clearing_ = mono->StartRoutine(ClearTouched(std::move(fading)));
}

host::Routine Brush::ClearTouched(std::vector<host::RoutineHandle> fades) {
    auto faded = [fades] {
        return std::none_of(fades.begin(), fades.end(),
                            [](const host::RoutineHandle& h) { return h.Running(); });
    };
    co_await host::WaitUntil(faded);
    if (spriteMask) spriteMask->SetEnabled(true);
    // Emptied before ChangeWindows, which skips touched windows; the list must not carry over into
    // the next use either.
    Tachedwindows.clear();
    ChangeWindows();
}

// Undoes the mask mode set by Start for the windows not in Tachedwindows, so the stamps no longer
// affect how they are drawn.
void Brush::ChangeWindows() {
    if (!car) return;
    host::Transform* holder = car->FindChild("windows");
    if (!holder) return;
    for (host::Transform* w : holder->children())
        if (!Touched(*w)) SetWindowMask(*w, host::SpriteMaskInteraction::None);
}

void Brush::HowToPlayInit() {
    if (!howToPlay || !instument) return;
    // Uses the first window that still exists; if none does, howToPlay is left as it was. For a
    // window at height 2 the two extra targets lie at heights 5 and 1.
    auto first = std::find_if(windows.begin(), windows.end(),
                              [](const host::Ref<host::Transform>& w) { return bool(w); });
    if (first == windows.end()) return;
    Vector3 at = (*first)->position();
    howToPlay->Clear(); // each activation shows this tool's gesture only
    howToPlay->AddTarget(*instument)->AddTarget(at + Vector3{0, 3, 0})->AddTarget(at + Vector3{0, -1, 0});
    howToPlay->AddScenario({3, 0, 0, 3, 1, 3, 2, 1});
}
