/*
 * Connects an SDL window to the host: BeginFrame() drains SDL's event queue into Input, Screen and
 * the host's focus and pause notices, and EndFrame() copies the rendered surface to the window.
 * Until Create() has made a window both do nothing, and the Inject calls write to Input directly.
 * With a window, injected events wait in SDL's queue for the next BeginFrame(), where they take
 * the same path as real ones.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/window/SdlAudio.h"

namespace host {

// Works on pixel centres, hence the half added before scaling and taken off after. With window and
// frame both 720 high, y 0 becomes 719 and y 719 becomes 0.
Vector2 Window::ToScreen(int x, int y) const {
    // The frame may not have followed a resize yet: scale to it. SDL's origin is top left,
    // ours bottom left.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? float(Screen::width()) / float(ww) : 1.0f;
    float sy = wh > 0 ? float(Screen::height()) / float(wh) : 1.0f;
    return {(float(x) + 0.5f) * sx - 0.5f, float(Screen::height()) - (float(y) + 0.5f) * sy - 0.5f};
}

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
    // The app makes the window module with the host where it wants one.
    auto* w = Host::Current().GetModule<Window>();
    if (!w) {
        Log::Info("no window module: running headless");
        return false;
    }
    return w->Create(width, height, title);
}

bool Window::IsOpen() {
    return Get() != nullptr;
}

// Gives null for a module whose window was never created, so callers need only one check to tell
// windowed from headless.
Window* Window::Get() {
    auto* w = Host::Current().GetModule<Window>();
    return w && w->window_ ? w : nullptr;
}

bool Window::Create(int width, int height, const std::string& title) {
    // A second call keeps the first window and ignores the new size and title.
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
    // The scenes are laid out for landscape screens.
    SDL_SetWindowMinimumSize(window_, 480, 270);
    int ww = width, wh = height;
    SDL_GetWindowSize(window_, &ww, &wh); // the window manager may have given another size
    Screen::SetSize(ww, wh);
    Graphics::Get();
    // The result is not needed: without an audio device the window still opens.
    SdlAudio::Start();
    Log::Info("window opened " + std::to_string(width) + "x" + std::to_string(height));
    return true;
}

namespace {
// Only a real change is told: a restore after a maximise is no return from the background.
void SetBackground(bool background) {
    static bool inBackground = false;
    if (background == inBackground) return;
    inBackground = background;
    Host::Current().NotifyPause(background);
}
} // namespace

Window::~Window() {
    if (window_) SDL_DestroyWindow(window_);
}

void Window::BeginFrame() {
    if (!window_) return;
    auto& in = Input::Get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Screen::SetSize(e.window.data1, e.window.data2);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Host::Current().NotifyFocus(false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Host::Current().NotifyFocus(true);
            // A minimised window is the desktop's "app in the background".
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetBackground(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) SetBackground(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetBackground(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break; // the touch itself comes as a finger
            // `mouseDown_` pairs each press of finger 0 with one release; a second down in between
            // is dropped.
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                in.Press(ToScreen(e.button.x, e.button.y), 0);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                // Moved first, so the release lands at the event's position even if no motion
                // event led there.
                in.Move(ToScreen(e.button.x, e.button.y), 0);
                in.Release(0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (mouseDown_)
                in.Move(ToScreen(e.motion.x, e.motion.y), 0);
            else
                in.Hover(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Non-negative SDL ids land in 1 to 1000, clear of the mouse's finger 0: id 0 becomes
            // 1 and id 2005 becomes 6.
            int finger = 1 + int(e.tfinger.fingerId % 1000);
            // SDL gives finger positions as fractions from the top left. On a frame 720 high, y
            // 0.25 becomes 540 from the bottom.
            Vector2 p{e.tfinger.x * float(Screen::width()), (1 - e.tfinger.y) * float(Screen::height())};
            if (e.type == SDL_FINGERDOWN)
                in.Press(p, finger);
            else if (e.type == SDL_FINGERMOTION)
                in.Move(p, finger);
            else {
                in.Move(p, finger);
                in.Release(finger);
            }
            break;
        }
        case SDL_KEYDOWN:
            // Key repeat events are dropped, so a held key counts as one press.
            if (!e.key.repeat) in.PressKey(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            in.ReleaseKey(SDL_GetKeyName(e.key.keysym.sym));
            break;
        default:
            break;
        }
    }
}

void Window::EndFrame() {
    if (!window_) return;
    auto* g = Host::Current().GetModule<Graphics>();
    SDL_Surface* frame = g ? g->surface() : nullptr;
    // Fetched anew each frame, because SDL invalidates the window surface when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!frame || !target) return;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE); // the frame replaces what was shown
    // Equal sizes need only a plain copy. Otherwise, as when the frame has not caught up with a
    // resize, it is stretched to fill the window.
    if (frame->w == target->w && frame->h == target->h)
        SDL_BlitSurface(frame, nullptr, target, nullptr);
    else
        SDL_BlitScaled(frame, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(window_);
}

void Window::InjectClick(int x, int y) {
    InjectPointer(Pointer::Press, x, y);
    InjectPointer(Pointer::Release, x, y);
}

void Window::InjectPointer(Pointer step, int x, int y) {
    Window* w = Get();
    if (!w) {
        // Without a window the frame's own size stands in for it: at a height of 720, y 0 becomes
        // 719, as ToScreen() would give for a window of that size.
        auto& in = Input::Get();
        // Turned round in double: at the extremes of int the difference does not fit one.
        Vector2 p{float(x), float(double(Screen::height()) - 1 - double(y))};
        if (step == Pointer::Press) {
            in.Press(p, 0);
        } else {
            in.Move(p, 0);
            if (step == Pointer::Release) in.Release(0);
        }
        return;
    }
    SDL_Event e{};
    if (step == Pointer::Move) {
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(w->window_);
        // Must differ from SDL_TOUCH_MOUSEID, or BeginFrame() would skip the event as the echo of
        // a touch.
        e.motion.which = 0;
        // BeginFrame() does not read this mask: the move is a drag only after a press has set
        // `mouseDown_`, and a hover otherwise.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.type = step == Pointer::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(w->window_);
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = step == Pointer::Press ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void Window::InjectKey(const std::string& name) {
    Window* w = Get();
    SDL_Keycode code = w ? SDL_GetKeyFromName(name.c_str()) : SDLK_UNKNOWN;
    // A name SDL does not know cannot travel as a key event, so it goes straight to the input even
    // when a window is open.
    if (!w || code == SDLK_UNKNOWN) {
        Input::Get().PressKey(name);
        Input::Get().ReleaseKey(name);
        return;
    }
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        // Zeroed for each event, which leaves `repeat` at 0; BeginFrame() would ignore the key
        // down otherwise.
        SDL_Event e{};
        e.type = type;
        e.key.windowID = SDL_GetWindowID(w->window_);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&e);
    }
}

Texture Window::Capture() const {
    SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    SDL_Surface* rgba = target ? SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // With no window or a failed conversion the result is a 0 x 0 texture, which SaveScreenshot()
    // takes as failure.
    if (!rgba) return MakeTexture(0, 0);
    Texture t = MakeTexture(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL's rows run from the top, the texture's from the bottom: at a height of 270, y 0
        // reads row 269. Rows are stepped by `pitch`, which may be more than four bytes per pixel.
        auto* row = static_cast<const Uint8*>(rgba->pixels) + std::size_t(rgba->h - 1 - y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            t->SetPixel(x, y, Color32{p[0], p[1], p[2], 255});
        }
    }
    SDL_FreeSurface(rgba);
    return t;
}

bool Window::SaveScreenshot(const std::filesystem::path& file) const {
    std::string ext = file.extension().string();
    bool ok = false;
    // Only these two spellings give a BMP; any other extension is written as PNG data.
    if (ext == ".bmp" || ext == ".BMP") {
        SDL_Surface* target = window_ ? SDL_GetWindowSurface(window_) : nullptr;
        ok = target && SDL_SaveBMP(target, file.c_str()) == 0;
    } else {
        Texture t = Capture();
        ok = t->width() > 0 && WritePng(file, *t);
    }
    if (!ok) Log::Error("screenshot not written: " + file.string());
    return ok;
}

} // namespace host
