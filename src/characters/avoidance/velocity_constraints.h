// What a wall or another agent forbids. The velocities that would collide within the time horizon form a cone with its
// tip cut off; each constraint is the tangent to that shape nearest to the agent's present velocity.
#pragma once

#include <optional>

#include "characters/avoidance/agent_tree.h"
#include "characters/avoidance/obstacle_collection.h"
#include "characters/avoidance/velocity_program.h"

namespace rr {

// Nothing when `earlierLines` already keep the agent off the edge, or a neighbouring edge will.
std::optional<Line> ObstacleLine(const ORCAAgent& agent, const Obstacle& edge, const ObstacleCollection& walls,
                                 std::span<const Line> earlierLines);

// The agent's own share of the dodge, by the two weights; nothing when both are 0. Agents that overlap try to part
// within `deltaTime`.
std::optional<Line> AgentLine(const ORCAAgent& agent, const SeenAgent& other, float deltaTime);

}  // namespace rr
