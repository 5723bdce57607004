/*
 * Gives game code the current host's clock, looked up afresh on each call. Game time and real time
 * come from separate fields, and calendar time is derived from real time. Only the time scale can
 * be written here, with negative values stored as 0.
 */
#include "platform/core/Time.h"

#include "platform/core/Host.h"

namespace host {

namespace {
Clock& C() {
    return Host::Current().clock();
}
} // namespace

float Time::deltaTime() {
    return C().inPhysicsStep ? C().fixedDeltaTime : C().deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return C().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::time() {
    return float(C().gameTime);
}
double Time::timeAsDouble() {
    return C().gameTime;
}
float Time::realtimeSinceStartup() {
    return float(C().realTime);
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    C().timeScale = scale < 0 ? 0 : scale;
}
long long Time::frameCount() {
    return C().frame;
}

std::int64_t Time::UnixNow() {
    // The cast drops the fraction: start 1000 and real time 2.9 give 1002.
    return C().calendarStart + std::int64_t(C().realTime);
}

std::tm Time::LocalNow() {
    std::time_t t = std::time_t(UnixNow());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

} // namespace host
