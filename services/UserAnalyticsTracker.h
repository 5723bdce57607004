#pragma once
#include <string>

#include "platform/core/Component.h"

// The user tracker: once per launch it counts the app open and sets the user properties.
// Ad attribution is not wired here.
class UserAnalyticsTracker : public host::Component {
public:
    static constexpr const char* DateFromat = "MM/dd/yyyy";
    static constexpr const char* ObjectName = "UserTracker";

    // Creates the "UserTracker" object with a tracker and runs its property step at once.
    static void StartRequest();
    // Stores today under "LastOpenedDate" and returns it.
    std::string LastAppOpen();
    // Today as "MM/dd/yyyy", local time.
    static std::string Today();

    void OnStart() override;

private:
    void SetUserProperty();
};
