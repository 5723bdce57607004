#include "driving/road/Helper.h"

#include "platform/core/Host.h"

namespace {
// Lives as long as the host: a new run starts clean.
struct HelperState {
    std::optional<host::AnimationCurve> upCurve, rightCurve;
};
} // namespace

std::optional<host::AnimationCurve>& Helper::upCurve() {
    return host::Host::Current().State<HelperState>().upCurve;
}
std::optional<host::AnimationCurve>& Helper::rightCurve() {
    return host::Host::Current().State<HelperState>().rightCurve;
}

void Helper::OnCreate() {
    if (upCurve()) return;
    upCurve() = animationCurve;
    rightCurve() = translationCurve;
}
