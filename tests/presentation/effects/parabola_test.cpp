/*
 * Checks that a throw from height 0 reaches its target after 2 s and peaks 3 above the higher end,
 * at 8 for a target of 5.
 */
#include "presentation/effects/parabola.h"

#include <gtest/gtest.h>

namespace rr {

namespace {

TEST(Parabola, PeaksAboveTheHigherEndAndLandsOnTime) {
    constexpr float kRise = 3, kTime = 2;
    for (const float target : {0.0f, 5.0f, -5.0f}) {
        const auto [g, v0] = GetGAndV0(0, target, kRise, kTime);
        EXPECT_NEAR(v0 * kTime - g * kTime * kTime / 2, target, 1e-3f);
        EXPECT_NEAR(v0 * v0 / (2 * g), std::max(target, 0.0f) + kRise, 1e-3f);
    }
}

}  // namespace

}  // namespace rr
