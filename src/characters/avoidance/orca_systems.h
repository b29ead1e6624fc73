// Crowd avoidance by ORCA (optimal reciprocal collision avoidance): each agent takes the velocity nearest to the one it
// wants that will hit no wall and no neighbour for a while, trusting the neighbours to do their share.
#pragma once

#include "app/messages/system_groups.h"
#include "characters/avoidance/agent_tree.h"

namespace rr {

// Collects every Buffer<ObstacleVertex> of the world into its ObstacleCollection and into NeighborsEdge, whenever the
// collection asks for it.
class ORCAObstacleSystem : public System {
public:
    using Group = ORCASystemGroup;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;
};

// Moves every agent toward its target. An agent that may not move follows its transform instead.
class ORCASimulatorSystem : public System {
public:
    using Group = ORCASystemGroup;
    using After = Systems<ORCAObstacleSystem>;

    void OnCreate(World& world) override;
    void OnUpdate(Frame& frame) override;

private:
    AgentTree agentTree_;
    std::vector<float> guessesSq_;  // by entity index: how far to look for its neighbours, going by its last step
};

}  // namespace rr
