#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/render/Sprite.h"

// Registers its object with the run-wide registry of saved objects.
class SavedItem : public host::Component {
public:
    void OnCreate() override;
};

// The test scene reloads itself 3 s of real time after it starts.
class TestSceneRepeatLoad : public host::Component {
public:
    static constexpr int TestScene = 13;
    void OnStart() override;
};

class GameAction {
public:
    bool isActive = false;
    host::Event<> OnClicked;
};

// The test scene's fox: walks right while the primary button is held.
class FoxController : public host::Component {
public:
    GameAction* gameAction = nullptr;
    bool GetGameAction(GameAction* action) {
        (void)action;
        return false;
    }
    void OnFrame() override;
};

// Authoring placeholders without behaviour.
class SceneInit : public host::Component {
public:
    void InitScene() {} // finds no init methods, so it calls none
};
class CurvePath : public host::Component {};
class MenuData : public host::Component {};
class ScrollNewMenu : public host::Component {
public:
    std::vector<host::Sprite> sceneSprites; // authored, not read
};
