#pragma once
#include "driving/spawning/Collectable.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Collector;

// A small self-contained game a puzzle box opens in front of the camera.
class SubGame : public host::Component {
public:
    // Raised when the sub-game is over.
    host::Event<> OnDone;

    // Opens and starts the sub-game.
    virtual void StartGame() = 0;

protected:
    virtual void GameEnd();
};

// The road item that stops the road game, opens its sub-game and resumes the road game when
// the sub-game is over.
class PuzzleBox : public CollectableWithAnimator {
public:
    host::Ref<SubGame> game;  // authored: the template of the sub-game
    host::Event<> OnGameDone; // once, when the sub-game has ended
    host::Vector3 position;   // the camera's position when the box opened
    bool IsGameEnd = false;

    void Collect(Collector* collector) override;
    // Stops the road game, slides the camera away and opens a copy of `subGame` there.
    void SetGame(SubGame* subGame);
    void Hide();
    void OnGameEnd();

private:
    void OpenGame(host::Ref<SubGame> subGame);
};
