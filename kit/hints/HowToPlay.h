#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

// A pointer target: a scene object, or a fixed point.
class FakeTransform {
public:
    explicit FakeTransform(host::Vector3 position) : position(position) {}
    explicit FakeTransform(host::Transform& transform) : transform(transform) {}

    // The object's world position while it exists, else the stored point (zero for an
    // object that has since been destroyed).
    host::Vector3 GetPosition() const { return transform ? transform->position() : position; }

private:
    host::Vector3 position;
    host::Ref<host::Transform> transform;
};

// The tutorial pointer: once the player has been idle for 5 s it plays a gesture over its
// targets and repeats it until stopped. Scenario characters: "0" press, "1" release,
// "2" shake, "3" followed by a digit: go to that target.
class HowToPlay : public host::Component {
public:
    host::Ref<host::Transform> pointer;
    std::string scenatio;
    bool clickTrying = false;

    HowToPlay* AddTarget(host::Transform& target);
    HowToPlay* AddTarget(host::Vector3 target);
    HowToPlay* AddScenario(std::initializer_list<char> letter);
    HowToPlay* AddScenario(const std::vector<char>& letter);
    HowToPlay* AddScenario(std::initializer_list<int> letter);
    HowToPlay* AddScenario(const std::vector<int>& letter);
    void Clear();

    // Lengthens a running trying pause back to 3 s.
    static void Trying();
    void Active();
    void Deactiveate();
    void Show();
    void Hide();
    void Stop();

    void OnFrame() override;

private:
    void Play();
    host::Routine IECicle();
    host::Routine IEDo(char letter, std::size_t index);
    // The target named by the digit after a "3", or none (with a log line) when the
    // scenario names no existing target.
    const FakeTransform* TargetAfter(std::size_t index);

    // The trying pause is shared by every pointer of the app.
    static bool& isTrying();
    static float& timeTrying();

    std::vector<FakeTransform> targets;
    bool isActive = false;
    float time = 0;
    bool isPlaying = false;
    bool warned_ = false;
};
