/*
 * Queues reported events and replays them frame by frame as touches, held buttons and keys, typed
 * text and wheel turns. Post only stores; BeginFrame ages the last frame's state, then applies
 * events from the front until an Apply overload returns false, which leaves that event and those
 * behind it for the next frame. Left button and mouse moves pass through the finger overload, so
 * they obey its timing. The wheel is gathered first and becomes a pinch once the frame's events
 * are in.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

namespace rr {
namespace {

// Indexed by the value of Key, so the order must match that enum.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {"Space",     "Return",     "Escape",  "Backspace",
                                                               "Delete",    "Tab",        "UpArrow", "DownArrow",
                                                               "LeftArrow", "RightArrow", "Home",    "End"};

// Below 0, where no device's finger can clash with them.
constexpr std::int64_t kMouseSource = -1;
constexpr std::int64_t kWheelSource = -2;

constexpr float kPinchStartGap = 200;  // pixels between the wheel's fingers when they appear
// A pinch pushes the zoom and lets it coast, so even a fraction of a pixel is a clear step.
constexpr float kPinchPixelsPerNotch = 0.2f;

const Input* current = nullptr;

bool IsOver(const Touch& touch) { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; }

void MoveTo(Touch& touch, Vec2 position) {
    if (position == touch.position) return;
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    touch.phase = TouchPhase::Moved;
}

}  // namespace

std::string_view KeyName(Key key) { return kKeyNames[static_cast<int>(key)]; }

std::optional<Key> KeyFromName(std::string_view name) {
    const auto sameLetter = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (int key = 0; key < kKeyCount; ++key) {
        // The lengths must match too, so "Up" does not find "UpArrow".
        if (std::ranges::equal(kKeyNames[key], name, sameLetter)) return static_cast<Key>(key);
    }
    return std::nullopt;
}

Input::Input() { current = this; }

Input::~Input() {
    if (current == this) current = nullptr;
}

const Input& Input::Current() {
    if (current) return *current;
    static const Input idle;
    // Building `idle` ran the constructor, which pointed `current` at it; null must go on meaning
    // that there is no real input.
    current = nullptr;
    return idle;
}

std::int64_t Input::Now() {
    static std::int64_t last = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // If the clock still reads 500 after 500 was given out, this gives 501.
    last = std::max(last + 1, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    return last;
}

void Input::Post(InputEvent event) {
    const auto stamp = [](std::int64_t& moment) {
        if (moment == 0) moment = Now();
    };
    if (auto* finger = std::get_if<FingerEvent>(&event)) stamp(finger->moment);
    if (auto* button = std::get_if<MouseButtonEvent>(&event)) stamp(button->moment);
    queue_.push_back(std::move(event));
}

void Input::BeginFrame() {
    // Must come before the queue: it removes finished touches and ends Began, the two states that
    // make finger events wait.
    AgeTouches();
    buttons_.changed.reset();
    keys_.changed.reset();
    wheelNotches_ = 0;
    typedText_.clear();

    const auto apply = [this](const auto& event) { return Apply(event); };
    while (!queue_.empty() && std::visit(apply, queue_.front())) queue_.pop_front();
    UpdateWheelPinch();
}

int Input::PendingPresses() const {
    const auto isPress = [](const InputEvent& event) {
        const auto* finger = std::get_if<FingerEvent>(&event);
        const auto* button = std::get_if<MouseButtonEvent>(&event);
        return (finger && finger->kind == FingerEvent::Kind::Down) || (button && button->down);
    };
    return static_cast<int>(std::ranges::count_if(queue_, isPress));
}

void Input::AgeTouches() {
    // Backwards, so that erasing does not shift entries still to be visited. Both vectors lose the
    // same index, which keeps them paired.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (IsOver(touches_[i])) {
            touches_.erase(touches_.begin() + i);
            sources_.erase(sources_.begin() + i);
        } else {
            touches_[i].phase = TouchPhase::Stationary;
            touches_[i].deltaPosition = {};
        }
    }
}

// With ids 0 and 2 in use, a new touch gets 1.
void Input::AddTouch(std::int64_t source, Touch touch) {
    while (std::ranges::count(touches_, touch.fingerId, &Touch::fingerId) > 0) ++touch.fingerId;
    touches_.push_back(touch);
    sources_.push_back(source);
}

bool Input::Apply(const FingerEvent& event) {
    using enum FingerEvent::Kind;
    const auto source = std::ranges::find(sources_, event.source);
    if (source == sources_.end()) {
        // A move or release without a press is used up with no effect, as when the mouse moves
        // with no button down.
        if (event.kind != Down) return true;
        if (IsPinching()) {
            // A frame without fingers lets whoever follows the pinch see it end before the press begins.
            touches_.clear();
            sources_.clear();
            unpinchedNotches_ = 0;
            return false;
        }
        AddTouch(event.source, {.position = event.position, .pressMoment = event.moment});
        return true;
    }

    Touch& touch = touches_[source - sources_.begin()];
    // A new press by the same finger waits until the ended touch has been listed and removed;
    // anything else is dropped.
    if (IsOver(touch)) return event.kind != Down;
    // Even a move waits, so a press and release posted together show as Began in one frame and
    // Ended in the next.
    if (touch.phase == TouchPhase::Began) return false;
    MoveTo(touch, event.position);
    if (event.kind == Up) touch.phase = TouchPhase::Ended;
    if (event.kind == Cancel) touch.phase = TouchPhase::Canceled;
    return true;
}

bool Input::Apply(const MouseMoveEvent& event) {
    // While the finger refuses the move, the mouse position stays behind with it.
    if (!Apply(FingerEvent{FingerEvent::Kind::Move, kMouseSource, event.position})) return false;
    mousePosition_ = event.position;
    return true;
}

bool Input::Apply(const MouseButtonEvent& event) {
    const int button = static_cast<int>(event.button);
    if (buttons_.held[button] == event.down) return true;
    if (buttons_.changed[button]) return false;
    if (event.button == MouseButton::Left) {
        const auto kind = event.down ? FingerEvent::Kind::Down : FingerEvent::Kind::Up;
        // Asked before the button changes, so that a refusal leaves both untouched for the retry.
        if (!Apply(FingerEvent{kind, kMouseSource, mousePosition_, event.moment})) return false;
    }
    buttons_.held[button] = event.down;
    buttons_.changed[button] = true;
    return true;
}

bool Input::Apply(const WheelEvent& event) {
    const bool fingerIsDown = !touches_.empty() && !IsPinching();
    // A turn during a live touch is discarded; if the touches have all just ended, it waits for
    // them to go.
    if (fingerIsDown) return std::ranges::any_of(touches_, std::not_fn(IsOver));
    wheelNotches_ += event.notches;
    unpinchedNotches_ += event.notches;
    return true;
}

bool Input::Apply(const KeyEvent& event) {
    const int key = static_cast<int>(event.key);
    if (keys_.held[key] == event.down) return true;
    // Posting "a", Backspace down and up, then "b" gives "a" in one frame, the press in the next,
    // and the release with "b" in the third.
    if (keys_.changed[key] || (event.down && !typedText_.empty())) return false;
    keys_.held[key] = event.down;
    keys_.changed[key] = true;
    return true;
}

bool Input::Apply(const TextEvent& event) {
    // Text and editing keys get frames of their own: within one frame their order could not be told.
    if ((keys_.changed & keys_.held).any()) return false;
    typedText_ += event.text;
    return true;
}

// The fingers rest for their first frame, because a pinch is measured from where they were in the frame before.
void Input::UpdateWheelPinch() {
    if (!IsPinching()) {
        // Drops notches turned just before a press in the same frame.
        if (!touches_.empty()) unpinchedNotches_ = 0;
        if (unpinchedNotches_ == 0) return;
        for (const float side : {-0.5f, 0.5f}) {
            AddTouch(kWheelSource, {.position = mousePosition_ + Vec2(side * kPinchStartGap, 0),
                                    .phase = TouchPhase::Stationary,
                                    .fromWheel = true});
        }
    } else if (unpinchedNotches_ == 0) {
        // A frame without notches ends the pinch; its fingers vanish with no Ended phase.
        touches_.clear();
        sources_.clear();
    } else {
        Touch& right = touches_.back();
        // Three notches widen the gap from 200 to 200.6 pixels; negative ones narrow it.
        MoveTo(right, right.position + Vec2(unpinchedNotches_ * kPinchPixelsPerNotch, 0));
        unpinchedNotches_ = 0;
    }
}

}  // namespace rr
