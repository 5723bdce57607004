#pragma once

// The wash tools and the tuning tabs, as analytics names them.
enum class WashingIntrument : int { Sponge = 0, spray = 1, window_cleaner = 2, water = 3, dryer = 4 };
enum class TunningButton : int { color = 0, tires = 1, stickers = 2 };

const char* WashingIntrumentName(WashingIntrument kind);
const char* TunningButtonName(TunningButton kind);
