// A window on a larger child, moved by dragging or the wheel. It masks its content, which glides on when let go and
// springs back from past either end. Content smaller than the view rests where its pivot says.
#pragma once

#include "engine/canvas/pointer.h"
#include "engine/canvas/widget.h"

namespace rr {

class ScrollView final : public Widget, public DragHandler {
public:
    Required<RectTransform> content;  // a child of this object
    bool horizontal = false;
    bool vertical = true;
    RR_FIELDS(content, horizontal, vertical)

    RectTransform& Viewport() const { return Transform(); }

    // (0, 0) shows the content's bottom left corner and (1, 1) its top right. Setting it ends any glide.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void Arrange(Axis axis) override;
    void Restyle(Placement& placement) const override { placement.ClipToRect(); }
    bool TakesHits() const override { return true; }

private:
    // The anchored positions between which the content may rest.
    struct Range {
        float low = 0, high = 0;
    };

    void OnUpdate() override;
    void OnDisable() override;
    bool OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { grab_.reset(); }
    void OnWheel(float notches) override;

    bool Scrolls(Axis axis) const { return content && (axis == kHorizontal ? horizontal : vertical); }
    Range RestRange(Axis axis) const;
    void MoveTo(Axis axis, float position);
    void Glide(Axis axis, float seconds);
    std::optional<Vec2> ToLocal(Vec2 windowPoint) const;

    std::optional<Vec2> grab_;  // while dragged: the content's position less the finger's
    Vec2 velocity_{0};          // canvas units a second
    bool moving_ = false;       // dragged, gliding or springing back
};

}  // namespace rr
