#pragma once
#include "driving/spawning/SpawnItem.h"
#include <functional>

#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"

enum class ProgressEventType { None = 0, RoadBonusPatern = 1, Gift = 2, Mission = 3 };

// One event of a distance progress: its marker sprite, the item template handed to its
// handler, and its kind.
struct ProgressGameEventIteam {
    host::Sprite eventSprite;
    host::Ref<SpawnItem> sceneIteamPrefab;
    ProgressEventType type = ProgressEventType::None;
};

// The handler registered for events of one kind.
struct ProgressEventsCase {
    ProgressEventType type = ProgressEventType::None;
    std::function<void(SpawnItem*)> OnProgressEnter;
};
