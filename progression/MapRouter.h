#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/SplineShape.h"
#include "progression/GameModeScene.h"

// The rule from level number to game mode, authored on a map template.
class MapRouter : public host::Component {
public:
    host::Ref<host::SplineShape> mapController;           // authored; nothing reads it
    std::vector<host::Ref<GameModeScene>> gameModeScenes; // the regular modes, played in turn
    host::Ref<GameModeScene> giftModeScene;               // authored; nothing reads it
    host::Ref<GameModeScene> finalModeScene;              // the last level's mode
    host::Ref<GameModeScene> bonusModeScene;              // every third level's mode
    int currentIndex = 0;                                 // the last regular entry handed out

    // The mode of `currentLevel`. An entry that is not authored is logged and the next
    // regular entry stands in; none only when no regular entry exists at all.
    GameModeScene* GetNextLevel(int currentLevel, int finalLevel);
    GameModeScene* GetModeByIndex(int index) const;

    void OnCreate() override;

private:
    GameModeScene* NextRegular();
};
