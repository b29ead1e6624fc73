#include "engine/host/window.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string_view>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/core/log.h"
#include "engine/host/display_loss.h"
#include "engine/host/end_request.h"
#include "engine/host/message_box.h"
#include "engine/input/input.h"

namespace rr {
namespace {

constexpr ScreenSize kSmallestWindow{640, 360};
// Each press takes a frame or two to be seen, so a burst of clicks would go on opening panels for seconds after the
// player has stopped. Beyond this many waiting presses, a new one is let go together with its release.
constexpr int kMostPendingPresses = 4;

constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_SPACE, Key::Space},    {SDLK_RETURN, Key::Return},       {SDLK_KP_ENTER, Key::Return},
    {SDLK_ESCAPE, Key::Escape},  {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_TAB, Key::Tab},        {SDLK_UP, Key::UpArrow},          {SDLK_DOWN, Key::DownArrow},
    {SDLK_LEFT, Key::LeftArrow}, {SDLK_RIGHT, Key::RightArrow},    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End}};

constexpr std::pair<Uint8, MouseButton> kMouseButtons[] = {{SDL_BUTTON_LEFT, MouseButton::Left},
                                                           {SDL_BUTTON_RIGHT, MouseButton::Right},
                                                           {SDL_BUTTON_MIDDLE, MouseButton::Middle}};

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + " (" + SDL_GetError() + ")"); }

// With no display to be found, SDL falls back on a driver that shows nothing, and the game would run unseen.
bool FellBackOnBlindDriver() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy");
}

// Turns SDL's events into input events. SDL measures from the top left, in points; the game from the bottom left, in
// pixels.
struct EventTranslator {
    Input& input;
    Vec2 points;
    Vec2 pixels;
    std::set<std::int64_t>& letGo;  // fingers, and mouse buttons below 0, whose presses were let go
    // SDL stamps an event as it reads it from the system, in the pump, so that is when it happened as far as the game
    // can tell. What the player did while a frame was worked out and shown is read before that frame counts as shown.
    std::int64_t seen;

    // False for a press that comes while too many wait, and for whatever that finger or button does until released.
    bool Keep(std::int64_t source, bool down, bool up) const {
        if (down && input.PendingPresses() >= kMostPendingPresses) letGo.insert(source);
        const bool kept = !letGo.contains(source);
        if (up) letGo.erase(source);
        return kept;
    }

    Vec2 AtFraction(Vec2 fraction) const { return Vec2(fraction.x, 1 - fraction.y) * pixels; }
    Vec2 AtPoint(int x, int y) const { return AtFraction((Vec2(x, y) + 0.5f) / points); }

    void PostFinger(FingerEvent::Kind kind, const SDL_TouchFingerEvent& event) const {
        // A laptop's touch pad reports fingers too, but it is already the mouse.
        if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
        const std::int64_t source = event.fingerId & INT64_MAX;
        if (!Keep(source, kind == FingerEvent::Kind::Down, kind == FingerEvent::Kind::Up)) return;
        input.Post(FingerEvent{kind, source, AtFraction({event.x, event.y}), seen});
    }

    void PostButton(const SDL_MouseButtonEvent& event) const {
        input.Post(MouseMoveEvent{AtPoint(event.x, event.y)});
        const bool down = event.state == SDL_PRESSED;
        for (const auto& [code, button] : kMouseButtons) {
            if (code == event.button && Keep(-1 - static_cast<int>(button), down, !down)) {
                input.Post(MouseButtonEvent{button, down, seen});
            }
        }
    }

    void PostKey(const SDL_KeyboardEvent& event) const {
        for (const auto& [code, key] : kKeys) {
            if (code == event.keysym.sym) input.Post(KeyEvent{key, event.state == SDL_PRESSED});
        }
    }

    void Post(const SDL_Event& event) const {
        switch (event.type) {
            case SDL_FINGERDOWN: return PostFinger(FingerEvent::Kind::Down, event.tfinger);
            case SDL_FINGERMOTION: return PostFinger(FingerEvent::Kind::Move, event.tfinger);
            case SDL_FINGERUP: return PostFinger(FingerEvent::Kind::Up, event.tfinger);
            case SDL_MOUSEMOTION: return input.Post(MouseMoveEvent{AtPoint(event.motion.x, event.motion.y)});
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return PostButton(event.button);
            case SDL_MOUSEWHEEL: return input.Post(WheelEvent{event.wheel.preciseY});
            case SDL_KEYDOWN:
            case SDL_KEYUP: return PostKey(event.key);
            case SDL_TEXTINPUT: return input.Post(TextEvent{event.text.text});
        }
    }
};

}  // namespace

