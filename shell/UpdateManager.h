#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "shell/layout/UIPanel.h"

// The main menu's update prompt: shown when the store offers an immediate update (Android) or
// the published "App_version" is newer than the running version (elsewhere).
class UpdateModalVIew : public ScreenBase {
public:
    host::Ref<host::RectTransform> modal;
    bool appUpdateManager = false; // the store's update client (Android)
    host::Ref<host::SceneObject> background;

    void OnStartUpdate();
    void Cancel();
    void Close();
    void CloseModal();

    // Dotted version numbers, part by part; none when a part is not a number.
    static std::optional<std::vector<long long>> ParseVersion(const std::string& text);
    // Whether `published` is newer than `running`; an unreadable version is never newer.
    static bool IsNewer(const std::string& running, const std::string& published);

    void OnCreate() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;

private:
    void CheckLater();
    void Check();
    void ShowModal();
    host::Routine AndroidCheck();
    host::Routine StoreUpdate();
};
