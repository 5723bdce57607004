#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace host {

// One state of a sprite animation: it plays for `length` seconds (at speed 1), then starts
// over when it loops or holds its last frame.
struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = true;
};

struct AnimatorCondition {
    std::string parameter; // a boolean
    bool value = true;
};

// A way from one state to another. It is taken in the first frame in which its trigger is
// set (the trigger is then used up), all its conditions hold and, with `atEnd`, the state
// has played its length once.
struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::string trigger; // empty: no trigger needed
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false;
};

// The sprite animation state machine stand-in: states with lengths, transitions on
// triggers, booleans and state ends, and a playback speed. Authored in content.
class SpriteAnimator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // empty: the first state
    float speed = 1;

    Event<const std::string&> stateEntered;
    Event<const std::string&> stateEnded; // a state played its length (each loop too)

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    // Enters a state at once; an unknown name changes nothing (with a log line).
    void Play(const std::string& state);

    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    float stateTime() const { return time_; }
    float normalizedTime() const; // 0..1 through the current play of the state

    void OnStart() override;
    void OnFrame() override;

private:
    const AnimatorState* Find(const std::string& name) const;
    void Enter(const std::string& name);
    bool TryTransition();

    std::string current_;
    float time_ = 0;
    bool endedOnce_ = false;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
};

} // namespace host
