#pragma once
#include "platform/core/Component.h"

// The gifts collection screen as the main menu opens and closes it.
class GiftsMenu : public host::Component {
public:
    void ShowMenu(bool saveState);
    // The screen's own back button.
    void onBack(bool menuActive);
    // Closes the screen; 0.2 s of real time later the menu input becomes `menuActive`
    // (always on when the screen was open).
    void onBack(bool menuActive, bool showButtons);

private:
    bool open_ = false;
    bool saveState_ = false;
};
