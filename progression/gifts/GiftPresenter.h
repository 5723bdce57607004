#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// Opens the scene "Gift" on its own once per calendar day (only the day of the year counts).
class GiftPresenter : public host::Component {
public:
    host::Event<> showGiftsEvent; // raised once the scene "Gift" has loaded
    int currentDayOfYear = 0;

    // Today's day of the year (1 to 366, local date); replaceable so a clock can be set.
    static std::function<int()>& today();

    void OnCreate() override;

private:
    static int lastPlayedDay();
    static void lastPlayedDay(int day);
    void ShowGifts();
};
