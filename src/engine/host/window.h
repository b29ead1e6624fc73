// The desktop window and its OpenGL ES 3.0 context, which is current for as long as the window lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

struct SDL_Window;

namespace rr {

class Input;

struct ScreenSize {
    int width = 1280;  // pixels
    int height = 720;

    bool operator==(const ScreenSize&) const = default;
};

class Window {
public:
    // An offscreen window needs no display. It is only a surface to draw on.
    enum class Kind { OnScreen, Offscreen };

    // Throws std::runtime_error, with one line for the player, when there is no display or no OpenGL ES.
    Window(Kind kind, const std::string& title, ScreenSize size);
    Window(const Window&) = delete;
    ~Window();

    ScreenSize Size() const;
    // Minimised, or hidden by the desktop.
    bool IsOutOfSight() const;

    // Hands what the player did to `input`. False once the player has asked to quit, or the display has gone.
    bool PumpEvents(Input& input);
    // Waits as long as that for the player to do something. True if they did; PumpEvents then has it.
    bool WaitForInput(double seconds);
    void Present();

    // In a box over the window, with the window's title, until the player closes it. False when none can be shown, as
    // on a driver that shows nothing, where nobody could close it. A request to end that comes meanwhile closes the
    // box, and PumpEvents then returns false.
    bool ShowMessage(const std::string& text);

private:
    struct VideoDriver {
        explicit VideoDriver(Kind kind);
        VideoDriver(const VideoDriver&) = delete;
        ~VideoDriver();
    };

    VideoDriver driver_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(void*)> context_;
    std::set<std::int64_t> letGo_;
    bool quitAsked_ = false;  // while a box was up
};

// The folder that the system gives this player for the program's files, made if it was not there. Empty when there is
// none, and then `whyNone` says why: no home folder, or one where the folder cannot be made.
std::filesystem::path UserDataFolder(const std::string& program, std::string& whyNone);

}  // namespace rr
