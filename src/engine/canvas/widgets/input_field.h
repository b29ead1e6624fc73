// One line that the player types. It has the keyboard from a press on it until a press anywhere else.
#pragma once

#include <string>

#include "engine/canvas/pointer.h"
#include "engine/canvas/widgets/text.h"
#include "engine/core/signal.h"

namespace rr {

class Input;

class InputField final : public Widget, public PointerHandler {
public:
    std::string text;  // setting it puts the caret at the end
    Required<Text> label;
    Handle<SceneObject> placeholder;  // shown while the text is empty
    RR_FIELDS(text, label, placeholder)

    // The Return key.
    Signal<const std::string&> onSubmit;

    void Focus();
    bool IsFocused() const { return focused_; }

    bool TakesHits() const override { return true; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override { focused_ = false; }
    void OnPointerDown(const PointerEvent&) override { Focus(); }

    void Edit(const Input& input);
    void Show();

    Subscription pressBegan_;
    std::string editedText_;  // to notice that the game has set another
    size_t caret_ = 0;        // in characters
    float idleSeconds_ = 0;
    bool focused_ = false;
};

}  // namespace rr
