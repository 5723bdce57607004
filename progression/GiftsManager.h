#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace ResponsiveCamera {
class CameraAspect;
}

// The gifts: the catalogue ("Gifts/names"), the received list kept under "Gift_Json_String",
// the choice and preload of the next gift, and the show itself (one at a time).
class GiftsManager : public host::Component {
public:
    using Action = std::function<void()>;

    // --- class-level state, shared by every gift scene and caller -------------------------
    static std::vector<std::string>& names();            // the catalogue, in asset order
    static std::vector<std::string>& currentUsedNames(); // the candidates of the next pick
    static std::vector<std::string>& unlockedGifts();    // received, in the order shown
    static Action& _OnDone();                            // the end of the show under way
    // One show at a time. A show whose gift object is gone no longer blocks.
    static bool& inProcess();
    static host::Ref<host::SceneObject>& savedGift();      // preloaded gift template
    static host::Ref<host::SceneObject>& savedGiftScene(); // preloaded "Gift" template
    static std::string& currentGiftName();                 // name of the preloaded gift

    static std::string jsonString();
    static void jsonString(const std::string& text);
    static void LoadPrefabNames();
    static bool IsLoaded() { return !names().empty(); }
    static void LoadCurrentUsedNames();
    static bool HasAvailableGift();
    static void SpawnGiftAsync();
    static void SaveUsedData();
    static void ResetProcess();
    // Chooses the gift of a show (a given name, else the pending preload or a random
    // candidate), appends it to the received list and drops the preloaded template.
    // `figure` gets the gift's template when one could be had. Empty when there is no gift.
    static std::string ChooseGift(const std::string& name, host::SceneObject** figure = nullptr);

    // --- the show ------------------------------------------------------------------------
    host::Ref<host::Transform> giftSpawnPlace;

    // Full-screen show; the gift object, or none while another show runs (then nothing happens).
    static host::SceneObject* ShowGift(const std::string& name, Action before, Action OnDone);
    // Show on the road at `position`, always the preloaded or a random gift; the presenter,
    // or none while another show runs.
    static GiftsManager* ShowGiftInGame(ResponsiveCamera::CameraAspect* cameraAspect, host::Vector3 position,
                                        const std::string& giftName, const std::string& sortingLayerName,
                                        Action before, Action OnDone);

    host::Transform* GiftSpawnPlace() const { return giftSpawnPlace.get(); }
    // The end of the show: runs the completion once.
    void closeGiftScreen();

    void OnFrame() override;

private:
    static bool Busy();
    static GiftsManager& Present(host::Vector3 position, const std::string& sortingLayer, bool ownCamera,
                                 const std::string& name);

    static host::Ref<host::SceneObject>& showing_();
    Action onClose_;
    float shownFor_ = 0;
};
