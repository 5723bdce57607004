/*
 * Chooses a mode from the level number: the final mode from the last level on, the bonus mode on
 * multiples of three, and otherwise the next regular mode. The turn is kept in currentIndex, which
 * moves only when a regular mode is looked for, so a final or bonus level that has its mode uses
 * up no turn.
 */
#include "progression/MapRouter.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/math/Random.h"
#include "progression/GameModeScene.h"

void MapRouter::OnCreate() {
    // NextRegular steps before it reads, so the first regular mode tried is the one after this
    // draw.
    currentIndex = host::Random::Range(0, gameModeScenes.size());
}

namespace {
// An entry counts only when it holds a mode template.
bool Valid(const host::Ref<GameModeScene>& entry) {
    return entry && entry->gameMode;
}
} // namespace

GameModeScene* MapRouter::GetNextLevel(int currentLevel, int finalLevel) {
    // Tested before the bonus rule: with finalLevel 6, level 6 is final although it divides by
    // three. Level 0 is exempt from both rules, so even a one-checkpoint map opens with a regular
    // mode.
    if (currentLevel != 0 && currentLevel >= finalLevel) {
        if (Valid(finalModeScene)) return finalModeScene.get();
        host::Log::Error("Map route " + object().name + " has no final mode; level " +
                         std::to_string(currentLevel) + " plays the next regular mode");
        return NextRegular();
    }
    if (currentLevel != 0 && currentLevel % 3 == 0) {
        if (Valid(bonusModeScene)) return bonusModeScene.get();
        host::Log::Error("Map route " + object().name + " has no bonus mode; level " +
                         std::to_string(currentLevel) + " plays the next regular mode");
        return NextRegular();
    }
    return NextRegular();
}

GameModeScene* MapRouter::NextRegular() {
    int count = int(gameModeScenes.size());
    if (count == 0) {
        host::Log::Error("Map route " + object().name + " has no regular modes");
        return nullptr;
    }
    // An entry that is not authored is skipped for the next one in turn.
    for (int tries = 0; tries < count; ++tries) {
        currentIndex += 1;
        if (currentIndex >= count) currentIndex = 0;
        host::Log::Info("Mode index : " + std::to_string(currentIndex));
        if (Valid(gameModeScenes[currentIndex])) return gameModeScenes[currentIndex].get();
        host::Log::Error("Map route " + object().name + ": regular mode " + std::to_string(currentIndex) +
                         " is not authored");
    }
    return nullptr;
}

GameModeScene* MapRouter::GetModeByIndex(int index) const {
    if (index < 0 || index >= int(gameModeScenes.size())) return nullptr;
    // The entry is not checked for a mode template here, so it may be one that GetNextLevel would
    // skip.
    return gameModeScenes[index].get();
}
