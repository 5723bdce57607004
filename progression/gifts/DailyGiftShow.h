#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// What the day's gift does once the scene "Gift" has loaded: as soon as the main menu takes
// input, a gift show over the menu; then the scene goes away and the menu is as it was.
class DailyGiftShow : public host::Component {
public:
    // Bound to the daily presenter's event.
    void Show();

private:
    host::Routine WaitAndShow();
    bool asked_ = false;
};
