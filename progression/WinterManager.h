#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "kit/particles/ParticleInfo.h"
#include "kit/pools/GenericObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "shell/ResponsiveCamera.h"

// The winter season: exists only when the template "WinterManager" has `isWinter` set. One
// live manager keeps itself across scenes and lets pooled snow fall over the camera's view.
class WinterManager : public host::Component {
public:
    using SnowPool = GenericObjectPool<host::SpriteRenderer>;

    // --- authored on the template -------------------------------------------------------
    bool isWinter = false;
    std::vector<host::Ref<host::SpriteRenderer>> circleSnowPrefab;
    host::Ref<host::SpriteRenderer> snowFlake; // its object is named "SnowFlake"
    std::vector<host::Sprite> snowFlakesSprites;
    float timeInterval = 0.01f;
    bool pause = false;
    float scaler = 5;

    // --- state --------------------------------------------------------------------------
    host::Vector3 upperLeft, upperRight, bottomLeft, bottomRight;
    host::Vector3 delta;
    float currentCameraSize = 0;
    host::Ref<host::Camera> camera;
    host::Ref<host::Transform> cameraTransform;
    int circleSnowSortingOrder = 0;
    std::optional<std::vector<ParticleInfo>> circlesSnows; // none until the snow starts
    host::Ref<host::Transform> snowParent;
    int count = 0;
    float time = 0;
    int snowFlakesCount = 0;
    bool spawnSnowFlakes = false;
    bool snowing = false;
    int minIndex = 0, maxIndex = 0;
    host::Ref<CameraFollowController> cameraFollowing;
    bool moveWithCamera = true; // the snow follows the camera
    float currentScale = 1;

    // The live winter manager; made from the template on first need in the winter season,
    // none outside it (the next request looks at the template again).
    static WinterManager* Instance();

    SnowPool* snowsObjectPool() const { return pool_.get(); }

    void Pause(bool active);
    void SetWinterMode(host::Camera* camera, int sortingOrder, bool flakes, int min, int max);
    void ResetAll();
    bool IsWinter() const { return isWinter; }
    void IsWinter(bool on) { isWinter = on; }

    static std::string PoolKey(int index) { return "SnowPrefab_" + std::to_string(index); }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Init();
    void AttachCamera();
    void AttachCameraNow();
    void Measure();
    void OnSceneChanged();
    void SnowUpdate();
    bool MoveParticle(ParticleInfo& p); // true once it has left the view
    void SpawnSnow(int amount);
    host::Vector3 CameraDelta(const host::Vector3& reference) const;

    static host::Ref<WinterManager>& instance_();

    std::shared_ptr<SnowPool> pool_; // made by the live copy; the template has none
    // Camera components already carrying our handlers, so a kept camera is not hooked twice.
    std::vector<host::Ref<ResponsiveCamera::CameraAspect>> hookedAspects_;
    std::vector<host::Ref<CameraFollowController>> hookedFollowers_;
};
