#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameMenu;
class MenuCoinPresenter;
class ScreenScroll;

// The main menu's page slider: the carousel page and the airport page side by side, the
// airport button (with its notification dot) to go over and the back button to come back.
class AditionalMenu : public host::Component {
public:
    host::Ref<GameMenu> mainMenu;
    host::Ref<GameMenu> airportMenu;
    host::Ref<host::SceneObject> airportMenuButton;
    host::Ref<host::SceneObject> notifiButton;
    host::Ref<ScreenScroll> screenScroll;
    host::Ref<MenuCoinPresenter> menuCoinPresenter;

    void GoToAirport() { GotoAirport(true); }
    void GotoAirport(bool animated);
    void GoToMainMenu();

    void OnCreate() override;

private:
    // "AirportButton": the airport page has been opened once.
    bool seenAiroirtbutton() const;
    void SetSeenAiroirtbutton(bool value);

    bool CanMove() const;
    bool Counting() const;
    void OnMenuGenerated();
    void ShowNotification(bool on);
};
