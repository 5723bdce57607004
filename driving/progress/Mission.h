#pragma once
#include "driving/progress/ProgressbarInterface.h"
#include "driving/progress/RoadProgress.h"
#include "driving/spawning/ScoreController.h"
#include <functional>

#include "driving/progress/ProgressGameEventIteam.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

class SpawnItem;

// The mission step of a vehicle game's call mission, and the final gift after it.
class Mission : public host::Component {
public:
    ProgressGameEventIteam gameEventIteam;                // authored: the mission step's template and kind
    host::Ref<RoadProgress> roadProgress;                 // authored
    host::Ref<ProgressbarInterface> progressbarInterface; // authored
    host::Ref<ScoreController> scoreController;           // authored

    void AddMission(std::function<void(SpawnItem*)> missionEvent, host::Sprite missionIcon,
                    host::Sprite carIcon);
    void AddFinalMission(const ProgressGameEventIteam& gameEventIteam);
    void StartMission();

    void OnCreate() override;
};
