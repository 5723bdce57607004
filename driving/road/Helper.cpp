#include "driving/road/Helper.h"

std::optional<host::AnimationCurve> Helper::upCurve;
std::optional<host::AnimationCurve> Helper::rightCurve;

void Helper::OnCreate() {
    if (upCurve) return;
    upCurve = animationCurve;
    rightCurve = translationCurve;
}
