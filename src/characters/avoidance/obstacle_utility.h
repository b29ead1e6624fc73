// Hard collision, for moves that do not go through avoidance: pulls, knock-backs and dashes. A move that crosses a wall
// becomes one frame's slide along it, and a slide that would cross any wall becomes standing still. Safe in jobs.
//
// A wall stops a mover when the wall's layer lists the mover's, which is the other way round from avoidance.
#pragma once

#include <optional>
#include <span>

#include "characters/avoidance/obstacle_edge.h"

namespace rr::ObstacleUtility {

// Where a move from `from` to `planned` ends; on the ground if a wall had a say. The slide goes the way that the move
// was heading.
Vec3 CollideObstacles(std::span<const ObstacleEdge> neighborsEdge, ORCAAgentFlag flag, const ORCAFlagLut& agentFlags,
                      Vec3 from, Vec3 planned, float moveSpeed, float deltaTime);

// For looking ahead: these slide up or down the field, also try the move a little lower in z, and give nothing when
// the way is clear. Only a wall that the move enters from outside is in the way: one that it leaves is not.
std::optional<Vec3> CollideObstaclesToGreaterZ(std::span<const ObstacleEdge> neighborsEdge, ORCAAgentFlag flag,
                                               const ORCAFlagLut& agentFlags, Vec3 from, Vec3 planned, float moveSpeed,
                                               float deltaTime);
std::optional<Vec3> CollideObstaclesToLessZ(std::span<const ObstacleEdge> neighborsEdge, ORCAAgentFlag flag,
                                            const ORCAFlagLut& agentFlags, Vec3 from, Vec3 planned, float moveSpeed,
                                            float deltaTime);

}  // namespace rr::ObstacleUtility
