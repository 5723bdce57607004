#pragma once
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/render/Renderer.h"
#include "workshop/wash/WashTool.h"

// The collider a tool point lands on, drawn-on-top first. The tool's own colliders and the
// untagged ones (the dirt layer's box lies over the whole body) are looked through.
host::Collider* ToolHitAt(host::Vector3 at, const host::Transform* tool);

// The window brush: wipes the dirty-glass copies over the car's windows.
class Brush : public Instrument {
public:
    Brush(host::Transform& instument, host::Component& mono, Action doneAction, host::Transform& car,
          host::Transform& cleanMask, host::Transform* paritcle, host::Transform& icon, HowToPlay* howToPlay,
          GameSoundController* gameSoundController, host::Transform* costTab,
          std::shared_ptr<BubblePool> pool);
    ~Brush() override;

    // Dirty windows left on the car in this wash.
    static int& windowsCount();

    host::Ref<host::Transform> spawnPoint;
    host::Ref<host::Transform> cleanMask;
    host::Ref<host::Transform> paritcle;
    host::Vector3 lastPosition;
    int windowsNum = 0;
    host::Ref<host::Transform> point;
    std::vector<host::AudioClip> audios; // "brushLeft", "brushRight"
    host::Ref<host::Transform> windowsTransform;
    host::Vector3 oldPosition;
    host::Vector3 dir;
    bool directionSoundSort = false;
    std::vector<host::Ref<host::Transform>> windows;
    std::vector<host::Ref<host::Transform>> Tachedwindows;
    host::Ref<host::Transform> water;

    void Start() override;
    void Hide() override;
    void Update() override;
    void HowToPlayInit() override;

    // The coverage measure. Each list entry is used once in the whole computation: a used
    // entry is left empty.
    static float FindNotInteratonSpace(std::vector<host::Bounds>& list, std::vector<host::Bounds>& ignored,
                                       host::Bounds target);
    static float InteractSpace(host::Bounds b1, host::Bounds b2);
    static float Ploshid(float x, float y);
    // The area of `renderer` not covered by the other renderers of the list.
    static float Find(const std::vector<host::Renderer*>& renderers, const host::Renderer& renderer);

private:
    host::Routine WipeStep();
    // Lowers the window's count by the new stamp; true once the window is clean.
    bool GetFullBounds(host::Transform& window, host::Renderer& stamp);
    void GetDirection();
    // At most one fade per window, so each window is counted off once.
    host::RoutineHandle StartFade(host::Transform& window);
    host::Routine FadeDurt(host::Ref<host::Transform> window);
    host::Routine ClearTouched(std::vector<host::RoutineHandle> fades);
    void ChangeWindows();
    bool Touched(const host::Transform& window) const;

    struct Fade {
        host::Ref<host::Transform> window;
        host::RoutineHandle routine;
    };
    std::vector<Fade> fades_;
    host::RoutineHandle clearing_;
    std::vector<host::RoutineHandle> wipes_;
};
