#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Host.h"

namespace host {

enum class Platform { Other, Android, IPhone };

// The operating system and the platform store, as the app sees them. The local form logs
// what it is asked, answers from settings and the command line, and lets tests inject.
class System : public Module {
public:
    static System& Get();

    Platform platform = Platform::Other;
    std::string appVersion = "1.0.0";
    std::string systemLanguage; // e.g. "rus"; empty: other
    std::string launchUrl;      // the deep link the app was started with

    // Opens a link outside the app: recorded and logged; nothing is run.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // Deep links arriving while the app runs.
    Event<const std::string&> deepLinkActivated;
    void InjectDeepLink(const std::string& url) { deepLinkActivated.Raise(url); }

    // The language code for a locale such as "ru_RU.UTF-8"; empty for other languages.
    static std::string LanguageFromLocale(const std::string& locale);
    // The locale messages are shown in, from the environment as gettext reads it: LC_ALL, then
    // LC_MESSAGES, then LANG (the first one set and not empty); when that locale is not "C",
    // the first entry of LANGUAGE comes before it. `env` looks a variable up (null: unset).
    using EnvironmentLookup = std::function<const char*(const char*)>;
    static std::string MessagesLocale(const EnvironmentLookup& env);
    // The language of this process's environment, as LanguageFromLocale maps it.
    static std::string EnvironmentLanguage();

    // Screen diagonal in inches from the screen's pixels and dots per inch (0 when unknown).
    static float ScreenDiagonal();

    // --- the store's review and update flows (asynchronous: answers arrive next frame) ---
    struct ReviewInfo {
        bool ok = false;
    };
    struct UpdateInfo {
        int errorCode = 0;
        bool updateAvailable = false;
        bool immediateAllowed = false;
    };
    void RequestReviewFlow(std::function<void(const ReviewInfo&)> done);
    void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> done);
    void RequestUpdateInfo(std::function<void(const UpdateInfo&)> done);
    void StartImmediateUpdate(const UpdateInfo& info, std::function<void(bool ok)> done);
    int reviewsLaunched = 0;
    int updatesStarted = 0;
    UpdateInfo scriptedUpdate; // what the update query answers

    void BeginFrame() override;

private:
    std::vector<std::string> opened_;
    std::vector<std::function<void()>> due_;
};

} // namespace host
