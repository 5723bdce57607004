/*
 * Queues input events as they arrive and turns them into one frame's state in BeginFrame. The
 * feeding methods only append to pending_. BeginFrame clears what lasted a single frame, applies
 * the queue in order, puts back events that must wait, and derives the mouse from the first touch
 * last. The static reads go through the host's Input module and see that result until the next
 * BeginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace host {

Input& Input::Get() {
    return Host::Current().RequireModule<Input>();
}

int Input::touchCount() {
    return int(Get().touches_.size());
}
Touch Input::GetTouch(int index) {
    auto& t = Get().touches_;
    // The default touch reads as finger 0 in phase Began, so compare the index with touchCount
    // first.
    return index >= 0 && index < int(t.size()) ? t[std::size_t(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return Get().touches_;
}

bool Input::GetMouseButtonDown(int button) {
    // The mouse is driven by a touch, so button 0 is the only one that can be down.
    return button == 0 && Get().mouseDown_;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && Get().mouseHeld_;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Get().mouseUp_;
}
Vector3 Input::mousePosition() {
    return Vector3(Get().mouse_, 0);
}

bool Input::GetKeyDown(std::string_view key) {
    return Get().down_.count(key) != 0;
}
bool Input::GetKey(std::string_view key) {
    return Get().held_.count(key) != 0;
}
bool Input::GetKeyUp(std::string_view key) {
    return Get().up_.count(key) != 0;
}
bool Input::anyKeyDown() {
    return !Get().down_.empty() || Get().mouseDown_;
}

void Input::Press(Vector2 screen, int finger) {
    pending_.push_back({Kind::Press, finger, screen, {}});
}
void Input::Move(Vector2 screen, int finger) {
    pending_.push_back({Kind::Move, finger, screen, {}});
}
void Input::Release(int finger) {
    pending_.push_back({Kind::Release, finger, {}, {}});
}
void Input::Cancel(int finger) {
    pending_.push_back({Kind::Cancel, finger, {}, {}});
}
void Input::PressKey(const std::string& key) {
    pending_.push_back({Kind::KeyDown, 0, {}, key});
}
void Input::ReleaseKey(const std::string& key) {
    pending_.push_back({Kind::KeyUp, 0, {}, key});
}
void Input::Hover(Vector2 screen) {
    pending_.push_back({Kind::Hover, -1, screen, {}});
}

void Input::BeginFrame() {
    // Touches that ended last frame are gone; the rest stand still unless moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    down_.clear();
    up_.clear();
    mouseDown_ = mouseUp_ = false;

    auto find = [&](int finger) {
        return std::find_if(touches_.begin(), touches_.end(),
                            [&](const Touch& t) { return t.fingerId == finger; });
    };
    // The loop puts waiting events back into pending_, so it must walk a separate list. Clearing
    // makes sure the moved-from vector starts empty.
    auto events = std::move(pending_);
    pending_.clear();
    for (auto& e : events) {
        switch (e.kind) {
        case Kind::Press: {
            // An ended touch stays listed until the next frame, so after a release in this same
            // frame the finger is still found here.
            auto it = find(e.finger);
            if (it != touches_.end()) {
                // A press on a finger still down this frame waits for the next frame.
                pending_.push_back(e);
                break;
            }
            touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
            break;
        }
        case Kind::Move: {
            auto it = find(e.finger);
            if (it == touches_.end()) break;
            // Moves within one frame add up: from 10 to 14 and then to 11 gives 4 - 3 = 1.
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            // A touch that began this frame keeps that phase, or a quick move would hide the press
            // from readers.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        }
        case Kind::Release:
        case Kind::Cancel: {
            auto it = find(e.finger);
            if (it == touches_.end()) break;
            if (it->phase == TouchPhase::Began) {
                // Press and release in one frame: the press is seen now, the release next frame.
                pending_.push_back(e);
                break;
            }
            it->phase = e.kind == Kind::Release ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
        }
        case Kind::KeyDown:
            // A repeated KeyDown for a held key is not a new press.
            if (!held_.count(e.key)) down_.insert(e.key);
            held_.insert(e.key);
            break;
        case Kind::KeyUp:
            // Releasing a key that is not held does nothing. Unlike a touch, a key pressed and
            // released in one frame is not delayed: it shows in both down_ and up_, but not in
            // held_.
            if (held_.erase(e.key)) up_.insert(e.key);
            break;
        case Kind::Hover:
            // While a touch is listed, it sets the mouse position and hovering is ignored.
            if (touches_.empty()) mouse_ = e.position;
            break;
        }
    }

    // The first finger is the mouse.
    bool wasHeld = mouseHeld_;
    if (!touches_.empty()) {
        const Touch& first = touches_.front();
        mouse_ = first.position;
        bool ending = first.phase == TouchPhase::Ended || first.phase == TouchPhase::Canceled;
        // In the frame a touch ends, the button already reads as not held, and mouseUp_ reports
        // the change.
        mouseHeld_ = !ending;
        if (first.phase == TouchPhase::Began) mouseDown_ = true;
        if (ending && wasHeld) mouseUp_ = true;
    } else {
        mouseHeld_ = false;
        if (wasHeld) mouseUp_ = true;
    }
}

} // namespace host
