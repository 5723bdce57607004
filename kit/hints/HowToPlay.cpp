/*
 * Repeats a scripted pointer gesture while the player is idle. Callers fill the targets and the
 * scenario, then call Active; from then on OnFrame counts idle time and calls Play, whose IECicle
 * routine walks the scenario and hands its characters to IEDo. isPlaying keeps the idle count off
 * while a gesture runs, and Stop or Deactiveate clears it. The trying pause is kept in the host's
 * state rather than in the component, so a press seen by one pointer delays the others too.
 */
#include "kit/hints/HowToPlay.h"

#include <string>

#include "kit/animation/AnimationController.h"
#include "platform/core/Host.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

using namespace host;

namespace {
// One trying pause per running app; a fresh host starts without one.
struct TryingPause {
    bool isTrying = false;
    float timeTrying = 0;
};
} // namespace

bool& HowToPlay::isTrying() {
    return Host::Current().State<TryingPause>().isTrying;
}
float& HowToPlay::timeTrying() {
    return Host::Current().State<TryingPause>().timeTrying;
}

// --- building -----------------------------------------------------------------------------

HowToPlay* HowToPlay::AddTarget(Transform& target) {
    // The order of the AddTarget calls gives the targets their digits: the first is 0. A scenario
    // names a target by one digit, so it can reach no more than ten.
    targets.emplace_back(target);
    return this;
}

HowToPlay* HowToPlay::AddTarget(Vector3 target) {
    targets.emplace_back(target);
    return this;
}

HowToPlay* HowToPlay::AddScenario(std::initializer_list<char> letter) {
    for (char c : letter)
        scenatio += c;
    return this;
}

HowToPlay* HowToPlay::AddScenario(const std::vector<char>& letter) {
    for (char c : letter)
        scenatio += c;
    return this;
}

// Numbers are appended as decimal text, so 12 adds the two characters "1" and "2". The list 3, 0,
// 0, 1 gives "3001": go to target 0, press, release.
HowToPlay* HowToPlay::AddScenario(std::initializer_list<int> letter) {
    for (int i : letter)
        scenatio += std::to_string(i);
    return this;
}

HowToPlay* HowToPlay::AddScenario(const std::vector<int>& letter) {
    for (int i : letter)
        scenatio += std::to_string(i);
    return this;
}

void HowToPlay::Clear() {
    targets.clear();
    scenatio.clear();
}

// --- switching ----------------------------------------------------------------------------

void HowToPlay::Trying() {
    timeTrying() = 3;
}

void HowToPlay::Active() {
    isActive = true;
}

// Drops the targets and the scenario as well, so both must be added again before the next Active
// has anything to play. It also ends the trying pause for all pointers.
void HowToPlay::Deactiveate() {
    Clear();
    isActive = false;
    StopAllRoutines();
    Hide();
    timeTrying() = 0;
    time = 0;
    isTrying() = false;
    isPlaying = false;
}

void HowToPlay::Show() {
    if (!pointer) return;
    pointer->SetLocalScale(Vector3::one());
    pointer->object().SetActive(true);
}

void HowToPlay::Hide() {
    if (pointer) pointer->object().SetActive(false);
}

// Keeps the targets, the scenario and isActive, so an active pointer starts its idle count again
// and replays later.
void HowToPlay::Stop() {
    StopAllRoutines();
    Hide();
    isPlaying = false;
}

void HowToPlay::Play() {
    if (scenatio.empty()) return;
    Show();
    time = 0;
    // Ends an earlier gesture first, so that two loops never drive the pointer at once.
    StopAllRoutines();
    StartRoutine(IECicle());
}

// --- frame step ---------------------------------------------------------------------------

void HowToPlay::OnFrame() {
    if (clickTrying) {
        if (Input::GetMouseButtonDown(0)) {
            StopAllRoutines();
            Hide();
            isPlaying = false;
            timeTrying() = 3;
        }
        // A held button renews the pause each frame. After a tap that stops a gesture, the pause
        // runs for 3 s and the idle count for 5 s, so the gesture returns after about 8 s.
        if (Input::GetMouseButton(0)) isTrying() = true;
    }
    if (!isActive || isPlaying) return;
    if (isTrying()) {
        timeTrying() -= Time::deltaTime();
        if (timeTrying() < 0) {
            isTrying() = false;
            timeTrying() = 3;
        }
    } else {
        if (time > 5) {
            Play();
            time = 0;
        }
        time += Time::deltaTime();
    }
}

// --- scenario -----------------------------------------------------------------------------

const FakeTransform* HowToPlay::TargetAfter(std::size_t index) {
    // With two targets, "31" finds the second one, while "32" or a "3" at the very end finds none.
    // The result points into the targets vector, so it must not be kept across a wait or a change
    // of the targets.
    std::size_t at = index + 1;
    int d = at < scenatio.size() ? scenatio[at] - '0' : -1;
    if (d >= 0 && d <= 9 && std::size_t(d) < targets.size()) return &targets[std::size_t(d)];
    // The scenario repeats, so the warning is logged once per play; IECicle rearms it.
    if (!warned_) {
        warned_ = true;
        Log::Warning("HowToPlay: scenario \"" + scenatio + "\" names a target that does not exist");
    }
    return nullptr;
}

Routine HowToPlay::IECicle() {
    isPlaying = true;
    warned_ = false;
    bool justStarted = true;
    for (;;) {
        std::size_t i = 0;
        while (i < scenatio.size()) {
            const char c = scenatio[i];
            // A gesture that opens with "3" places the pointer on its target at once. Later passes
            // glide there from wherever the last pass ended.
            if (c == '3' && justStarted && i == 0) {
                const FakeTransform* target = TargetAfter(i);
                if (target && pointer) pointer->SetPosition(target->GetPosition());
            } else {
                co_await IEDo(c, i);
            }
            // A "3" uses up two characters, so its target digit is not read as a step of its own.
            if (c == '3') ++i;
            justStarted = false;
            ++i;
        }
        // Gives each pass at least one frame, so a scenario of characters without a step cannot
        // loop for ever within a frame.
        co_await NextFrame{};
    }
}

Routine HowToPlay::IEDo(char letter, std::size_t index) {
    if (!pointer) co_return;
    Animation::AnimationController anim;
    switch (letter) {
    case '0': {
        host::RoutineHandle leg = anim.ScaleMove(*this, *pointer, Vector3::one() * 0.5f, 1);
        co_await WaitForRoutine{leg};
    } break;
    case '1': {
        host::RoutineHandle leg = anim.ScaleMove(*this, *pointer, Vector3::one(), 1);
        co_await WaitForRoutine{leg};
    } break;
    case '2': {
        // Both swings are measured from this saved point, so the second goes to its left side and
        // not back from the first. The pointer ends at P + (-1, -0.1, 0).
        const Vector3 P = pointer->position();
        {
            host::RoutineHandle leg = anim.MoveTo(*this, *pointer, P + Vector3(1, 0.3f, 0), 5);
            co_await WaitForRoutine{leg};
        }
        // The pointer may have been destroyed during the wait, so it is tested again before use.
        if (!pointer) co_return;
        {
            host::RoutineHandle leg = anim.MoveTo(*this, *pointer, P + Vector3(-1, -0.1f, 0), 5);
            co_await WaitForRoutine{leg};
        }
        break;
    }
    case '3': {
        const FakeTransform* target = TargetAfter(index);
        if (!target) break;
        {
            host::RoutineHandle leg = anim.MoveTo(*this, *pointer, target->GetPosition(), 5);
            co_await WaitForRoutine{leg};
        }
        break;
    }
    default:
        break;
    }
}
