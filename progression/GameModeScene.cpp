/*
 * Holds a reference to a game mode template, which Init() looks up on the same object and Load()
 * instantiates anew on each call.
 */
#include "progression/GameModeScene.h"

#include "driving/modes/GameModeApplyer.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"

GameModeApplyer* GameModeScene::Load() {
    if (!gameMode) {
        host::Log::Error("Mode entry " + object().name + " holds no game mode");
        return nullptr;
    }
    return &host::Instantiate(*gameMode);
}

void GameModeScene::Init() {
    gameMode = object().GetComponent<GameModeApplyer>();
}
