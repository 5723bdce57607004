/*
 * Runs falling snow over the camera's view as one manager that survives scene changes. Instance
 * creates it from its template, OnCreate registers it and builds the sprite pool, and
 * SetWinterMode creates the particle list without which nothing spawns or moves. SnowUpdate then
 * spawns and moves particles, driven by the follow camera's event when one is active and by
 * OnFrame otherwise. View corners are stored together with the camera position they were measured
 * at, so later positions are worked out relative to that. A scene change measures again, rescales
 * the existing snow and hooks the new camera.
 */
#include "progression/WinterManager.h"

#include <algorithm>
#include <cmath>

#include "driving/camera/CameraFollowController.h"
#include "kit/animation/AnimationController.h"
#include "platform/core/Assets.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "shell/ResponsiveCamera.h"

using namespace host;

namespace {
// Lives as long as the host: a new run starts clean.
struct WinterManagerState {
    host::Ref<WinterManager> instance_;
    bool told = false; // the missing template is logged once a run
};
} // namespace

host::Ref<WinterManager>& WinterManager::instance_() {
    return host::Host::Current().State<WinterManagerState>().instance_;
}

// Returns null when the template is absent or not set to winter, so callers must check the result.
// The live manager is looked up first, so the template matters only while there is none.
WinterManager* WinterManager::Instance() {
    if (instance_()) return instance_().get();
    auto& assets = host::assets();
    if (!assets.HasTemplate("WinterManager")) {
        // The build lacks its season switch: play summer rather than fail.
        bool& told = Host::Current().State<WinterManagerState>().told;
        if (!told) Log::Warning("WinterManager: no template \"WinterManager\", no winter");
        told = true;
        return nullptr;
    }
    SceneObject* t = assets.LoadTemplate("WinterManager");
    WinterManager* authored = t ? t->GetComponent<WinterManager>() : nullptr;
    if (!authored || !authored->isWinter) return nullptr;
    SceneObject& copy = Instantiate(*t);
    if (instance_()) return instance_().get(); // the copy's creation step registered it
    WinterManager* made = copy.GetComponent<WinterManager>();
    if (!made) made = &SceneObject::Create("WinterManager").AddComponent<WinterManager>();
    if (!instance_()) instance_() = made;
    return made;
}

// A second manager destroys its own object and returns before Init, so it neither subscribes to
// events nor builds a pool.
void WinterManager::OnCreate() {
    if (instance_() && instance_().get() != this) {
        Destroy(object());
        return;
    }
    instance_() = this;
    object().KeepAcrossScenes();
    Init();
    moveWithCamera = true;
}

void WinterManager::Init() {
    // The 0.1 wait means the main camera is looked up after the scene switch, not in the middle of
    // it.
    Host::Current().scenes().activeChanged.Add(*this, [this](int, int) {
        Animation::AnimationController().WaitFor(
            *this, [this] { OnSceneChanged(); }, 0.1f);
    });
    camera = Camera::main();
    cameraTransform = camera ? &camera->transform() : nullptr;
    // The container must outlive scenes as the manager does, because the particles in the list are
    // parented to it.
    if (!snowParent) {
        SceneObject& container = SceneObject::Create("SnowContainer");
        container.KeepAcrossScenes();
        snowParent = &container.transform();
    }
    if (!pool_) {
        // Circle template i is stored under PoolKey(i) and the flake under PoolKey(n). With three
        // circles the flake is "SnowPrefab_3". An empty circle reference is skipped but keeps its
        // number, and SpawnSnow depends on this same numbering.
        pool_ = std::make_shared<SnowPool>(std::vector<std::pair<std::string, Ref<SpriteRenderer>>>{}, this,
                                           snowParent.get());
        try {
            int n = int(circleSnowPrefab.size());
            for (int i = 0; i < n; ++i)
                if (circleSnowPrefab[i]) pool_->AddPrefab(PoolKey(i), *circleSnowPrefab[i]);
            if (snowFlake) pool_->AddPrefab(PoolKey(n), *snowFlake);
        } catch (const PoolError& e) {
            Log::Error(e.what());
        }
        pool_->InitPrefabs();
    }
    AttachCamera();
}

