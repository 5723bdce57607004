/*
 * Classifies the screen as phone or tablet, first by aspect and then by physical diagonal, and
 * switches between two authored roots to match. MultiCanvas builds its map once and repeats the
 * test every frame, so a resized window changes roots too.
 */
#include "shell/layout/DeviceType.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Host.h"
#include "platform/render/Screen.h"

using namespace host;

ENUM_Device_Type DeviceTypeChecker::GetDeviceType() {
    return GetDeviceType(Screen::width(), Screen::height(), Screen::dpi());
}

ENUM_Device_Type DeviceTypeChecker::GetDeviceType(int width, int height, float dpi) {
    int longer = std::max(width, height), shorter = std::min(width, height);
    // Integer division: 2340 by 1080 gives 2 and is a phone at once, while 1920 by 1080 gives 1
    // and goes on to the diagonal.
    int q = shorter > 0 ? longer / shorter : 0;
    if (q > 1) return ENUM_Device_Type::Phone;
    // An unknown density tells nothing about the size; such screens count as large.
    if (dpi <= 0) return ENUM_Device_Type::Tablet;
    float w = float(width) / dpi, h = float(height) / dpi;
    // At 400 dpi, 1920 by 1080 is 4.8 by 2.7 inches, a diagonal of about 5.5, so a phone.
    float diagonal = std::sqrt(w * w + h * h);
    return diagonal <= 6.5f ? ENUM_Device_Type::Phone : ENUM_Device_Type::Tablet;
}

void MultiCanvas::OnStart() {
    if (screenTransfroms.size() > 0) screens[ENUM_Device_Type::Phone] = screenTransfroms[0];
    if (screenTransfroms.size() > 1) screens[ENUM_Device_Type::Tablet] = screenTransfroms[1];
    // Applied at once so the right root is chosen during start, not at the next frame.
    OnFrame();
}

void MultiCanvas::OnFrame() {
    ENUM_Device_Type current = DeviceTypeChecker::GetDeviceType();
    for (auto& [type, root] : screens)
        if (auto* o = root.get(); o && o->activeSelf() != (type == current)) o->SetActive(type == current);
}
