#pragma once
// The scripted players' finger: pointer steps queued now and fed to the host's input one a
// frame, so a tap or a drag spans frames the way a child's does.
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace app {

class PointerScript {
public:
    void Press(host::Vector2 at) { steps_.push_back({Step::Press, at}); }
    void Move(host::Vector2 at) { steps_.push_back({Step::Move, at}); }
    void Release(host::Vector2 at) { steps_.push_back({Step::Release, at}); }

    void Tap(host::Vector2 at) {
        Press(at);
        Release(at);
    }

    // Press, the finger kept still for the given frames, release: a held button.
    void Hold(host::Vector2 at, int frames) {
        Press(at);
        for (int i = 0; i < frames; ++i)
            Move(at);
        Release(at);
    }

    // Press, ten moves along the way, release.
    void Drag(host::Vector2 from, host::Vector2 to) {
        Press(from);
        Move(from);
        constexpr int kMoves = 10;
        for (int i = 1; i <= kMoves; ++i)
            Move(from + (to - from) * (float(i) / kMoves));
        Move(to);
        Release(to);
    }

    // Feeds the next step to the input; true while steps remain for this frame.
    bool Run() {
        if (steps_.empty()) return false;
        Step s = steps_.front();
        steps_.erase(steps_.begin());
        auto& input = host::Input::Get();
        switch (s.kind) {
        case Step::Press:
            input.Press(s.at);
            break;
        case Step::Move:
            input.Move(s.at);
            break;
        case Step::Release:
            input.Release();
            break;
        }
        return true;
    }

    void Clear() { steps_.clear(); }
    bool empty() const { return steps_.empty(); }

    // A world point in screen pixels through the main camera; false when it is off screen.
    static bool ToScreen(const host::Vector3& world, host::Vector2& out) {
        host::Camera* cam = host::Camera::main();
        if (!cam) return false;
        host::Vector3 p = cam->WorldToScreenPoint(world);
        out = {p.x, p.y};
        return p.x >= 0 && p.y >= 0 && p.x <= float(host::Screen::width()) &&
               p.y <= float(host::Screen::height());
    }

    // The same, when the caller knows the point is on screen.
    static host::Vector2 ScreenOf(const host::Vector3& world) {
        host::Vector2 at;
        ToScreen(world, at);
        return at;
    }

    // Rows across a world box, in screen points, alternating direction: a rubbing path.
    static std::vector<host::Vector2> Rows(const host::Bounds& box, int rows) {
        std::vector<host::Vector2> path;
        host::Vector3 lo = box.min(), hi = box.max();
        for (int r = 0; r < rows; ++r) {
            float y = lo.y + (hi.y - lo.y) * (float(r) + 0.5f) / float(rows);
            bool left = r % 2 == 0;
            path.push_back(ScreenOf({left ? lo.x : hi.x, y, 0}));
            path.push_back(ScreenOf({left ? hi.x : lo.x, y, 0}));
        }
        return path;
    }

private:
    struct Step {
        enum Kind { Press, Move, Release } kind;
        host::Vector2 at;
    };
    std::vector<Step> steps_;
};

} // namespace app
