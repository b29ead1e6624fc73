// The walls of a level as avoidance sees them. Vectors lie on the ground: their y is world z.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "characters/avoidance/obstacle_edge.h"

namespace rr {

// A vertex of an outline, which also stands for the edge to the next. The obstacle's inside lies to the edge's left.
struct Obstacle {
    int32_t nextIndex = 0;
    int32_t prevIndex = 0;
    Vec2 direction{0};  // of unit length; zero when the next vertex lies on this one
    Vec2 point{0};
    bool convex = true;
    ORCAAgentFlag flag = ORCAAgentFlag::Layer1;
};

// Splits the plane along one edge.
struct ObstacleTreeNode {
    int32_t obstacleIndex = 0;
    int32_t left = -1;  // a node; -1 for an empty side
    int32_t right = -1;
};

struct ObstacleNeighbor {
    const Obstacle* obstacle = nullptr;
    float distanceSq = 0;
};

// Singleton on the obstacle system's entity.
struct ObstacleCollection {
    std::vector<Obstacle> obstacles;
    std::vector<ObstacleTreeNode> obstacleTree;  // the root first
    bool updateObstacleKDTree = false;           // the walls have changed: collect them again

    const Obstacle& Next(const Obstacle& obstacle) const { return obstacles[obstacle.nextIndex]; }
    const Obstacle& Previous(const Obstacle& obstacle) const { return obstacles[obstacle.prevIndex]; }

    // The outline has at least two vertices.
    void AddOutline(std::span<const ObstacleVertex> outline);

    // Cuts in two the edges that lie across a splitting line, so `obstacles` may grow.
    void BuildObstacleTree();

    // The edges within range that show their outside to `position`, the nearest first.
    void FindNeighbors(Vec2 position, float rangeSq, std::vector<ObstacleNeighbor>& neighbors) const;
};

}  // namespace rr
