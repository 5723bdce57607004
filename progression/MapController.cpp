/*
 * Plays the car's drive along a map's spline route and arranges the roadside scenery. InitMap
 * spreads checkpoints over the route and LoadProgress turns the presenter's index into a start and
 * a target, which AnimateProgress then drives between, so InitMap has to come first. While the
 * drive runs, `inMapAnimation`, shared by the maps of one host, is true, and `animating_` records
 * that this map raised it. FitToScreen scales the map to the view and has NatureController shift
 * scenery near the road, which works on the children collected by its Init. A tap shakes the
 * scenery close to it.
 */
#include "progression/MapController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "progression/MapPresenter.h"

using host::Vector2;
using host::Vector3;

namespace {
// Lives as long as the host: a new run starts clean.
struct MapControllerState {
    host::Sprite Car;
    host::Sprite Mission;
    std::shared_ptr<const GameInitSprites> InitSprites;
    bool inMapAnimation = false;
};
} // namespace

host::Sprite& MapController::Car() {
    return host::Host::Current().State<MapControllerState>().Car;
}
host::Sprite& MapController::Mission() {
    return host::Host::Current().State<MapControllerState>().Mission;
}
std::shared_ptr<const GameInitSprites>& MapController::InitSprites() {
    return host::Host::Current().State<MapControllerState>().InitSprites;
}
bool& MapController::inMapAnimation() {
    return host::Host::Current().State<MapControllerState>().inMapAnimation;
}