// The sprite range 0 to 1 excludes its upper end, so these first flakes can only take sprite 0.
void WinterManager::OnStart() {
    SetWinterMode(camera.get(), 30, true, 0, 1);
}

// Does nothing while a particle list exists; ResetAll has to drop the list before new settings can
// take hold. A negative max stands for the whole sprite list, and a negative min is raised to 0.
void WinterManager::SetWinterMode(Camera* cam, int sortingOrder, bool flakes, int min, int max) {
    if (!isWinter || circlesSnows) return;
    camera = cam;
    cameraFollowing = cam ? cam->GetComponent<CameraFollowController>() : nullptr;
    spawnSnowFlakes = flakes;
    circleSnowSortingOrder = sortingOrder + 10;
    AttachCamera();
    circlesSnows.emplace();
    minIndex = std::max(min, 0);
    maxIndex = max < 0 ? int(snowFlakesSprites.size()) : max;
    snowing = true;
    // Zero marks a spawn as due, so the next SnowUpdate spawns at once.
    time = 0;
}

void WinterManager::AttachCamera() {
    Animation::AnimationController().WaitFor(
        *this, [this] { AttachCameraNow(); }, 0.1f);
}

void WinterManager::AttachCameraNow() {
    Measure();
    camera = Camera::main();
    if (!camera) {
        cameraTransform = nullptr;
        cameraFollowing = nullptr;
        return;
    }
    // Dead references are dropped before the search. The check matters because MoveParticle lowers
    // a particle on each call: a follower hooked twice would make the snow fall twice as fast.
    auto hooked = [](auto& list, auto* c) {
        std::erase_if(list, [](auto& r) { return !r; });
        return std::any_of(list.begin(), list.end(), [c](auto& r) { return r.get() == c; });
    };
    if (auto* aspect = camera->GetComponent<ResponsiveCamera::CameraAspect>();
        aspect && !hooked(hookedAspects_, aspect)) {
        aspect->OnCameraScaleUpdate.Add(*this, [this] { Measure(); });
        hookedAspects_.emplace_back(aspect);
    }
    cameraTransform = &camera->transform();
    if (auto* follow = camera->GetComponent<CameraFollowController>()) {
        cameraFollowing = follow;
        if (!hooked(hookedFollowers_, follow)) {
            follow->cameraPositionUpdate.Add(*this, [this] { SnowUpdate(); });
            hookedFollowers_.emplace_back(follow);
        }
    } else {
        cameraFollowing = nullptr;
    }
}

// The corners hold only for the camera position saved in delta. Adding CameraDelta(zero) brings
// them up to date: measured at x = 2 with the camera now at x = 5, the edges shift by 3.
void WinterManager::Measure() {
    if (!camera) return;
    Vector3 ur = camera->ViewportToWorldPoint({1, 1, 1});
    Vector3 ll = camera->ViewportToWorldPoint({0, 0, 0});
    upperRight = ur;
    bottomLeft = ll;
    upperLeft = {ll.x, ur.y, 0};
    bottomRight = {ur.x, ll.y, 0};
    delta = camera->transform().position();
    currentCameraSize = camera->orthographicSize;
}

void WinterManager::OnSceneChanged() {
    // The old top edge and size must be saved here, since Measure overwrites both.
    Vector3 oldUpperLeft = upperLeft;
    float oldSize = currentCameraSize;
    Camera* main = Camera::main();
    if (main) camera = main;
    Measure();
    // A scene without a camera, or one of size 0, has nothing to scale against.
    if (oldSize != 0 && main && main->orthographicSize > 0 && scaler > 0) {
        float s = scaler / main->orthographicSize;
        currentScale = s;
        if (circlesSnows) {
            Log::Info("scale : " + std::to_string(s));
            for (auto& p : *circlesSnows) {
                p.finalScale = p.finalScale / s;
                p.speed /= s;
                p.startPosition = {p.startPosition.x / s, upperLeft.y, 0};
                if (!p.transform) continue;
                p.transform->SetLocalScale(p.transform->localScale() / s);
                Vector3 at = p.transform->position();
                // Height shifts by as much as the measured top edge did, which keeps the
                // particle's distance from that edge.
                p.transform->SetPosition({at.x / s, at.y + (upperLeft.y - oldUpperLeft.y), 0});
            }
        }
    }
    // Has an effect only if the snow was reset earlier; running snow keeps its settings.
    SetWinterMode(main, circleSnowSortingOrder, false, -1, -1);
    AttachCameraNow();
}

