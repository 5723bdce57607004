#pragma once
#include <array>
#include <memory>
#include <vector>

#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/police/CarController.h"
#include "platform/render/Sprite.h"

class SceneController;
struct CarObject;

namespace Police {

// The police game's panel: two cars under one parent, one of them active; the catch
// button, the siren light and the speed-up act on the active car.
class PoliceGameManager : public ControllsBase<Police::CarController>, public virtual IControllProvider {
public:
    static bool& gatedCharecter(); // the catch-and-swap lock

    host::Ref<host::Transform> UIButtons; // authored; child 3 shows the catch picture
    std::vector<host::Sprite> sprites;    // authored catch pictures: 0 free, 1 on the way to prison
    std::array<host::Ref<Police::CarController>, 2> cars;
    std::vector<std::shared_ptr<const CarObject>> carObjects; // the tuning data of each car
    float speed = 0;
    bool doneWithRunning = false;
    bool changing = false;
    bool oneTime = true;
    host::Ref<SceneController> sceneController;

    void OnCreate() override;
    void OnFrame() override;

    // The scene set-up's car: builds `cars` from its parent's children and makes the second
    // one active 0.1 s later.
    void SetCar(host::Transform* car) override;
    using ControllsBase<Police::CarController>::SetCar;
    void SetCar(Police::CarController* car);
    Police::CarController* GetCar();

    // --- bound to the scene's buttons -------------------------------------------------
    void TurnMotor(bool motor);
    void AddCharecter();
    void AddCharecter(bool skip);
    void CarecterRunning();
    void WashCar();
    // The swap button: the other car drives in and takes over.
    void ChangeCar();
    host::Routine IESwitchCars(std::array<host::Ref<Police::CarController>, 2> cars);
    // The main camera's world point of a screen point.
    host::Vector3 GetPoint(host::Vector3 screenPoint) const;

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override;
    void Siren() override { throw NotImplementedOperation("Police Siren"); }
    void Dance() override { throw NotImplementedOperation("Police Dance"); }
    void Tuning() override;
    void Wash() override { throw NotImplementedOperation("Police Wash"); }

private:
    host::Routine Chase(host::Ref<Police::CarController> car);
    // The garage's completion: the tuned car shows when it is the active one.
    void TuningDone(Police::CarController* tuned);
    bool AnyBusy() const;
    // Where the incoming car enters: left of the view, on the road.
    host::Vector3 EntryPoint(float oldY) const;
};

} // namespace Police
