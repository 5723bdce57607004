#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/particles/ParticleInfo.h"
#include "platform/audio/Audio.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

namespace ResponsiveCamera {
class CameraAspect;
}
class AnimationEventBehaviour;

// The gifts: the catalogue ("Gifts/names"), the received list kept under "Gift_Json_String",
// the choice and preload of the next gift, and the show itself (one at a time). An instance
// sits on the gift scene "Gift" and presents one figure with its confetti.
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
    // A show is on the screen now (one cut short with its scene does not count).
    static bool Showing() { return Busy(); }
    // Chooses the gift of a show (a given name, else the pending preload or a random
    // candidate), appends it to the received list and drops the preloaded template.
    // `figure` gets the gift's template when one could be had. Empty when there is no gift.
    static std::string ChooseGift(const std::string& name, host::SceneObject** figure = nullptr);

    // --- the gift scene (authored) -------------------------------------------------------
    std::vector<host::Sprite> particleSprites; // the confetti pictures
    host::Ref<host::Transform> giftSpawnPlace;
    host::Ref<host::Transform> particlesParent;
    float scale = 1;                               // of every confetti piece
    host::Ref<host::SceneObject> backgroundPrefab; // hung on the figure's "BGbone"
    host::Ref<host::Transform> lights;
    host::Ref<host::Camera> _camera;
    host::Ref<host::AudioSource> audioSource;
    host::Ref<host::Transform> shadow;

    // --- the confetti of this show -------------------------------------------------------
    std::vector<ParticleInfo> particles;
    host::Vector3 upperLeft, upperRight, bottomLeft;
    int count = 0, _index = 0;
    bool canMove = false;
    std::string _sortingLayer;

    // Full-screen show; the gift scene copy, or none while another show runs (then nothing
    // happens). The caller's completion removes the copy.
    static host::SceneObject* ShowGift(const std::string& name, Action before, Action OnDone);
    // Show on the road at `position`, always the preloaded or a random gift, without the
    // scene's camera and backdrop; the presenter, or none while another show runs.
    static GiftsManager* ShowGiftInGame(ResponsiveCamera::CameraAspect* cameraAspect, host::Vector3 position,
                                        const std::string& giftName, const std::string& sortingLayerName,
                                        Action before, Action OnDone);

    // Places the chosen figure at the spawn place and starts its timing; none without a gift.
    AnimationEventBehaviour* SpawnGift(const std::string& name);
    // The same in a sorting layer, over a dimmed backdrop.
    AnimationEventBehaviour* SpawnGift(const std::string& name, const std::string& sortingLayer);
    // A black veil over the whole view that fades in to 62 %.
    host::SpriteRenderer& CreateBlurBackground();
    void HideCamera();
    void SetSortingLayer(const std::string& layer);
    host::Transform* GiftSpawnPlace() const { return giftSpawnPlace.get(); }
    // The end of the show: runs the completion once.
    void closeGiftScreen();
    host::Routine IEFade(float time, Action OnDone);
    void TurnOffLights();
    void PositioningLights();
    void GetRandomGiftName(bool) {}

    void OnFrame() override;

private:
    static bool Busy();
    // The gift scene to copy: the preloaded one, else the asset "Gift", else a bare one.
    static host::SceneObject& CopyGiftScene();
    static GiftsManager* ManagerOf(host::SceneObject& scene);
    void StartConfetti();
    void MoveParticle(ParticleInfo& piece);
    host::Routine FadeIn(host::Ref<host::SpriteRenderer> veil);
    host::Routine CloseNextFrame();

    static host::Ref<host::SceneObject>& showing_();
};