// An enabled follow controller already triggers SnowUpdate through its event. Stepping here as
// well would move the snow twice.
void WinterManager::OnFrame() {
    bool followed = cameraFollowing && cameraFollowing->isActiveAndEnabled();
    if (moveWithCamera && !followed) SnowUpdate();
}

void WinterManager::SnowUpdate() {
    if (!circlesSnows || pause || !snowing) return;
    // Time doubles as a flag: 0 means spawn now, otherwise it holds the last spawn time. With an
    // interval of 0.01 and 60 calls a second, one call spawns, the next finds the interval passed
    // and clears the flag, and the third spawns again.
    if (time == 0) {
        SpawnSnow(2);
        time = Time::time();
    }
    auto& list = *circlesSnows;
    for (int i = count; i < std::min(int(list.size()), count + 10);) {
        ParticleInfo& p = list[i];
        if (!p.isActive) {
            ++i;
            continue;
        }
        if (!p.transform) {
            ++i;
            if (count >= int(list.size())) count = 0;
            continue;
        }
        if (MoveParticle(p)) {
            p.isActive = false;
            if (pool_) pool_->Destroy(p.renderer, 0.2f);
            list.erase(list.begin() + i);
        }
        ++i;
        if (++count >= int(list.size())) count = 0;
    }
    if (Time::time() - time >= timeInterval) time = 0;
}

// Sideways position is recomputed from the start position plus a sine sway, while height is
// lowered step by step. The drop per call lies between 0.5 and 2.5 times the speed, so a particle
// with positive speed never rises.
bool WinterManager::MoveParticle(ParticleInfo& p) {
    float t = Time::time();
    float s = std::sin(t + p.offset);
    Transform& tr = *p.transform;
    Vector3 at = tr.position();
    float dx = CameraDelta(p.currentCameraPosition).x;
    float x = p.startPosition.x + s * p.swing + dx * p.moveWithCameraFactor;
    float y = at.y - (1.5f * p.speed - s * p.speed);
    tr.SetPosition({x, y, 0});
    tr.SetRotation(Quaternion::Euler(0, 0, std::sin(t) * float(p.rotateSize)));
    float floor = bottomLeft.y + CameraDelta(Vector3::zero()).y;
    float h = 0;
    if (p.renderer) {
        Color c = Color::white();
        // Fades the particle out over the last 3 units above the bottom edge: 1.5 units up gives
        // an alpha of 0.5.
        c.a = Mathf::Clamp01((y - (bottomRight.y + CameraDelta(Vector3::zero()).y)) / 3);
        p.renderer->color = c;
        h = p.renderer->bounds().size.y;
    }
    // Flakes are recognised by object name, which SpawnSnow keeps free of the "(Clone)" suffix.
    // One is finished when its upper edge is below the view, and the counter drops so that another
    // may spawn.
    if (tr.object().name == "SnowFlake") {
        if (y + h / 2 < floor) {
            --snowFlakesCount;
            return true;
        }
        return false;
    }
    return y - h < floor;
}

