#include "workshop/CarTuning.h"

#include "driving/car/CarBaseController.h"
#include "driving/parking/CarDrivingSwitcher.h"
#include "kit/drag/SimpleDrug.h"
#include "platform/core/Log.h"
#include "shell/SceneButton.h"
#include "workshop/tuning/CarDesign.h"
#include "workshop/tuning/CarObject.h"
#include "workshop/tuning/ColorChange.h"
#include "workshop/tuning/MainTab.h"
#include "workshop/tuning/Stickers.h"
#include "workshop/tuning/WheelChange.h"

CarTuning::CarTuning() = default;

CarTuning::CarTuning(const CarTuning& o)
    : host::Component(o), lights(o.lights), leftSide(o.leftSide), rightSide(o.rightSide),
      buttonPrefab(o.buttonPrefab), menuItems(o.menuItems), buttonsParent(o.buttonsParent),
      selectedMenu(o.selectedMenu), carObject(o.carObject), cameraFollow(o.cameraFollow),
      carElementPoint(o.carElementPoint), carPoint(o.carPoint), carHide(o.carHide), backButton(o.backButton),
      stikerPrefab(o.stikerPrefab), indefeniteController(o.indefeniteController),
      colorChangeMaskPrefab(o.colorChangeMaskPrefab), Action(o.Action), floor(o.floor),
      lockPrefab(o.lockPrefab) {}

CarTuning::~CarTuning() = default;

bool CarTuning::ready() const {
    return false;
}

void CarTuning::Init() {}

void CarTuning::CarSet(CarBaseController&, float, float, float, host::SpriteMask*, DurtController*) {}

void CarTuning::Back() {}

void CarTuning::BackToCar() {}

void CarTuning::OnFrame() {}

void CarTuning::OnDestroy() {}

bool CarTuningRuntime::SetCar(CarBaseController& car) {
    if (car.JumpBehaviour() && car.JumpBehaviour()->injumpAniamtion) {
        host::Log::Info("CarTuningRuntime: the car is jumping; no tuning now");
        return false;
    }
    CarTuning* garage = car.tuning.get();
    if (!garage || !garage->ready()) {
        host::Log::Info("CarTuningRuntime: no tuning garage in this scene; the car drives on");
        return false;
    }
    return false; // the garage's entry comes with the garage
}
