/*
 * Turns wash tools and tuning tabs into the fixed texts that analytics reports, independent of
 * their numeric values.
 */
#include "services/ToolKinds.h"

const char* WashingIntrumentName(WashingIntrument kind) {
    switch (kind) {
    case WashingIntrument::Sponge:
        return "Sponge";
    case WashingIntrument::spray:
        return "spray";
    case WashingIntrument::window_cleaner:
        return "window_cleaner";
    case WashingIntrument::water:
        return "water";
    case WashingIntrument::dryer:
        return "dryer";
    }
    // Reached only by a value without an enumerator, such as 5 cast to the type; callers still get
    // a valid pointer.
    return "";
}

const char* TunningButtonName(TunningButton kind) {
    switch (kind) {
    case TunningButton::color:
        return "color";
    case TunningButton::tires:
        return "tires";
    case TunningButton::stickers:
        return "stickers";
    }
    return "";
}