namespace {

// std::to_string gives six decimals, so 2.500000 becomes 2.5 and 10.000000 becomes 10; the decimal
// point stops the trimming before the zeros of the whole part.
std::string Text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

Vector3 Closest(const host::Bounds& b, const Vector3& p) {
    Vector3 lo = b.min(), hi = b.max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

} // namespace

// --- map ------------------------------------------------------------------------------------

void MapController::OnEnable() {
    inMapAnimation() = false;
    Car() = carIcon;
    Mission() = missionIcon;
    if (!randominitSprites.empty())
        InitSprites() = randominitSprites[host::Random::Range(0, randominitSprites.size())];
    else
        InitSprites() = initSprites;
}

void MapController::OnDisable() {
    // A map hidden or destroyed mid-animation (the back button, a scene change) must not
    // leave every car busy.
    if (animating_) {
        animating_ = false;
        inMapAnimation() = false;
    }
}

// Every segment gets an equal share of `progress`, whatever its length. With 5 points and 0.3: a =
// 1.2, i = 2, j = 1, t = 0.2, a fifth into the second segment. Progress below 0 gives the first
// point and above 1 the last.
Vector2 MapController::GetPoint(const host::Spline& spline, float progress) {
    int c = spline.GetPointCount();
    if (c == 0) return {};
    float a = float(c - 1) * progress;
    int i = std::clamp(int(std::ceil(a)), 0, c - 1);
    int j = std::max(i - 1, 0);
    float t = i >= 1 ? std::min(a - float(j), 1.0f) : 0.0f;
    Vector3 p0 = spline.GetPosition(j);
    // Tangents are offsets from their own point; adding them gives the two inner control points of
    // a cubic Bezier curve.
    Vector3 p1 = p0 + spline.GetRightTangent(j);
    Vector3 p3 = spline.GetPosition(i);
    Vector3 p2 = p3 + spline.GetLeftTangent(i);
    float u = 1 - t;
    Vector3 p = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    return {p.x, p.y};
}

Vector3 MapController::RouteWorldPoint(float progress) const {
    if (!_mapRoad) return transform().position();
    Vector2 local = GetPoint(_mapRoad->spline, progress);
    Vector3 w = _mapRoad->transform().TransformPoint({local.x, local.y, 0});
    return w;
}

void MapController::InitMap() {
    if (checkpointsCount < 1) {
        host::Log::Error("Map " + object().name + ": checkpointsCount " + std::to_string(checkpointsCount) +
                         " is below 1; using 1");
        checkpointsCount = 1;
    }
    if (!_mapRoad) host::Log::Error("Map " + object().name + " has no route");
    if (!checkPointPrefab) host::Log::Error("Map " + object().name + " has no checkpoint marker template");
    checkpoints.clear();
    // One more entry than `checkpointsCount`: with 4 the places are 0, 0.25, 0.5, 0.75 and 1. The
    // start gets an entry without a marker, so the presenter's index can be used directly as an
    // index here.
    for (int i = 0; i <= checkpointsCount; ++i) {
        float progress = (1.0f / float(checkpointsCount)) * float(i);
        host::Transform* marker = nullptr;
        if (progress != 0 && checkPointPrefab) {
            host::SceneObject& copy = host::Instantiate(checkPointPrefab->object(), RouteWorldPoint(progress),
                                                        host::Quaternion::Identity(), &transform());
            marker = &copy.transform();
        }
        checkpoints.emplace_back(progress, marker);
    }
    LoadProgress();
}

void MapController::LoadProgress() {
    int n = MapPresenter::index();
    if (checkpoints.empty()) {
        host::Log::Error("Map " + object().name + ": progress asked before the checkpoints were built");
        return;
    }
    int entries = int(checkpoints.size());
    // With 5 entries, index 2 starts at 1 / 5 = 0.2 and targets 0.5. Index 0 starts at -0.2, which
    // GetPoint places at the route's first point; from index 6 on the start reaches 1 and the
    // drive is skipped.
    currentProgressStart = float(n - 1) / float(entries);
    currentProgresscheckpoint = checkpoints[std::clamp(n, 0, entries - 1)];
    host::Log::Info("startProgress : " + std::to_string(n));
}

void MapController::AnimateProgress(Action OnComplete) {
    inMapAnimation() = true;
    // Both flags go up before the routine starts, so the check below can tell a routine that never
    // started from one that already ended or was cut short; those have cleared `animating_`.
    animating_ = true;
    host::RoutineHandle h = StartRoutine(CarAnimation(OnComplete));
    if (!h && animating_) {
        // A hidden map cannot animate: go on at once rather than leave the car busy.
        host::Log::Error("Map " + object().name + " is hidden; its progress animation is skipped");
        animating_ = false;
        inMapAnimation() = false;
        if (OnComplete) OnComplete();
    }
}

host::Routine MapController::CarAnimation(Action OnComplete) {
    float t = currentProgressStart;
    Checkpoint target = currentProgresscheckpoint;
    float p = target.progressPlace;
    host::Ref<host::Transform> icon = car;
    if (icon) {
        icon->SetPosition(RouteWorldPoint(t));
        icon->SetRotation(host::Quaternion::Identity());
    }
    // The flags are shared because the callbacks run from other routines and may outlast this one.
    auto shakeDone = std::make_shared<bool>(false);
    auto shrinkDone = std::make_shared<bool>(false);
    bool shakeStarted = false;
    bool first = true;
    while (t < p) {
        // The marker starts to shake after 40 % of the target's progress, and not on the first
        // pass. With a start of 0 and a target of 0.25 that is at 0.1, one second into the drive.
        if (!first && !shakeStarted && t > 0.4f * p && target.checkpoint) {
            shakeStarted = true;
            host::Ref<MapController> self(this);
            host::Ref<host::Transform> marker = target.checkpoint;
            StartRoutine(Animation::AnimationController().Shake(
                *marker, 1, 5,
                [self, marker, shakeDone, shrinkDone] {
                    *shakeDone = true;
                    // Without map or marker no shrinking will follow, so its flag is set here;
                    // otherwise the wait for it would not end.
                    if (!self || !marker) {
                        *shrinkDone = true;
                        return;
                    }
                    Animation::AnimationController().ScaleMove(*self, *marker, Vector3::zero(), 1,
                                                               [shrinkDone] { *shrinkDone = true; });
                },
                0.1f, 1));
        }
        first = false;
        if (icon) {
            Vector3 w = RouteWorldPoint(t);
            // The share of its gap to the route point that the car covers this frame: 0.2 at t =
            // 0.2 and p = 0.5, nearing 0.5 at the end, so the car trails the point. A target of 0
            // cannot divide and takes the whole gap.
            float fraction = p != 0 ? host::Mathf::Clamp01(t / p * 0.5f) : 1.0f;
            Vector3 at = icon->position();
            at = at + (w - at) * fraction;
            icon->SetPosition(at);
            Vector3 dir = w - at;
            // The heading comes from the gap that is left; with almost none, atan2 has no
            // direction to give, so the old rotation stays.
            if (dir.x * dir.x + dir.y * dir.y > 1e-12f) {
                float angle = std::atan2(dir.y, dir.x) * host::Mathf::Rad2Deg;
                host::Quaternion to = host::Quaternion::Euler(0, 0, angle);
                icon->SetRotation(host::Quaternion::Lerp(icon->rotation(), to, host::Time::deltaTime() * 5));
            }
        }
        // Progress grows by 0.1 a second: from 0.2 to 0.5 takes three seconds.
        t += host::Time::deltaTime() * 0.1f;
        co_await host::NextFrame{};
    }
    if (shakeStarted) {
        while (!*shakeDone)
            co_await host::NextFrame{};
        while (!*shrinkDone)
            co_await host::NextFrame{};
    } else {
        co_await host::NextFrame{};
    }
    co_await host::WaitSeconds{0.3f};
    // The completion may hide this map (its own host); the lines after it still run.
    if (OnComplete) OnComplete();
    if (target.checkpoint) target.checkpoint->object().SetActive(false);
    animating_ = false;
    inMapAnimation() = false;
}

void MapController::FitToScreen(host::Camera* camera) {
    if (!camera) camera = host::Camera::main();
    if (!camera) {
        host::Log::Error("Map " + object().name + ": no camera to fit to");
        return;
    }
    Vector3 lowerLeft = camera->ViewportToWorldPoint({0, 0, 0});
    Vector3 upperRight = camera->ViewportToWorldPoint({1, 1, 0});
    float viewWidth = upperRight.x - lowerLeft.x;
    float viewHeight = upperRight.y - lowerLeft.y;
    Vector3 c = camera->transform().position();
    transform().SetPosition({c.x, c.y, 0});
    if (!backgound) {
        host::Log::Error("Map " + object().name + " has no background to fit");
        return;
    }
    // World bounds include the present scale, so a repeated call measures a background that
    // already fits and gets a factor of 1. A view 10 high over a background of 8 gives 1.25.
    float h = backgound->bounds().size.y;
    if (!(h > 0)) {
        host::Log::Error("Map " + object().name + ": its background has no height");
        return;
    }
    float factor = viewHeight / h;
    transform().SetLocalScale(transform().localScale() * factor);
    // What follows happens once: SetNature multiplies positions, and a repeat would spread the
    // scenery further.
    if (fitedToScreen) return;
    host::Log::Info("scale :" + Text(h) + " :" + Text(factor));
    host::Transform& bg = backgound->transform();
    // Measured after the uniform scaling above. The quotient replaces the x scale instead of
    // multiplying it, so it fills the width when that scale was 1.
    float width = backgound->bounds().size.x;
    if (width > 0) {
        Vector3 s = bg.localScale();
        s.x = viewWidth / width;
        bg.SetLocalScale(s);
    }
    if (natureController) {
        natureController->SetNature({bg.localScale().x, bg.localScale().y});
        for (int k = 0; k < 100; ++k)
            natureController->SetNaturePositioning(RouteWorldPoint(float(k) / 100.0f));
    }
    fitedToScreen = true;
}

// --- scenery --------------------------------------------------------------------------------

void NatureController::Init() {
    natureIteams.clear();
    for (host::Transform* child : transform().children()) {
        NatureIteam item;
        item.transform = child;
        item.spriteRenderer = child->object().GetComponent<host::SpriteRenderer>();
        natureIteams.push_back(std::move(item));
    }
}

void NatureController::SetNature(Vector2 scale) {
    for (auto& item : natureIteams) {
        if (!item.transform) continue;
        Vector3 p = item.transform->localPosition();
        item.transform->SetLocalPosition({scale.x * p.x, scale.y * p.y, 0});
    }
}

void NatureController::SetNaturePositioning(Vector3 point) {
    std::vector<NatureIteam*> hit;
    for (auto& item : natureIteams) {
        if (!item.spriteRenderer) continue;
        host::Bounds b = item.spriteRenderer->bounds();
        if (b.Contains(point) || b.Contains(point + Vector3::right()) || b.Contains(point + Vector3::left()))
            hit.push_back(&item);
    }
    for (NatureIteam* item : hit) {
        if (!item->transform) continue;
        Vector3 q = Closest(item->spriteRenderer->bounds(), point);
        item->transform->SetPosition(item->transform->position() + (q - point) + Vector3{-0.5f, 0, 0});
    }
}

host::RoutineHandle NatureController::ShakeIteam(NatureIteam& iteam) {
    // One shake per item at a time: a tap during a shake gets the running handle back.
    if (iteam.coroutine.Running()) return iteam.coroutine;
    if (!iteam.transform) return {};
    host::Ref<host::Transform> shaken = iteam.transform;
    host::Ref<NatureController> self(this);
    iteam.coroutine = StartRoutine(Animation::AnimationController().Shake(
        *shaken, 0.03f, 10,
        [self, shaken] {
            if (!self) return;
            // The item is looked up by its transform, since Init may have rebuilt the list and a
            // kept reference would dangle.
            for (auto& item : self->natureIteams)
                if (item.transform == shaken) item.coroutine = {};
        },
        0.03f, 1));
    return iteam.coroutine;
}

void NatureController::OnStart() {
    if (natureIteams.empty()) Init();
}

void NatureController::OnFrame() {
    if (!host::Input::GetMouseButtonDown(0)) return;
    host::Camera* camera = host::Camera::main();
    if (!camera) return;
    Vector3 m = host::Input::mousePosition();
    Vector3 w = camera->ScreenToWorldPoint({m.x, m.y, 0});
    w.z = 0;
    for (auto& item : natureIteams) {
        if (!item.transform) continue;
        Vector3 p = item.transform->position();
        float dx = p.x - w.x, dy = p.y - w.y, dz = p.z;
        // Squared distance is compared, so the reach is about 1.41 units; the item's z counts too,
        // and every item in range shakes.
        if (dx * dx + dy * dy + dz * dz < 2) ShakeIteam(item);
    }
}
