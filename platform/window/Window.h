#pragma once
#include <filesystem>
#include <string>

#include "platform/core/Host.h"
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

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

    // A left click at a window pixel (origin top left). With a window it goes through SDL's
    // event queue, so it is read like a real one; headless it is fed to the input directly.
    static void InjectClick(int x, int y);
    // One step of a pointer gesture at a window pixel, the same two ways; a release lands
    // where it is given.
    enum class Pointer { Press, Move, Release };
    static void InjectPointer(Pointer step, int x, int y);
    // A key pressed and let go, by its name ("Escape"), the same two ways.
    static void InjectKey(const std::string& name);
    // What the window shows now, and the same as a PNG or BMP file.
    Texture Capture() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

    void BeginFrame() override; // SDL events to input
    void EndFrame() override;   // present the drawn frame

private:
    bool Create(int width, int height, const std::string& title);
    Vector2 ToScreen(int x, int y) const; // window pixels to the drawn frame's, origin bottom left
    SDL_Window* window_ = nullptr;
    bool quit_ = false;
    bool mouseDown_ = false;
};

} // namespace host
