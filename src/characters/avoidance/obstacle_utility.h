// Stops moves from passing through walls. Avoidance only steers round them, and forced moves do not even do that.
#pragma once

#include <span>

#include "characters/avoidance/obstacle_edge.h"

namespace rr::ObstacleUtility {

// Where a move from `from` to `planned` ends. One that would cross a wall of a layer that stops `flag` slides along it
// for this frame instead, and stays where it is when the slide would cross any wall at all. Both put it on the ground.
Vec3 CollideObstacles(std::span<const ObstacleEdge> neighborsEdge, ORCAAgentFlag flag, const ORCAFlagLut& agentFlags,
                      Vec3 from, Vec3 planned, float moveSpeed, float deltaTime);

}  // namespace rr::ObstacleUtility
