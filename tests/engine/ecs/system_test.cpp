/*
 * Drives a world with uneven frames and records each run of a fixed-step system, to show that
 * leftover time carries into later frames.
 */
#include <gmock/gmock.h>

#include "engine/ecs/ecs.h"

namespace rr {
namespace {

std::vector<std::pair<float, double>> steps;  // the delta and elapsed time of each run

struct Stepped : System {
    using Group = FixedStepSimulationSystemGroup;
    void OnUpdate(Frame& frame) override { steps.emplace_back(frame.deltaTime, frame.elapsedTime); }
};

TEST(Systems, TheFixedRateGroupRunsOnceForEachWholeStepThatTheFramesReach) {
    World world;
    auto& fixed = *world.Systems().Find<FixedStepSimulationSystemGroup>();
    fixed.SetFixedStep(0.25f);
    world.Systems().Create<Stepped>();

    // Two frames of 0.125 make one step of 0.25, 0.75 makes three, and 0.375 makes one with 0.125
    // left: five steps, ending at 1.25.
    const std::pair<float, size_t> frames[] = {{0.125f, 0}, {0.125f, 1}, {0.75f, 3}, {0.f, 0}, {0.375f, 1}};
    for (const auto& [delta, runs] : frames) {
        steps.clear();
        world.Update(delta);
        EXPECT_EQ(steps.size(), runs) << "a frame of " << delta << " s";
        for (const auto& [stepDelta, elapsed] : steps) EXPECT_EQ(stepDelta, 0.25f);
    }
    EXPECT_EQ(steps.back().second, 1.25);
}

}  // namespace
}  // namespace rr
