/*
 * Runs a state machine over named states that have only a length and a loop flag. A frame step
 * advances the time in the current state, raises the end notice when the length is reached, and
 * then takes at most one transition. Triggers and booleans set between steps wait in maps until
 * that check.
 */
#include "platform/animation/SpriteAnimator.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace host {

void SpriteAnimator::SetTrigger(const std::string& name) {
    triggers_[name] = true;
}
void SpriteAnimator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}
bool SpriteAnimator::IsTriggerSet(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
}
void SpriteAnimator::SetBool(const std::string& name, bool value) {
    bools_[name] = value;
}
bool SpriteAnimator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const AnimatorState* SpriteAnimator::Find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

float SpriteAnimator::normalizedTime() const {
    const AnimatorState* s = Find(current_);
    // An unknown state or one without length counts as fully played, which also avoids dividing by
    // zero.
    if (!s || s->length <= 0) return 1;
    return time_ / s->length;
}

void SpriteAnimator::Enter(const std::string& name) {
    // The new state is in place before the notice, so a handler reads it as current.
    current_ = name;
    time_ = 0;
    endedOnce_ = false;
    stateEntered.Raise(name);
}

void SpriteAnimator::Play(const std::string& state) {
    if (!Find(state)) {
        Log::Warning("animator of '" + object().name + "': no state \"" + state + "\"");
        return;
    }
    Enter(state);
}

void SpriteAnimator::OnStart() {
    // A state entered by `Play` before the start step is kept.
    if (!current_.empty() || states.empty()) return;
    Enter(defaultState.empty() || !Find(defaultState) ? states.front().name : defaultState);
}

bool SpriteAnimator::TryTransition() {
    // List order is priority: the first transition that passes wins.
    for (auto& t : transitions) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (t.atEnd && !endedOnce_) continue;
        bool ok = true;
        for (auto& c : t.conditions)
            ok = ok && GetBool(c.parameter) == c.value;
        if (!ok || !Find(t.to)) continue;
        // Used up only here, so a trigger whose transition fails another test stays set for later
        // frames.
        if (!t.trigger.empty()) triggers_.erase(t.trigger);
        Enter(t.to);
        return true;
    }
    return false;
}

void SpriteAnimator::OnFrame() {
    if (current_.empty()) OnStart();
    const AnimatorState* s = Find(current_);
    if (!s) return;
    float length = s->length;
    bool loop = s->loop;
    // Kept as a copy, because a handler of the end notice may change `current_`.
    std::string name = current_;
    time_ += Time::deltaTime() * speed;
    if (length <= 0) {
        if (!endedOnce_) {
            endedOnce_ = true;
            stateEnded.Raise(name);
        }
    } else if (loop) {
        // One end notice per frame at most, however far a fast speed carried the time.
        if (time_ >= length) {
            time_ = std::fmod(time_, length);
            // Stays set through later loops, so an `atEnd` transition may fire at any time after
            // the first one.
            endedOnce_ = true;
            stateEnded.Raise(name);
        }
    } else if (time_ >= length) {
        time_ = length;
        if (!endedOnce_) {
            endedOnce_ = true;
            stateEnded.Raise(name);
        }
    }
    // If a handler has already moved to another state, that choice stands for this frame.
    if (current_ == name) TryTransition();
}

} // namespace host
