#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/SpriteAnimator.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "shell/IGameMenuController.h"
#include "shell/SceneChangeController.h"

// One airport world as the airport page shows it. Authored.
struct AirportWorldIteams {
    host::Sprite worldSprite;                           // the globe picture
    int sceneIndex = 0;                                 // the airport game's scene
    std::string gameName;                               // reported to analytics
    host::Ref<host::Transform> name;                    // the world's name label
    host::Ref<host::SpriteAnimator> playButtonAnimator; // idle animation of the play button
    host::Ref<host::Transform> playButton;
    std::vector<host::Ref<host::SceneObject>> iteamToActivation; // scenery of this world only
    host::Color skyColor;
};

// The main menu's second page: one airport world at a time as a big slowly turning globe
// with its name and a play button. A swipe or a side tap crossfades to the next world; a tap
// on the play button opens the world's airport game behind the screenshot cover.
class AirportPage : public host::Component, public IGameMenuController {
public:
    std::vector<AirportWorldIteams> worldIteams;
    int currentMenuIndex = 0;
    host::Ref<host::SpriteRenderer> worldRenderer;
    host::Ref<host::SpriteRenderer> fakeWorldRenderer; // fades the previous world out
    host::Ref<host::Camera> camera;
    host::Ref<host::Transform> gameNamePoint; // where the name label rests
    host::Ref<host::SpriteRenderer> arrow;    // swipe hint
    host::Vector3 oldPosition;
    bool inAnimation = false;
    float clickTime = 0;
    std::optional<host::Vector3> topPosition;
    bool isActive = false;
    float menuTime = 0;
    bool showedArrow = false;
    std::shared_ptr<SceneChangeController> scene;

    // IGameMenuController
    bool GetIsActive() const override { return isActive; }
    void SetIsActive(bool value) override { isActive = value; }
    void Activate() override;

    void SetMenuIndex(int index);
    void Click();

    void OnFrame() override;

private:
    host::Routine IEMenuSwitch(int cur, int next, bool animated);
    void BeginSwitch(int cur, int next);
    void EndSwitch(int cur, int next);
    void SetMenuState(int cur, int next, float t);
    host::Routine IEShowArrow();
    host::Routine IEOpenGame();
    host::Vector3 TopPosition();
    host::Vector3 PointerWorld() const;
    void Release();
    int Wrapped(int index) const;
    bool Valid(int index) const { return index >= 0 && index < int(worldIteams.size()); }

    host::Quaternion switchRotation_; // the globe's turn when the running switch began
};
