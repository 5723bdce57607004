#pragma once
#include <cstdint>
#include <ctime>

namespace host {

// The host's clocks. Game time is scaled by the time scale; real time is not. On the
// headless host real time is a virtual clock advanced by each frame, so runs repeat exactly.
struct Clock {
    long long frame = 0;
    long long physicsSteps = 0;
    double gameTime = 0;
    double realTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    bool inPhysicsStep = false;
    std::int64_t calendarStart = 0; // seconds since 1970 at real time 0
};

// Read access for game code; the values belong to the current host.
class Time {
public:
    static float deltaTime(); // the fixed step inside a physics step
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float time(); // game time since start
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    static std::tm LocalNow(); // calendar, driven by the real-time clock
    static std::int64_t UnixNow();
};

} // namespace host
