#pragma once
#include <vector>

#include "airport/Passengers.h"
#include "airport/SceneControllerScaner.h"
#include "airport/Stations.h"
#include "kit/airport/HowToPlayController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "shell/ResponsiveCamera.h"

namespace Airplane {

// Eases the main camera toward its target (plus `delta`) or toward a fixed point.
class CamraFollow : public host::Component {
public:
    float speed = 2;
    host::Ref<host::Transform> target;
    host::Vector3 delta;
    host::Vector3 position{0, 0, -10};
    host::Ref<CameraAspect> cameraAspect;

    void PositionSet(host::Vector3 p) { position = {p.x, p.y, -10}; }
    void SetDelta(host::Vector3 d) { delta = d; }
    // Where the camera is heading this frame.
    host::Vector3 Goal() const;
    // Places the camera on a station at once and keeps it there.
    void Jump(host::Vector3 p);

    void OnStart() override;
    void OnLateFrame() override;
};

class CharecterController;

// The arriving plane: follows the camera while it lands, then hands over to the conductor.
class AirPlane : public host::Component {
public:
    host::Ref<CamraFollow> camraFollow;
    host::Ref<CharecterController> charecterController;

    void OnStart() override;
    // Raised by the end of the arrival animation.
    void AnimationDone();
};

// Runs one passenger's way through the airport and wakes the stations in turn.
class CharecterController : public host::Component {
public:
    // --- authored -----------------------------------------------------------------------
    host::Ref<host::Transform> scaner;
    host::Ref<SceneControllerScaner> sceneControllerScaner;
    host::Ref<SceneControllerAirplane> sceneControllerAirplane;
    std::vector<host::Ref<host::Transform>> scenesPositions;
    host::Ref<host::Transform> camera;
    std::vector<host::Ref<AirportCharecter>> charecters;
    std::vector<host::Ref<AirportCharecter>> policeMans;
    std::vector<host::Ref<host::Transform>> points;
    host::Ref<CamraFollow> camraFollow;
    host::Ref<HowToPlayController> howToPlayController;
    host::Ref<SceneControllerAnimalScan> sceneControllerAnimalScan;
    std::vector<host::Ref<host::Transform>> charsPosition;

    // --- public state -------------------------------------------------------------------
    int scene = 0;
    float dist = 0;

    // --- run-time -----------------------------------------------------------------------
    int currentPoliceIndex = 1;
    host::Ref<AirportCharecter> police;
    host::Ref<AirportCharecter> currentCharecter;

    void InitStartGame();
    void StartGame();
    void BagageNext();
    void PoliceToScaner();
    void SetCurrentCharecter() {}

    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Choose(int k);
    void AtCheckIn();
    void OnBagPressed();
    void AtBag();
    void XRayDone();
    void ScanDone();
    host::Routine IEHowToPlay(host::Ref<host::Transform> target);
    host::Routine IEPoliceToScaner();
    host::Routine IESanning(host::Ref<host::Transform> bag);
    host::Vector3 Point(int i) const;
    host::Vector3 Station(int i) const;

    bool bagArmed_ = false;
    bool loggedCamera_ = false;
};

} // namespace Airplane
