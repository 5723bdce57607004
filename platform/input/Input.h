#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Host.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen pixels, origin bottom left
    Vector2 deltaPosition; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// This frame's pointer and keyboard state. The window (or a test) feeds events in; they take
// effect at the next frame's input read, so every step of a frame sees the same input.
// The first finger drives the mouse, and a mouse press with no touch is finger 0, so the
// same code works with a mouse, a touch screen and injected input.
class Input : public Module {
public:
    static Input& Get();

    // --- reads --------------------------------------------------------------------------
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKeyDown();

    // --- feeding ------------------------------------------------------------------------
    void Press(Vector2 screen, int finger = 0);
    void Move(Vector2 screen, int finger = 0);
    void Release(int finger = 0);
    void Cancel(int finger = 0);
    void PressKey(const std::string& key);
    void ReleaseKey(const std::string& key);
    // Mouse without touch: moving the pointer with no button held.
    void Hover(Vector2 screen);

    void BeginFrame() override;

private:
    enum class Kind { Press, Move, Release, Cancel, KeyDown, KeyUp, Hover };
    struct Pending {
        Kind kind;
        int finger;
        Vector2 position;
        std::string key;
    };
    std::vector<Pending> pending_;
    std::vector<Touch> touches_;
    std::set<std::string, std::less<>> held_, down_, up_;
    Vector2 mouse_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
};

} // namespace host
