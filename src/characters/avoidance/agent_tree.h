// Finds an agent's nearest neighbours in a crowd. A k-d tree that is built afresh every frame, in storage that it
// keeps.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "characters/avoidance/orca_agent.h"
#include "engine/math/scalar.h"

namespace rr {

// What others see of an agent: its state before anyone has moved in this frame.
struct SeenAgent {
    Vec2 position{0};
    Vec2 velocity{0};
    float radius = 0;
    float weight = 0;
    int32_t id = 0;
    ORCAAgentFlag flag = ORCAAgentFlag::Layer1;
};

inline SeenAgent SeenOf(const ORCAAgent& agent) {
    return {agent.position, agent.velocity, agent.radius, agent.weight, agent.id, agent.flag};
}

struct AgentNeighbor {
    const SeenAgent* agent = nullptr;
    float distanceSq = 0;
};

class AgentTree {
public:
    void Add(const ORCAAgent& agent) { agents_.push_back(SeenOf(agent)); }
    // The crowd to build from, to be filled at once.
    std::vector<SeenAgent>& Agents() { return agents_; }
    void Build();

    // The `maxNeighbors` nearest others within `neighborDist`, the nearest first. Any thread may ask. A good guess at
    // the squared distance within which they all are makes it quicker; no guess changes the answer.
    void FindNeighbors(const ORCAAgent& agent, std::vector<AgentNeighbor>& neighbors, float guessSq = kFloatMax) const;

    // The levels from the root to the deepest leaf.
    int Depth() const { return agents_.empty() ? 0 : DepthOf(0); }

private:
    static constexpr int32_t kMaxLeafSize = 10;

    // Covers agents [begin, end). An inner node's left child follows it.
    struct Node {
        int32_t begin = 0;
        int32_t end = 0;
        int32_t right = 0;
        Vec2 min{0};
        Vec2 max{0};

        int32_t Size() const { return end - begin; }
        bool IsLeaf() const { return Size() <= kMaxLeafSize; }
    };
    class Search;

    void Split(int32_t index);
    void BuildTop(int32_t index);
    void BuildBranch(int32_t index);
    int DepthOf(int32_t index) const;

    std::vector<SeenAgent> agents_;  // in the order of the leaves
    std::vector<Node> nodes_;        // two for each agent, so that every branch knows its own stretch in advance
};

}  // namespace rr
