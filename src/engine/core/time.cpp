/*
 * Advance derives all of a frame's values from the real time passed. Physics steps are the
 * difference between two running totals, so a fraction of a step carries over to later frames.
 */
#include "engine/core/time.h"

#include <algorithm>

#include "engine/math/integer.h"

namespace rr {
namespace {

int64_t PhysicsStepsIn(double seconds) { return ToInt<int64_t>(seconds / Time::kPhysicsStep); }

}  // namespace

constinit Time::State Time::now_;

void Time::SetScale(float scale) { now_.scale = scale > 0 ? scale : 0; }

void Time::Advance(double realSeconds) {
    const double passed = realSeconds > 0 ? realSeconds : 0;
    const int64_t stepsBefore = PhysicsStepsIn(now_.elapsed);

    now_.unscaledDelta = std::clamp(static_cast<float>(passed), kMinDelta, kMaxDelta);
    // After a stall of 0.5 s at scale 2, the unscaled delta is 0.1 and this one 0.2.
    now_.delta = std::max(now_.unscaledDelta * now_.scale, kMinDelta);
    now_.elapsed += now_.delta;
    now_.realTime += passed;
    now_.physicsSteps = static_cast<int>(PhysicsStepsIn(now_.elapsed) - stepsBefore);
    ++now_.frameCount;
}

void Time::Reset() { now_ = {}; }

}  // namespace rr