Window::VideoDriver::VideoDriver(Kind kind) {
    // A finger on a touch screen must not arrive a second time as the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL would make an interrupt one more event, which a box that waits for its own would leave for later. Nothing
    // pumps an offscreen window's events, so that one leaves interrupts alone.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (kind == Kind::Offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!started) Fail("There is no display to open a window on");
    if (FellBackOnBlindDriver()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("There is no display to open a window on");
    }
    if (kind == Kind::OnScreen) ListenForEndRequests();
}

Window::VideoDriver::~VideoDriver() {
    StopListeningForEndRequests();
    const bool lost = DisplayLost();
    // The driver puts back the handlers that it found when it began, so the watch, begun after it, ends first.
    StopWatchingDisplay();
    // Its windows would wait for a lost display to confirm that they are gone, which it never does.
    if (!lost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

Window::Window(Kind kind, const std::string& title, ScreenSize size)
    : driver_(kind), window_(nullptr, SDL_DestroyWindow), context_(nullptr, SDL_GL_DeleteContext) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (window_ && kind == Kind::OnScreen) WatchDisplay(window_.get());
    if (window_) context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) Fail("Cannot draw with OpenGL ES 3.0");

    if (kind == Kind::OnScreen) {
        SDL_SetWindowMinimumSize(window_.get(), kSmallestWindow.width, kSmallestWindow.height);
        SDL_GL_SetSwapInterval(1);
    }
}

Window::~Window() {
    // What the display held went with it, and asking it to let go would wait for ever.
    if (DisplayLost()) {
        context_.release();
        window_.release();
        return;
    }
    const DisplayInUse closing;
    context_.reset();
    window_.reset();
}

ScreenSize Window::Size() const {
    ScreenSize size;
    SDL_GL_GetDrawableSize(window_.get(), &size.width, &size.height);
    return {std::max(size.width, 1), std::max(size.height, 1)};
}

bool Window::IsOutOfSight() const {
    return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool Window::PumpEvents(Input& input) {
    if (DisplayLost() || quitAsked_ || EndRequested()) return false;
    SDL_PumpEvents();
    ScreenSize points;
    SDL_GetWindowSize(window_.get(), &points.width, &points.height);
    const ScreenSize pixels = Size();
    const EventTranslator translator{
        input, {points.width, points.height}, {pixels.width, pixels.height}, letGo_, Input::Now()};

    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) return false;
        translator.Post(event);
    }
    return !DisplayLost() && !EndRequested();
}

bool Window::WaitForInput(double seconds) {
    return seconds > 0 && SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000))) == 1;
}

void Window::Present() {
    if (!DisplayLost()) SDL_GL_SwapWindow(window_.get());
}

bool Window::ShowMessage(const std::string& text) {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy" || DisplayLost()) return false;
    if (EndRequested()) {
        LogWarning("The game was asked to end, so this is not shown but left here: {}", text);
        return false;
    }
    const MessageBoxEnd end = ShowMessageBox(SDL_GetWindowTitle(window_.get()), text, window_.get());
    // The box may have drawn with a context of its own, and the game's next frame would then draw with none.
    SDL_GL_MakeCurrent(window_.get(), context_.get());
    quitAsked_ = quitAsked_ || end == MessageBoxEnd::QuitAsked;
    return end != MessageBoxEnd::NotShown;
}

std::filesystem::path UserDataFolder(const std::string& program, std::string& whyNone) {
    const std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetPrefPath("", program.c_str()), SDL_free);
    if (folder) return folder.get();
    const bool homeless = !std::getenv("HOME") && !std::getenv("XDG_DATA_HOME");
    whyNone = homeless ? "there is no home folder (HOME is not set)"
                       : fmt::format("the player's data folder cannot be made ({})", SDL_GetError());
    return {};
}

}  // namespace rr
