#pragma once
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "driving/controls/ControllsBase.h"
#include "driving/controls/IControllProvider.h"
#include "missions/ambulance/NotImplementedOperation.h"
#include "missions/monster/MonsterTruck.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "workshop/Washing.h"

// The monster truck game's panel: two trucks, one driven; nitro push with its refill, colour,
// truck change, mountain road and wash.
class MinsterCarChange : public ControllsBase<MonsterTruck>, public virtual IControllProvider {
public:
    std::vector<host::Ref<MonsterTruck>> monsterTrucks;
    host::Ref<CameraFollowController> cameraFollow; // authored
    host::Ref<WashingController> washingController; // taken at the start step
    host::Ref<host::Image> button;                  // the nitro refill
    host::Ref<host::Button> nitrobutton;
    host::Ref<host::RectTransform> nitroShadow, starPanel;
    float t = 0;
    std::vector<host::Sprite> buttons; // authored, 2
    host::Ref<host::Button> carChangeButton;
    bool carCount = false;

    void ChangeCar();
    void ChangeCarColor();
    void Nitro();
    void CarNitroTurn(bool turn);
    void GetMountains();
    void WashGame(); // refuses a truck that is busy, jumping, in a garage or stopped
    void SetCarButton();

    // The trucks in reverse order, so the last one set up drives first.
    void SetCar(const std::vector<host::Ref<CarBaseController>>& cars) override;
    void SetCar(host::Transform* car) override;

    // --- IControllProvider --------------------------------------------------------------
    void Signal() override { throw NotImplementedOperation("MonsterTruck Signal"); }
    void Siren() override { throw NotImplementedOperation("MonsterTruck Siren"); }
    void Dance() override { throw NotImplementedOperation("MonsterTruck Dance"); }
    void Tuning() override { throw NotImplementedOperation("MonsterTruck Tuning"); }
    void Wash() override { throw NotImplementedOperation("MonsterTruck Wash"); }

    void OnStart() override;
    void OnFrame() override;
};
