/*
 * Edits a line of text from the keyboard while focused and passes it to a label to draw. Each
 * update first places the caret for text set from outside, then edits, shows the result and
 * reports Return, so a submit carries what was typed that frame.
 */
#include "engine/canvas/widgets/input_field.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/widgets/groups.h"
#include "engine/core/time.h"
#include "engine/core/utf8.h"
#include "engine/input/input.h"
#include "engine/math/scalar.h"

namespace rr {
namespace {

constexpr float kBlinkSeconds = 0.5f;

}  // namespace

RR_REGISTER_PART(InputField);

void InputField::Focus() {
    focused_ = true;
    idleSeconds_ = 0;
    if (CanvasSystem* system = CanvasSystem::Current()) {
        pressBegan_ = system->onPressBegan.Subscribe([this](const PointerEvent&) { focused_ = false; });
    }
}

void InputField::OnCreate() {
    if (!label) return;
    label->wrap = label->richText = false;
    // The label slides its text to follow the caret, so what leaves the rectangle must be clipped.
    label->Object().GetOrAdd<Mask>();
}

void InputField::OnUpdate() {
    const Input& input = Input::Current();
    // Must come before Edit, which inserts and erases at the caret and needs it within the text.
    if (text != editedText_) caret_ = DecodeUtf8(text).size();
    if (focused_) Edit(input);
    editedText_ = text;
    Show();
    if (focused_ && input.WasPressed(Key::Return)) onSubmit.Emit(std::string(text));
}

void InputField::Edit(const Input& input) {
    std::u32string characters = DecodeUtf8(text);
    const size_t caretBefore = caret_;
    for (const char32_t typed : DecodeUtf8(input.TypedText())) {
        // Control characters are dropped; the editing keys are read separately.
        if (typed >= ' ') characters.insert(caret_++, 1, typed);
    }
    if (input.WasPressed(Key::Backspace) && caret_ > 0) characters.erase(--caret_, 1);
    // At the end of the text this erases nothing.
    if (input.WasPressed(Key::Delete)) characters.erase(caret_, 1);
    if (input.WasPressed(Key::LeftArrow) && caret_ > 0) --caret_;
    if (input.WasPressed(Key::RightArrow) && caret_ < characters.size()) ++caret_;
    if (input.WasPressed(Key::Home)) caret_ = 0;
    if (input.WasPressed(Key::End)) caret_ = characters.size();
    text = EncodeUtf8(characters);
    // Moving the caret restarts the blink, so it stays lit while the player types.
    idleSeconds_ = caret_ == caretBefore ? idleSeconds_ + Time::UnscaledDelta() : 0;
}

void InputField::Show() {
    if (placeholder) placeholder->SetActive(text.empty());
    if (!label) return;
    label->text = text;
    label->caret = focused_ ? std::optional(caret_) : std::nullopt;
    label->caretLit = Repeat(idleSeconds_, 2 * kBlinkSeconds) < kBlinkSeconds;
}

}  // namespace rr
