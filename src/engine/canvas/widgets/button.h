// Its whole rectangle can be pressed, with or without a picture. It sinks and darkens under the finger, together with
// all that lies on it.
#pragma once

#include "engine/canvas/pointer.h"
#include "engine/canvas/widget.h"
#include "engine/core/signal.h"

namespace rr {

class Button : public Widget, public PointerHandler {
public:
    bool interactable = true;
    float pressedScale = 0.94f;
    Color pressedTint{0.88f, 0.88f, 0.88f, 1};
    Color disabledTint{0.72f, 0.72f, 0.72f, 1};
    RR_FIELDS(interactable, pressedScale, pressedTint, disabledTint)

    Signal<> onClick;

    void Restyle(Placement& placement) const override;
    bool TakesHits() const override { return true; }
    bool IsPressable() const override { return interactable; }

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override { held_ = true; }
    void OnPointerEnter(const PointerEvent&) override { held_ = true; }
    void OnPointerUp(const PointerEvent&) override { held_ = false; }
    void OnPointerExit(const PointerEvent&) override { held_ = false; }
    void OnPointerClick(const PointerEvent&) override;

private:
    bool held_ = false;
    float depth_ = 0;  // 0 at rest, 1 pressed right in
};

}  // namespace rr
