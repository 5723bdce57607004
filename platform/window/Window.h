#pragma once
#include <string>

#include "platform/core/Host.h"

struct SDL_Window;

namespace host {

// A desktop window: shows what the off-screen renderer drew, and turns SDL's mouse, touch
// and key events into the host's input (the mouse is finger 0, touches follow it).
// The game code never sees it: the same scenes run headless and windowed.
class Window : public Module {
public:
    // Opens a window where there is a display; false (and a log line) where there is none.
    static bool Open(int width = 1280, int height = 720, const std::string& title = "vroom");
    static bool IsOpen();
    static Window* Get();
    static bool DisplayAvailable();

    Window() = default;
    ~Window() override;

    bool quitRequested() const { return quit_; }

    void BeginFrame() override; // SDL events to input
    void EndFrame() override;   // present the drawn frame

private:
    bool Create(int width, int height, const std::string& title);
    SDL_Window* window_ = nullptr;
    bool quit_ = false;
    bool mouseDown_ = false;
};

} // namespace host
