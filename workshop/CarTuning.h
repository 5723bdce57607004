#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "driving/camera/CameraFollowController.h"
#include "driving/road/IndefeniteController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/ui/RectTransform.h"

class CarBaseController;
class CarDesign;
class CarDrivingSwitcher;
class DurtController;
class MainTab;
class SceneButton;
class SimpleDrug;
class Stickers;
class TuningTab;
struct CarObject;

// The scene's tuning garage: parks a car on its stage, takes over the camera and the back
// button, and shows a main menu of three tabs (body colour, tyres, stickers). Nothing is
// stored; the car keeps its new look for the rest of the scene.
class CarTuning : public host::Component {
public:
    CarTuning();
    // A copy (the template's clone) takes the authored parts only; Init builds its menus.
    CarTuning(const CarTuning& other);
    CarTuning& operator=(const CarTuning&) = delete;
    ~CarTuning() override;

    host::Ref<host::SpriteRenderer> lights;
    host::Ref<host::SpriteRenderer> leftSide;
    host::Ref<host::SpriteRenderer> rightSide;
    host::Ref<SceneButton> buttonPrefab;
    std::vector<host::Sprite> menuItems; // colour, tyres, stickers
    std::vector<host::Sprite> colorItems;
    std::vector<host::Sprite> wheelItems;
    std::vector<host::Sprite> stikerItems;
    host::Ref<host::Transform> buttonsParent;
    host::Ref<host::Transform> selectedMenu; // nothing reads it
    std::shared_ptr<const CarObject> carObject;
    host::Ref<CameraFollowController> cameraFollow;
    std::shared_ptr<CarDesign> carDesing;
    std::shared_ptr<CarDesign> defaultDesing;
    host::Ref<host::Transform> carElementPoint;
    host::Ref<host::Transform> carPoint;
    bool carHide = false;
    host::Ref<host::RectTransform> backButton;
    host::Ref<host::Transform> stikerPrefab; // nothing reads it
    std::vector<std::unique_ptr<TuningTab>> tabs;
    std::vector<std::unique_ptr<SimpleDrug>> stikerDrug;
    host::Ref<IndefeniteController> indefeniteController; // nothing reads it
    host::Ref<host::Transform> colorChangeMaskPrefab;
    std::function<void()> Action; // run at every hand-back
    host::Ref<host::Transform> floor;
    std::unique_ptr<CarDrivingSwitcher> drivingSwitcher;
    std::unique_ptr<MainTab> mainTab;
    Stickers* stickers = nullptr; // the third of `tabs`
    host::Ref<host::Transform> lockPrefab;

    bool inProcess() const { return inProcess_; }
    // Init built the menus from the tuning data and the template's parts are there.
    bool ready() const;

    // Builds the menus once from `carObject`; a second call does nothing.
    void Init();
    void CarSet(CarBaseController& car, float height, float zoom, float scale, host::SpriteMask* elementsMask,
                DurtController* durtController);
    void Back();
    void BackToCar();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void SetAnimals();
    void ShowBackButton(bool show);

    bool inProcess_ = false;
    bool leaving_ = false; // this visit's car was handed back; cleared by the next CarSet
};

// The car's tuning entry, called by its control panel. A refused visit leaves the car as it
// was: driving, shown and not busy.
class CarTuningRuntime : public host::Component {
public:
    float height = 0;                         // the car's height above the garage floor
    float zoom = 1;                           // nothing uses it
    float scale = 1;                          // the car's uniform scale in the garage
    host::Ref<CarTuning> carTuning;           // nothing reads it
    host::Ref<host::SpriteMask> elementsMask; // nothing reads it

    // True when the car went to the garage.
    bool SetCar(CarBaseController& car);
};

class CarTuningTest : public host::Component {};
