/*
 * Times how long a pointer is held, and hides an object at the next press. The long press starts
 * with the pointer going down, ripens in the frame updates, and ends by release or by sliding off.
 */
#include "ui/widgets/pointer_parts.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace rr {

RR_REGISTER_PART(UILongPressHandle);
RR_REGISTER_PART(UIPointerActive);

void UILongPressHandle::OnPointerDown(const PointerEvent& event) {
    isPressed_ = true;
    isLongPress_ = false;
    onPointerDown.Emit(event.position);
}

void UILongPressHandle::OnUpdate() {
    if (!isPressed_) return;
    pressTime_ += Time::Delta();
    // With a duration of 1 and frames of 0.25 seconds, the fourth update makes it a long press.
    if (pressTime_ < longPressDuration) return;
    pressTime_ = 0;
    isLongPress_ = true;
}

void UILongPressHandle::OnPointerUp(const PointerEvent& event) {
    if (pressTime_ < longPressDuration) LogInfo("[UILongPressHandle.OnPointerUp] Click down but not long press");
    Release(event);
}

void UILongPressHandle::Release(const PointerEvent& event) {
    pressTime_ = 0;
    isPressed_ = false;
    isLongPress_ = false;
    // The flags are lowered before the signal, so a listener that asks IsLongPress() here gets
    // false.
    onPointerUp.Emit(event.position);
}

// Asks the input directly, since a pointer handler would hear only of presses on its own object.
void UIPointerActive::OnUpdate() {
    const Input& input = Input::Current();
    const bool touched = !input.Touches().empty() && input.Touches().front().phase == TouchPhase::Began;
    if (touched || input.WasPressed(MouseButton::Left)) SetActive(false);
}

}  // namespace rr
