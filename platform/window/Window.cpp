#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/window/SdlAudio.h"

namespace host {

namespace {
Vector2 ToScreen(int x, int y) {
    // SDL's origin is top left; ours is bottom left.
    return {float(x), float(Screen::height() - 1 - y)};
}
} // namespace

bool Window::DisplayAvailable() {
    const char* d = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (d && *d) || (w && *w);
}

bool Window::Open(int width, int height, const std::string& title) {
    if (!DisplayAvailable()) {
        Log::Info("no display: running headless");
        return false;
    }
    auto& w = Host::Current().Use<Window>();
    return w.Create(width, height, title);
}

bool Window::IsOpen() { return Get() != nullptr; }

Window* Window::Get() {
    auto* w = Host::Current().GetModule<Window>();
    return w && w->window_ ? w : nullptr;
}

bool Window::Create(int width, int height, const std::string& title) {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: SDL video failed: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
        Log::Error(std::string("window: not created: ") + SDL_GetError());
        return false;
    }
    // SDL would also turn touches into mouse events; we read both ourselves.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Screen::SetSize(width, height);
    Graphics::Get();
    SdlAudio::Start();
    Log::Info("window opened " + std::to_string(width) + "x" + std::to_string(height));
    return true;
}

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
}

void Window::BeginFrame() {
    if (!window_) return;
    auto& in = Input::Get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Host::Current().NotifyFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Host::Current().NotifyFocus(true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                in.Press(ToScreen(e.button.x, e.button.y), 0);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                in.Move(ToScreen(e.button.x, e.button.y), 0);
                in.Release(0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) in.Move(ToScreen(e.motion.x, e.motion.y), 0);
            else in.Hover(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int finger = 1 + int(e.tfinger.fingerId % 1000);
            Vector2 p{e.tfinger.x * float(Screen::width()), (1 - e.tfinger.y) * float(Screen::height())};
            if (e.type == SDL_FINGERDOWN) in.Press(p, finger);
            else if (e.type == SDL_FINGERMOTION) in.Move(p, finger);
            else {
                in.Move(p, finger);
                in.Release(finger);
            }
            break;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) in.PressKey(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: in.ReleaseKey(SDL_GetKeyName(e.key.keysym.sym)); break;
        default: break;
        }
    }
}

void Window::EndFrame() {
    if (!window_) return;
    auto* g = Host::Current().GetModule<Graphics>();
    SDL_Surface* frame = g ? g->surface() : nullptr;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!frame || !target) return;
    if (frame->w == target->w && frame->h == target->h) SDL_BlitSurface(frame, nullptr, target, nullptr);
    else SDL_BlitScaled(frame, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window_);
}

} // namespace host
