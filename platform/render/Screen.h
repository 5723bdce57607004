#pragma once
#include "platform/math/Rect.h"

namespace host {

// The drawing surface in pixels. Headless it is 1920 x 1080 unless a test sets it.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area); // an empty rect means the whole screen
    static void Reset();                // the headless defaults
};

} // namespace host
