// What the player does, polled once a frame. The window, or a test, reports events whenever it likes; BeginFrame
// makes them visible in order, at most one change per finger, button or key and frame, so that no tap is too quick
// to be seen. Positions are screen pixels from the bottom left corner, y up.
//
// The game reads only touches, so the left mouse button is also a finger and the wheel is a two-finger pinch.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/vector.h"

namespace rr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // the smallest number that was free when the finger came down
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    bool fromWheel = false;        // such a finger is never Began or Ended, so it presses nothing
    std::int64_t pressMoment = 0;  // when it came down, by Input::Now
};

enum class MouseButton { Left, Right, Middle };

enum class Key { Space, Return, Escape, Backspace, Delete, Tab, UpArrow, DownArrow, LeftArrow, RightArrow, Home, End };
inline constexpr int kKeyCount = static_cast<int>(Key::End) + 1;

std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);  // "Space", "UpArrow"; in any case

// `source` is whatever the device calls the finger; it is not negative.
// `moment` is on the clock of Input::Now, when the device saw it happen; 0 stamps it as it is posted.
struct FingerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    std::int64_t source = 0;
    Vec2 position;
    std::int64_t moment = 0;
};
struct MouseMoveEvent {
    Vec2 position;
};
struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = false;
    std::int64_t moment = 0;
};
struct WheelEvent {
    float notches = 0;  // positive is away from the player, which spreads the fingers
};
struct KeyEvent {
    Key key = Key::Space;
    bool down = false;
};
struct TextEvent {
    std::string text;  // UTF-8
};
using InputEvent = std::variant<FingerEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, KeyEvent, TextEvent>;

class Input {
public:
    Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input();

    // The input that was created last; while there is none, one on which nothing ever happens.
    static const Input& Current();

    // Nanoseconds of a steady clock, later at every call. Main thread only.
    static std::int64_t Now();

    void Post(InputEvent event);
    void BeginFrame();

    bool HasPendingEvents() const { return !queue_.empty(); }
    // Fingers and buttons that are to come down in later frames.
    int PendingPresses() const;

    // In the order the fingers came down. A finger is listed for the last time as Ended or Canceled.
    std::span<const Touch> Touches() const { return touches_; }

    Vec2 MousePosition() const { return mousePosition_; }
    float WheelNotches() const { return wheelNotches_; }  // turned in this frame
    bool IsHeld(MouseButton button) const { return buttons_.held[static_cast<int>(button)]; }
    bool WasPressed(MouseButton button) const { return Changed(buttons_, button) && IsHeld(button); }
    bool WasReleased(MouseButton button) const { return Changed(buttons_, button) && !IsHeld(button); }

    bool IsHeld(Key key) const { return keys_.held[static_cast<int>(key)]; }
    bool WasPressed(Key key) const { return Changed(keys_, key) && IsHeld(key); }
    bool WasReleased(Key key) const { return Changed(keys_, key) && !IsHeld(key); }
    const std::string& TypedText() const { return typedText_; }  // in this frame, UTF-8

private:
    struct Switches {
        std::bitset<kKeyCount> held;
        std::bitset<kKeyCount> changed;  // in this frame
    };
    static bool Changed(const Switches& switches, auto which) { return switches.changed[static_cast<int>(which)]; }

    // Each returns false when the event has to wait for the next frame.
    bool Apply(const FingerEvent& event);
    bool Apply(const MouseMoveEvent& event);
    bool Apply(const MouseButtonEvent& event);
    bool Apply(const WheelEvent& event);
    bool Apply(const KeyEvent& event);
    bool Apply(const TextEvent& event);

    void AgeTouches();
    void AddTouch(std::int64_t source, Touch touch);
    bool IsPinching() const { return !touches_.empty() && touches_.front().fromWheel; }
    void UpdateWheelPinch();

    std::deque<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::vector<std::int64_t> sources_;  // of touches_, by position
    Switches buttons_;
    Switches keys_;
    Vec2 mousePosition_;
    float wheelNotches_ = 0;
    float unpinchedNotches_ = 0;
    std::string typedText_;
};

}  // namespace rr
