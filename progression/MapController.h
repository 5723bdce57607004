#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/road/IndefeniteController.h"
#include "kit/tweens/Timer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SplineShape.h"
#include "platform/render/Sprite.h"
#include "progression/MapRouter.h"

// One marker on the map's route; the route start has no marker.
struct Checkpoint {
    float progressPlace = 0; // 0 to 1 along the route
    host::Ref<host::Transform> checkpoint;

    Checkpoint() = default;
    Checkpoint(float progressPlace, host::Transform* checkpoint)
        : progressPlace(progressPlace), checkpoint(checkpoint) {}
};

// A shape set of the shapes sub-game: the i-th shadow is the outline of the i-th sprite.
struct GameInitSprites {
    std::vector<host::Sprite> sprites;
    std::vector<host::Sprite> shadows;

    const std::vector<host::Sprite>& GetSprites() const { return sprites; }
    const std::vector<host::Sprite>& GetShadows() const { return shadows; }
};

struct NatureIteam {
    host::Ref<host::Transform> transform;
    host::RoutineHandle coroutine; // the running shake; empty while still
    host::Ref<host::SpriteRenderer> spriteRenderer;
};

// The map's scenery: it is laid out off the route once and shakes where it is tapped.
class NatureController : public host::Component {
public:
    std::vector<NatureIteam> natureIteams; // authored; an empty list is built from the children
    Timer timer;                           // declared, never started

    void Init();
    void SetNature(host::Vector2 scale);
    void SetNaturePositioning(host::Vector3 point);
    host::RoutineHandle ShakeIteam(NatureIteam& iteam);

    void OnStart() override;
    void OnFrame() override;
};

// The checkpoint map of a road game: the route, its checkpoints and the car icon that drives
// to the next checkpoint after each level. Its enable step publishes the icons and the shape
// set the rest of the road game reads.
class MapController : public host::Component {
public:
    using Action = std::function<void()>;

    host::Ref<MapRouter> route;
    host::Ref<host::SplineShape> _mapRoad;
    host::Ref<host::Transform> car;
    host::Ref<host::Renderer> backgound;
    std::vector<Checkpoint> checkpoints;
    int checkpointsCount = 5;
    host::Ref<host::Transform> checkPointPrefab;
    float currentProgressStart = 0;
    Checkpoint currentProgresscheckpoint;
    host::Ref<NatureController> natureController;
    bool fitedToScreen = false;
    host::Sprite carIcon;
    host::Sprite missionIcon;
    std::shared_ptr<const GameInitSprites> initSprites;
    std::vector<std::shared_ptr<const GameInitSprites>> randominitSprites;

    // Published every time a map is enabled.
    static host::Sprite& Car();
    static host::Sprite& Mission();
    static std::shared_ptr<const GameInitSprites>& InitSprites();
    // True while the car icon animates; every car counts as busy meanwhile.
    static bool& inMapAnimation();

    host::SplineShape* map() const { return nullptr; } // never filled
    int ckeckpointsCount() const { return checkpointsCount; }

    void InitMap();
    void LoadProgress();
    void AnimateProgress(Action OnComplete);
    void FitToScreen(host::Camera* camera = nullptr);
    // The route point at `progress` in the spline's own space; passes every control point.
    static host::Vector2 GetPoint(const host::Spline& spline, float progress);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool animating_ = false;
    host::Vector3 RouteWorldPoint(float progress) const;
    host::Routine CarAnimation(Action OnComplete);
};

// Components without behaviour that map templates may carry.
class MapCameraControl : public host::Component {};
class Blooms : public host::Component {};
class PathMoveController : public host::Component {
public:
    host::Ref<IndefeniteController> indefeniteController;
};
