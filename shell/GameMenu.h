#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "shell/IGameMenuController.h"

// One page of the main menu beside the others: slides by 100 units and switches its page
// controller on and off for the page slider.
class GameMenu : public host::Component {
public:
    // The page's controller, found among the page's children when the page is created.
    host::Ref<host::Component> gameMenuController;
    bool isMoving = false; // a slide is running

    IGameMenuController* controller() const;
    bool isActive() const;
    void Activate();
    void Deactivate();
    void MoveToLeft(bool animated);
    void MoveToRight();
    void MoveToMenuPosition(bool animated);

    void OnCreate() override;

private:
    void MoveTo(float dx);
};
