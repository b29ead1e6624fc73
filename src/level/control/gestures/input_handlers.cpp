/*
 * Turns touches and mouse buttons into clicks, drags, long presses and wheel events on the input
 * manager. Each device's OnUpdate reads the frame's input, filters it by the UI and the manager's
 * flags, and feeds pointers to the shared steps Press, Hold and Release, which belong in that
 * order because Press stores the start that the others measure from. A pointer's hover type
 * remembers whether it has become stationary or a drag. Short presses are collected as a click
 * that is reported after a brief wait, so repeated taps can arrive as one event with a count.
 */
#include "level/control/gestures/input_handlers.h"

#include <algorithm>
#include <utility>

#include "engine/canvas/canvas_system.h"
#include "engine/core/time.h"

namespace rr {
namespace {

using enum InputManager::CannotFlag;

constexpr float kClickCheckSeconds = 0.01f;
constexpr float kWheelPerPinchPixel = -0.01f;
constexpr int kWheelRestFrames = 10;

float SecondsSince(double time) { return static_cast<float>(Time::RealTime() - time); }

}  // namespace

InputHandler::InputHandler(InputManager& manager, const Rules& rules)
    : manager_(manager), pointers_(rules.pointerCount), rules_(rules) {}

// An end time of 0 means no long press. The mouse adds 0 seconds to the current time, so for it
// this stays false.
bool InputHandler::IsInLongPressState() const { return Time::RealTime() < longPressEnd_; }

void InputHandler::PressOnUI(const Sample& sample) {
    pointers_[sample.index].uiStartTime = Time::RealTime();
    manager_.onPointUIDown.Emit(sample.index, sample.position);
}

void InputHandler::ReleaseOnUI(const Sample& sample) {
    Pointer& pointer = pointers_[sample.index];
    manager_.onPointUIUp.Emit(sample.index, sample.position, SecondsSince(pointer.uiStartTime));
    pointer.hoverType = InputHoverType::None;
    pointer.down = false;
}

void InputHandler::Press(const Sample& sample) {
    Pointer& pointer = pointers_[sample.index];
    pointer.down = true;
    pointer.startPos = sample.position;
    pointer.startTime = Time::RealTime();
    if (!sample.overUI) manager_.onPointDown.Emit(sample.index, sample.position);
}

void InputHandler::Hold(const Sample& sample, bool moved) {
    const Pointer& pointer = pointers_[sample.index];
    // The distance is from the press, not from the last frame: with a limit of 20, a finger 12
    // away still counts as held still. Once it is a drag, a pause or a return near the start sends
    // nothing.
    if (moved && glm::distance(pointer.startPos, sample.position) > rules_.dragDistance) {
        Drag(sample);
    } else if (pointer.hoverType != InputHoverType::Drag) {
        HoldStill(sample);
    }
}

void InputHandler::Drag(const Sample& sample) {
    Pointer& pointer = pointers_[sample.index];
    const InputHoverType was = std::exchange(pointer.hoverType, InputHoverType::Drag);
    if (was == InputHoverType::Stationary && !sample.overUI) EndStationary(sample, SecondsSince(pointer.startTime));
    if (!MayDrag(sample.overUI)) return;

    if (was != InputHoverType::Drag) manager_.onDragBegin.Emit(sample.index, sample.position, pointer.startPos);
    // The last value is the whole way from the press: pressed at x 100, then at 130 and 140, it
    // sends 30 and 40.
    manager_.onDragMove.Emit(sample.index, sample.position, sample.position - pointer.startPos);
}

void InputHandler::HoldStill(const Sample& sample) {
    Pointer& pointer = pointers_[sample.index];
    const float held = SecondsSince(pointer.startTime);
    // Release counts a tap with the same limit, so a press of exactly that length is still a tap
    // and not a hold.
    if (held <= manager_.clickInterval) return;

    const InputHoverType was = std::exchange(pointer.hoverType, InputHoverType::Stationary);
    if (sample.overUI) return;
    if (was != InputHoverType::Stationary && !manager_.onStationaryBegin.Empty()) {
        longPressEnd_ = Time::RealTime() + rules_.longPressSeconds;
        manager_.onStationaryBegin.Emit(sample.index, sample.position);
    }
    manager_.onStationary.Emit(sample.index, sample.position, held);
}

void InputHandler::EndStationary(const Sample& sample, float held) {
    longPressEnd_ = 0;
    manager_.onStationaryEnd.Emit(sample.index, sample.position, held);
}

void InputHandler::Release(const Sample& sample) {
    Pointer& pointer = pointers_[sample.index];
    const float held = SecondsSince(std::exchange(pointer.startTime, 0));
    const Vec2 startPos = std::exchange(pointer.startPos, Vec2(0));
    const InputHoverType was = std::exchange(pointer.hoverType, InputHoverType::None);
    pointer.down = false;

    if (!sample.overUI) manager_.onPointUp.Emit(sample.index, sample.position, held);
    if (was == InputHoverType::Drag && MayDrag(sample.overUI)) manager_.onDragEnd.Emit(sample.index, sample.position);
    if (was == InputHoverType::Stationary && (!sample.overUI || rules_.endsStationaryOverUI))
        EndStationary(sample, held);
    // A quick drag gets here too, but CountTap starts no click when the release is too far from
    // the press.
    if (held <= manager_.clickInterval) CountTap(sample, startPos);
}

void InputHandler::CountTap(const Sample& sample, Vec2 startPos) {
    std::optional<ClickChecker>& click = pointers_[sample.index].click;
    const auto isNear = [&](Vec2 point) { return glm::distance(point, sample.position) <= rules_.clickRadius; };
    // Measured from the first tap. With a radius of 15, taps at x 100 and 110 make a count of 2;
    // one at 130 is 30 away, so that count is reported and the click emptied, and the code below
    // can start a new one at 130.
    if (click && !isNear(click->clickPos)) ReportClick(sample.index, sample.overUI);

    if (click) {
        ++click->clickCount;
    } else if (isNear(startPos)) {
        click = {Time::RealTime(), sample.position, 1};
    }
}

void InputHandler::ReportClick(int index, bool overUI) {
    // Must hold a click. It is taken out before the event, so the same click cannot be reported
    // twice.
    const ClickChecker click = *std::exchange(pointers_[index].click, std::nullopt);
    if (!overUI) manager_.onClick.Emit(index, click.clickPos, click.clickCount);
}

void InputHandler::ReportDueClicks(bool overUI) {
    for (int index = 0; index < std::ssize(pointers_); ++index) {
        const std::optional<ClickChecker>& click = pointers_[index].click;
        if (click && SecondsSince(click->startTime) >= kClickCheckSeconds) ReportClick(index, overUI);
    }
}

MobileInputHandler::MobileInputHandler(InputManager& manager)
    : InputHandler(manager, {.pointerCount = 5,
                             .clickRadius = 15,
                             .dragDistance = 20,
                             .longPressSeconds = 1.5f,
                             .endsStationaryOverUI = false}) {}

void MobileInputHandler::OnUpdate() {
    // Comes before the early return, since a click can fall due after the last finger has lifted.
    ReportDueClicks(false);

    const std::span<const Touch> touches = Input::Current().Touches();
    if (touches.empty()) {
        EndPinch();
        isInWheel_ = false;
        return;
    }
    if (Cannot(CannotAllInput)) return;
    if (touches.size() >= 2 && !Cannot(CannotScaleGesture)) return Pinch(touches[0], touches[1]);

    EndPinch();
    // A finger left over from a pinch does nothing until all have lifted; otherwise it could go on
    // as a drag from an old start position.
    if (isInWheel_) return;
    for (size_t i = 0; i < std::min(touches.size(), pointers_.size()); ++i)
        HandleTouch(static_cast<int>(i), touches[i]);
}

void MobileInputHandler::SetLastTouchHoverType() {
    const std::span<const Touch> touches = Input::Current().Touches();
    for (size_t i = 0; i < std::min(touches.size(), pointers_.size()); ++i) {
        if (touches[i].phase == TouchPhase::Stationary) pointers_[i].hoverType = InputHoverType::Stationary;
    }
}

void MobileInputHandler::Pinch(const Touch& first, const Touch& second) {
    if (!MayDrag(IsPointerUI(first.position))) return;

    isInWheel_ = true;
    const float before = std::exchange(lastDistance_, glm::distance(first.position, second.position));
    // The first frame has no earlier distance and only begins the pinch. After that, fingers
    // moving from 200 to 250 pixels apart send 50 * -0.01 = -0.5.
    before == 0 ? manager_.onWheelBegin.Emit() : manager_.onWheel.Emit((lastDistance_ - before) * kWheelPerPinchPixel);
}

void MobileInputHandler::EndPinch() {
    // The distance doubles as the flag, so calling this in each frame sends one end per pinch.
    if (std::exchange(lastDistance_, 0.0f) > 0) manager_.onWheelEnd.Emit();
}

void MobileInputHandler::HandleTouch(int index, const Touch& touch) {
    const Sample sample{index, touch.position, IsPointerUI(touch.position)};
    if (sample.overUI && touch.phase == TouchPhase::Began) PressOnUI(sample);
    if (sample.overUI && touch.phase == TouchPhase::Ended) ReleaseOnUI(sample);
    if (!MayDrag(sample.overUI)) return;

    switch (touch.phase) {
        case TouchPhase::Began: return Press(sample);
        case TouchPhase::Moved: return Hold(sample, true);
        case TouchPhase::Stationary: return Hold(sample, false);
        case TouchPhase::Ended: return Release(sample);
        case TouchPhase::Canceled: return;
    }
}

ComputerInputHandler::ComputerInputHandler(InputManager& manager)
    : InputHandler(manager, {.pointerCount = 3,
                             .clickRadius = 0.2f,
                             .dragDistance = 0,
                             .longPressSeconds = 0,
                             .endsStationaryOverUI = true}) {}

void ComputerInputHandler::OnUpdate() {
    const Input& input = Input::Current();
    const Vec2 position = input.MousePosition();
    const bool overUI = IsPointerUI(position);
    // Runs ahead of the checks below, so the UI gets its presses and releases even while all input
    // is blocked.
    for (int button = 0; overUI && button < std::ssize(pointers_); ++button)
        HandleButtonOnUI(input, {button, position, overUI});
    // HandleWheel stands last because it counts down its rest as a side effect, which stops while
    // the earlier checks hold input back.
    if (!MayDrag(overUI) || Cannot(CannotAllInput) || HandleWheel(input.WheelNotches(), overUI)) return;

    for (int button = 0; button < std::ssize(pointers_); ++button) HandleButton(input, {button, position, overUI});
    ReportDueClicks(overUI);
}

void ComputerInputHandler::HandleButtonOnUI(const Input& input, const Sample& sample) {
    const auto button = static_cast<MouseButton>(sample.index);
    if (input.WasPressed(button)) PressOnUI(sample);
    if (input.WasReleased(button) && !manager_.onPointUIUp.Empty()) ReleaseOnUI(sample);
}

void ComputerInputHandler::HandleButton(const Input& input, const Sample& sample) {
    const auto button = static_cast<MouseButton>(sample.index);
    if (input.WasPressed(button)) {
        Press(sample);
    } else if (input.WasReleased(button)) {
        Release(sample);
    } else if (input.IsHeld(button) && pointers_[sample.index].down) {
        // Only for a press that Press has seen; a button pushed down over the UI and moved off it
        // has no start point to drag from.
        Hold(sample, true);
    }
}

bool ComputerInputHandler::HandleWheel(float notches, bool overUI) {
    if (notches == 0) {
        // Ten frames in a row without a notch end the turn. A notch in between puts the count back
        // to 10, so slow turning stays one gesture with one begin.
        if (wheelTick_ > 0 && --wheelTick_ == 0 && !overUI) manager_.onWheelEnd.Emit();
        return false;
    }
    if (std::exchange(wheelTick_, kWheelRestFrames) == 0 && !overUI) manager_.onWheelBegin.Emit();
    if (!overUI) manager_.onWheel.Emit(notches);
    return true;
}

}  // namespace rr
