#pragma once

namespace rr {

// Singleton on the obstacle system's entity.
struct ObstacleCollection {
    bool updateObstacleKDTree = false;  // a scene has arrived: collect its obstacles again
};

}  // namespace rr
