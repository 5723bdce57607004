#pragma once
#include "driving/modes/GameModeApplyer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// One entry of a map's route: holds the template of one game mode.
class GameModeScene : public host::Component {
public:
    host::Ref<GameModeApplyer> gameMode; // root of the mode template

    // A new copy of the held mode template; none (with a log line) when no template is held.
    GameModeApplyer* Load();
    // Fills `gameMode` with the mode root on this entry's own object.
    void Init();
};
