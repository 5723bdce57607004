#pragma once
// What the scripted players (the road games' and the airport's) share: their report, their
// finger, the pause after each gesture, and the clock of their last progress.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "app/PointerScript.h"
#include "platform/core/Host.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Screen.h"
#include "progression/GiftsManager.h"

namespace app {

class ScriptedPlayer {
public:
    using Report = std::function<void(const std::string&)>;

    const std::string& failure() const { return failure_; }

protected:
    explicit ScriptedPlayer(Report report) : report_(std::move(report)) {
        if (!report_) report_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    }

    void Say(const std::string& line) { report_("autoplay: " + line); }
    void Progress() { lastProgress_ = host::Host::Current().clock().realTime; }
    static std::string Seconds(double s) { return std::to_string(int(std::lround(s))) + " s"; }

    // Runs the queued pointer steps, one a frame; true while some remain.
    bool RunQueue() { return script_.Run(); }

    void Tap(host::Vector2 at, double now, double cool) {
        script_.Tap(at);
        coolUntil_ = now + cool;
    }

    // Held for about the given seconds of headless frames (one pointer step a frame).
    void Hold(host::Vector2 at, double seconds, double now, double cool) {
        constexpr double kFrame = 1.0 / 60.0;
        script_.Hold(at, int(seconds / kFrame + 0.5));
        coolUntil_ = now + seconds + cool;
    }

    void Drag(host::Vector2 from, host::Vector2 to, double now, double cool) {
        script_.Drag(from, to);
        coolUntil_ = now + cool;
    }

    static bool ToScreen(const host::Vector3& world, host::Vector2& out) {
        return PointerScript::ToScreen(world, out);
    }

    // A gift shown over the screen waits for a tap anywhere.
    bool GiftStep(double now) {
        if (!GiftsManager::inProcess() || !host::FindComponent<GiftsManager>()) return false;
        Tap({host::Screen::width() * 0.5f, host::Screen::height() * 0.5f}, now, 0.7);
        return true;
    }

    Report report_;
    PointerScript script_;
    double lastProgress_ = 0;
    double coolUntil_ = 0;
    std::string failure_;
};

} // namespace app
