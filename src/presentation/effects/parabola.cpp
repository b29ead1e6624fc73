/*
 * Finds the gravity and launch speed of a throw from its end heights, peak and duration, by first
 * working out when it peaks.
 */
#include "presentation/effects/parabola.h"

#include <algorithm>

#include "engine/math/scalar.h"

namespace rr {

namespace {

float NonZero(float time) { return time == 0 ? kEpsilon : time; }

float TimeToTop(float up, float down, float t) {
    // Equal ends would make `a` zero in the division below.
    if (std::abs(down - up) < kEpsilon) return NonZero(t * 0.5f);
    const float a = 2 * (up - down);
    // Rise and fall share one g, so the peak time T solves up * (t - T)^2 = down * T^2. Up 4, down
    // 1 and t 3 give the roots 6 and 2, and only 2 lies within the flight.
    const float b = -4 * up * t;
    const float discriminant = b * b - 8 * a * up * t * t;
    const float root = std::sqrt(discriminant > 0 ? discriminant : kEpsilon);
    const float first = NonZero((root - b) / (2 * a));
    return first > 0 && first < t ? first : NonZero((-b - root) / (2 * a));
}

}  // namespace

ParabolaArc GetGAndV0(float startPosY, float targetPosY, float h, float t) {
    const float top = std::max(startPosY, targetPosY) + h;
    const float up = top - startPosY;
    const float timeUp = TimeToTop(up, top - targetPosY, t);
    const float g = 2 * up / (timeUp * timeUp);
    return {g, timeUp * g};
}

}  // namespace rr