void WinterManager::SpawnSnow(int amount) {
    if (!pool_ || !circlesSnows) return;
    int n = int(circleSnowPrefab.size());
    for (int a = 0; a < amount; ++a) {
        bool flakes = spawnSnowFlakes && snowFlakesCount < 4;
        // The upper bound is exclusive, so index n, the flake, can come up only while flakes are
        // allowed and fewer than four are counted. With three circle templates that is one chance
        // in four.
        int k = Random::Range(0, flakes ? n + 1 : n);
        if (k == n && !flakes) continue; // no circle templates at all
        Vector3 cd = CameraDelta(Vector3::zero());
        float u = Random::Value();
        Vector3 at{Mathf::LerpUnclamped(upperLeft.x, upperRight.x, u) + cd.x, upperLeft.y + cd.y, 0};
        SpriteRenderer* sr = pool_->Create(PoolKey(k), at, Quaternion::Identity(), nullptr);
        if (!sr) continue;
        std::string& name = sr->object().name;
        if (auto cut = name.find("(Clone)"); cut != std::string::npos) name.erase(cut, 7);
        bool flake = k == n;
        if (flake) {
            int lo = std::max(minIndex, 0);
            int hi = std::min(maxIndex, int(snowFlakesSprites.size()));
            if (lo < hi) sr->sprite = snowFlakesSprites[Random::Range(lo, hi)];
            ++snowFlakesCount;
        }
        sr->SetEnabled(true); // may have been hidden by a pause before it went back
        sr->sortingOrder = circleSnowSortingOrder;
        Transform& tr = sr->transform();
        // Lifts the sprite by two of its current heights so that it enters from above the view.
        tr.SetPosition(tr.position() + Vector3{0, 2 * sr->bounds().size.y, 0});
        float scale = Random::Range(1.0f, 3.0f) / (currentScale != 0 ? currentScale : 1);
        tr.SetLocalScale({scale, scale, scale});
        if (snowParent && tr.parent() != snowParent.get()) tr.SetParent(snowParent.get(), true);
        // Measured after scaling, so bigger particles fall faster. At height 2 and mid-range
        // random values, a circle gets speed 0.5 and a flake 0.18 at scale 1.
        float h = sr->bounds().size.y;
        ParticleInfo p;
        p.finalScale = tr.localScale();
        p.startPosition = tr.position();
        // A random phase between minus and plus pi keeps the particles from swaying in step.
        p.offset = Random::Range(-1.0f, 1.0f) * Mathf::PI;
        if (flake) {
            p.swing = 3;
            p.speed = Random::Range(0.4f, 0.5f) * 0.5f * h * h / 5 / (currentScale != 0 ? currentScale : 1);
            p.rotateSize = 60;
            p.moveWithCameraFactor = 1;
        } else {
            p.swing = 1;
            p.speed = Random::Range(0.4f, 0.6f) * 0.5f * h;
            p.rotateSize = 45;
            p.moveWithCameraFactor = 1;
            // The start position already contains this camera offset. Storing it makes
            // MoveParticle add only the camera movement since the spawn.
            p.currentCameraPosition = cd;
        }
        p.transform = &tr;
        p.renderer = sr;
        p.isActive = true;
        circlesSnows->push_back(p);
        sr->object().SetActive(true);
    }
}

Vector3 WinterManager::CameraDelta(const Vector3& reference) const {
    if (!moveWithCamera) return Vector3::zero();
    if (!cameraTransform) return delta;
    return cameraTransform->position() - (reference + delta);
}

// Hides the sprites but keeps the list, so the snow resumes from the same heights. Before the pool
// exists only the flag is set.
void WinterManager::Pause(bool active) {
    pause = active;
    if (!pool_) return;
    for (auto& sr : pool_->GetAllActive())
        if (sr) sr->SetEnabled(!active);
}

void WinterManager::ResetAll() {
    if (!isWinter) return;
    if (pool_)
        for (auto& sr : pool_->GetAllActive())
            pool_->Destroy(sr, 0);
    // Dropping the list, not just emptying it, is what lets SetWinterMode start the snow again.
    circlesSnows.reset();
    count = 0;
    time = 0;
    snowFlakesCount = 0;
    snowing = false;
}

// Camera components may outlive the manager, and their handlers capture this object, so they are
// removed here.
void WinterManager::OnDestroy() {
    for (auto& f : hookedFollowers_)
        if (f) f->cameraPositionUpdate.RemoveOwner(*this);
    for (auto& a : hookedAspects_)
        if (a) a->OnCameraScaleUpdate.RemoveOwner(*this);
}
