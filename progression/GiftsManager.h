#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace ResponsiveCamera {
class CameraAspect;
}

// The gift show as the shell and the road games call it: one gift at a time, shown over the
// screen until the child taps it away. The catalogue, the figures and their animations are
// the gifts' own business and not modelled here.
class GiftsManager : public host::Component {
public:
    using Action = std::function<void()>;

    // One show at a time. A show whose gift object is gone no longer blocks.
    static bool inProcess;

    host::Ref<host::Transform> giftSpawnPlace;

    static bool HasAvailableGift();
    static void SpawnGiftAsync();
    // Full-screen show; the gift object, or none while another show runs (then nothing happens).
    static host::SceneObject* ShowGift(const std::string& name, Action before, Action OnDone);
    // Show on the road at `position`; the presenter, or none while another show runs.
    static GiftsManager* ShowGiftInGame(ResponsiveCamera::CameraAspect* cameraAspect, host::Vector3 position,
                                        const std::string& giftName, const std::string& sortingLayerName,
                                        Action before, Action OnDone);
    static void ResetProcess();

    host::Transform* GiftSpawnPlace() const { return giftSpawnPlace.get(); }
    // The end of the show: runs the completion once.
    void closeGiftScreen();

    void OnFrame() override;

private:
    static bool Busy();
    static GiftsManager& Present(host::Vector3 position, const std::string& sortingLayer, bool ownCamera);

    static host::Ref<host::SceneObject> showing_;
    Action onClose_;
    float shownFor_ = 0;
};
