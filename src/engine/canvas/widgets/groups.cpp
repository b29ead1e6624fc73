/*
 * A group can only lower a placement's opacity and its openness to hits, never raise them.
 */
#include "engine/canvas/widgets/groups.h"

#include "engine/math/scalar.h"

namespace rr {

RR_REGISTER_PART(Mask);
RR_REGISTER_PART(CanvasGroup);

void CanvasGroup::Restyle(Placement& placement) const {
    placement.tint.w *= Clamp01(alpha);
    placement.takesHits &= hitTest;
}

}  // namespace rr
