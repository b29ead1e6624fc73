#pragma once

namespace rr {

// Motion that a player follows, unlike a figure's sway: a one-off animation or tween, a text that changed. A menu at
// rest is drawn seldom, and at the full rate again from the frame after something reports it.
void ReportMotion();
// Whether something reported motion since the last call.
bool TakeMotion();

}  // namespace rr
