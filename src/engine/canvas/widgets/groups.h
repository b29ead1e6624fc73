// Widgets that act on everything below their object.
#pragma once

#include "engine/canvas/widget.h"

namespace rr {

// Nothing outside its rectangle is drawn or hit.
class Mask final : public Widget {
public:
    void Restyle(Placement& placement) const override { placement.ClipToRect(); }
};

class CanvasGroup final : public Widget {
public:
    static constexpr std::string_view kMainField = "alpha";

    float alpha = 1;
    bool hitTest = true;  // false lets the pointer through the whole group
    RR_FIELDS(alpha, hitTest)

    void Restyle(Placement& placement) const override;
};

}  // namespace rr
