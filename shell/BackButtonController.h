#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/Ui.h"

// The app's one back button: a fresh copy of its template in every new active scene, shown
// in game scenes and pointed at the scene named by the scene's "SceneType" marker.
class BackButtonController : public host::Component {
public:
    static host::Ref<BackButtonController>& instance();
    static bool& backClicked();
    static bool& back();

    host::Ref<host::SceneObject> buttonTemplate; // authored: child 0 is the button rectangle
    host::Ref<host::RectTransform> rectTransform;
    host::Ref<host::Button> backButton;
    int previusSceneIndex = 0;

    void ShowBackButton(bool enable);
    // A station's own back button stands in for the app's: `own` takes the app button's place
    // and shows while the app's hides, or the reverse.
    static void StandIn(host::RectTransform* own, bool show);
    // Readies such a button at its station's start: its screen canvas becomes a root (only a root
    // is pinned to the screen), a press runs `onPress`, and it starts hidden.
    static void PrepareStandIn(host::RectTransform& own, std::function<void()> onPress);
    void ShowButton(std::function<void()> action);
    void Init(int currentSceneIntex, int previusSceneIndex);
    void ButtonInit(int currentSceneIntex, int previusSceneIndex, std::function<void()> action);
    void OnBackButtonClicked();

    void OnCreate() override;
    void OnFrame() override { RectSizeing(); }

private:
    void RectSizeing();
    static bool ShownIn(int scene);
};
