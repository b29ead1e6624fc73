// The walls of a level. Vectors lie on the ground: their y is world z.
#pragma once

#include <vector>

#include "characters/avoidance/orca_agent.h"

namespace rr {

// Buffer element. One buffer is one closed outline, counter-clockwise as seen from above; two vertices make a segment
// that blocks from both sides.
struct ObstacleVertex {
    Vec2 position{0};
    ORCAAgentFlag flag = ORCAAgentFlag::Layer1;
    RR_FIELDS(position, flag)
};

struct ObstacleEdge {
    Vec4 startAndEnd{0};
    ORCAAgentFlag flag = ORCAAgentFlag::Layer1;

    Vec2 Start() const { return {startAndEnd.x, startAndEnd.y}; }
    Vec2 End() const { return {startAndEnd.z, startAndEnd.w}; }
};

// Singleton on the player system's entity: every edge that a move can run into.
struct NeighborsEdge {
    std::vector<ObstacleEdge> neighborsEdge;
};

}  // namespace rr
