#include "characters/avoidance/agent_tree.h"

#include <algorithm>

#include "engine/jobs/jobs.h"
#include "engine/math/scalar.h"

namespace rr {
namespace {

constexpr int32_t kAgentsPerBranch = 1500;

// Moves the agents below `split` to the front and counts them. Which side an agent falls on cannot be predicted, so
// swapping every one is quicker than a jump.
int32_t Partition(std::span<SeenAgent> agents, float Vec2::*axis, float split) {
    int32_t below = 0;
    for (SeenAgent& agent : agents) {
        const bool isBelow = agent.position.*axis < split;
        std::swap(agent, agents[below]);
        below += isBelow;
    }
    return below;
}

}  // namespace

void AgentTree::Build() {
    if (agents_.empty()) return;
    nodes_.resize(std::max(nodes_.size(), 2 * agents_.size()));
    nodes_[0] = {.end = static_cast<int32_t>(agents_.size())};

    branches_.clear();
    BuildTop(0);
    ParallelBatches(branches_.size(), 1, [this](size_t branch, size_t) { BuildBranch(branches_[branch]); });
}

void AgentTree::BuildTop(int32_t index) {
    if (nodes_[index].Size() <= kAgentsPerBranch) return branches_.push_back(index);
    Split(index);
    BuildTop(index + 1);
    BuildTop(nodes_[index].right);
}

void AgentTree::BuildBranch(int32_t index) {
    Split(index);
    if (nodes_[index].IsLeaf()) return;
    BuildBranch(index + 1);
    BuildBranch(nodes_[index].right);
}

// Measures the node and, unless it is a leaf, shares its agents between its children.
void AgentTree::Split(int32_t index) {
    Node& node = nodes_[index];
    const std::span<SeenAgent> agents(&agents_[node.begin], node.Size());

    float minX = kFloatMax, minY = kFloatMax, maxX = -kFloatMax, maxY = -kFloatMax;
    for (const SeenAgent& agent : agents) {
        minX = std::min(minX, agent.position.x);
        minY = std::min(minY, agent.position.y);
        maxX = std::max(maxX, agent.position.x);
        maxY = std::max(maxY, agent.position.y);
    }
    node.min = {minX, minY};
    node.max = {maxX, maxY};
    if (node.IsLeaf()) return;

    const auto axis = maxX - minX > maxY - minY ? &Vec2::x : &Vec2::y;
    int32_t leftSize = Partition(agents, axis, 0.5f * (node.max.*axis + node.min.*axis));
    // No line parts agents on one spot, such as a batch fresh from its marker. Halving them keeps the tree shallow.
    if (leftSize == 0 || leftSize == node.Size()) leftSize = node.Size() / 2;

    node.right = index + 2 * leftSize;
    nodes_[index + 1] = {.begin = node.begin, .end = node.begin + leftSize};
    nodes_[node.right] = {.begin = node.begin + leftSize, .end = node.end};
}

int AgentTree::DepthOf(int32_t index) const {
    return nodes_[index].IsLeaf() ? 1 : 1 + std::max(DepthOf(index + 1), DepthOf(nodes_[index].right));
}

class AgentTree::Search {
public:
    Search(const AgentTree& tree, const ORCAAgent& agent, std::span<AgentNeighbor> room)
        : tree_(tree),
          room_(room),
          x_(agent.position.x),
          y_(agent.position.y),
          id_(agent.id),
          rangeSq_(agent.neighborDist * agent.neighborDist) {}

    size_t Found() const { return found_; }

    void Visit(int32_t index) {
        const Node& node = tree_.nodes_[index];
        if (node.IsLeaf()) {
            for (int32_t i = node.begin; i < node.end; ++i) Offer(tree_.agents_[i]);
            return;
        }
        const float toLeft = DistanceSqTo(tree_.nodes_[index + 1]);
        const float toRight = DistanceSqTo(tree_.nodes_[node.right]);
        const bool leftFirst = toLeft < toRight;
        if (std::min(toLeft, toRight) < rangeSq_) Visit(leftFirst ? index + 1 : node.right);
        if (std::max(toLeft, toRight) < rangeSq_) Visit(leftFirst ? node.right : index + 1);
    }

private:
    float DistanceSqTo(const Node& node) const {
        const float dx = x_ - Clamp(x_, node.min.x, node.max.x);
        const float dy = y_ - Clamp(y_, node.min.y, node.max.y);
        return dx * dx + dy * dy;
    }

    void Offer(const SeenAgent& other) {
        const float dx = other.position.x - x_;
        const float dy = other.position.y - y_;
        const float distanceSq = dx * dx + dy * dy;
        if (!(distanceSq < rangeSq_) || other.id == id_) return;

        found_ = std::min(found_ + 1, room_.size());
        size_t place = found_ - 1;
        for (; place > 0 && distanceSq < room_[place - 1].distanceSq; --place) room_[place] = room_[place - 1];
        room_[place] = {&other, distanceSq};
        if (found_ == room_.size()) rangeSq_ = room_.back().distanceSq;
    }

    const AgentTree& tree_;
    std::span<AgentNeighbor> room_;
    size_t found_ = 0;
    float x_;
    float y_;
    int32_t id_;
    float rangeSq_;  // shrinks to the farthest neighbour once the room is full
};

void AgentTree::FindNeighbors(const ORCAAgent& agent, std::vector<AgentNeighbor>& neighbors) const {
    neighbors.resize(std::min<size_t>(std::max(agent.maxNeighbors, 0), agents_.size()));
    if (neighbors.empty()) return;

    Search search(*this, agent, neighbors);
    search.Visit(0);
    neighbors.resize(search.Found());
}

}  // namespace rr
