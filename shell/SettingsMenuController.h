#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/RectTransform.h"
#include "shell/IMenu.h"

class GiftsMenu;
class MenuCoinPresenter;

// The main menu's corner settings button and the grown-ups' panel behind the parental gate:
// mute, languages, gifts collection, contact mail and the store page.
class SettingsMenuController : public host::Component {
public:
    host::Ref<host::Transform> menu;
    host::Ref<host::RectTransform> settingsButton;
    host::Ref<host::RectTransform> giftButton;
    host::Ref<host::SceneObject> menuController;
    IMenu* MenuController = nullptr; // found on `menuController` before the first frame
    bool shown = false;
    host::Ref<host::SceneObject> languageMenu;
    host::Ref<host::Transform> mute; // child 0 is the muted mark
    host::Ref<host::Transform> buttonsParent;
    host::RoutineHandle showAnimation;
    host::Ref<GiftsMenu> giftsMenu;
    static bool& isLangMenuShowing();
    host::Ref<host::RectTransform> starButton;
    host::Ref<host::RectTransform> startPoint;
    host::Ref<host::RectTransform> airportButton;
    host::Ref<host::RectTransform> airportButtonPoint;
    host::Ref<MenuCoinPresenter> menuCoinPresenter;
    bool backButtonActivation = false, airportButtonActivation = false;

    void MenuTuggle();
    void ShowMenu();
    void HideMenu();
    void ShowLangMenu();
    void HideLangMenu();
    void AudioMute();
    void ShowGifts();
    void BackFromGift();
    void MenuShowAnimation();
    void ContactUs();
    void Open();
    void LoadScene(int i);

    // The contact link for an address.
    static std::string ContactLink(const std::string& address);

    void OnStart() override;

private:
    bool Counting() const;
    void SetMenuActive(bool on);
    void UpdateButtons(bool isShowing);
    void UIIssue();
    void RefreshMute();
    void ShowPanel(bool on);
    host::Routine ShowAnimationRoutine();
};
