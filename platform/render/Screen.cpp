/*
 * Keeps one shared record of the drawing surface's size, dpi and safe area, which the setters
 * change and Reset returns to its defaults.
 */
#include "platform/render/Screen.h"

namespace host {

namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 160;
    Rect safe;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}
Rect Screen::safeArea() {
    if (S().safe.width <= 0 || S().safe.height <= 0) return Rect{0, 0, float(S().width), float(S().height)};
    return S().safe;
}
void Screen::SetSize(int w, int h) {
    // Sizes below 1 become 1, so dividing by the width or height cannot meet zero.
    S().width = w > 0 ? w : 1;
    S().height = h > 0 ? h : 1;
}
void Screen::Reset() {
    S() = ScreenState{};
}
void Screen::SetDpi(float d) {
    S().dpi = d;
}
void Screen::SetSafeArea(Rect area) {
    S().safe = area;
}

} // namespace host
