#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/Collider.h"

// The jump zone before a barrier: tells when something enters and leaves it.
class Helper : public host::Component {
public:
    host::AnimationCurve animationCurve;   // authored
    host::AnimationCurve translationCurve; // authored
    // The curves of the first zone created in the app run.
    static std::optional<host::AnimationCurve>& upCurve();
    static std::optional<host::AnimationCurve>& rightCurve();

    host::Event<> Enter, Exit;

    void OnCreate() override;
    void OnTriggerEnter(host::Collider&) override { Enter.Raise(); }
    void OnTriggerExit(host::Collider&) override { Exit.Raise(); }
};
