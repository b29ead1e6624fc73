#include "characters/avoidance/agent_tree.h"

#include <algorithm>

#include "engine/jobs/jobs.h"
#include "engine/math/geometry.h"

namespace rr {
namespace {

// Below this many agents a branch is built on the thread that reached it: handing it over would cost more.
constexpr int32_t kAgentsPerTask = 512;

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

    BuildTop(0);
}

// Each node's children go to the workers as two tasks, from the root down. A node's stretch of agents and of nodes is
// known before its children are built, so the tree is the same whoever builds which part.
void AgentTree::BuildTop(int32_t index) {
    if (nodes_[index].Size() <= kAgentsPerTask) return BuildBranch(index);
    Split(index);
    const int32_t left = index + 1, right = nodes_[index].right;
    ParallelInvoke([this, left] { BuildTop(left); }, [this, right] { BuildTop(right); });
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

// Gathers everyone in range and sorts them afterwards. Keeping a sorted list on the way would take a jump that cannot
// be predicted at nearly every step, and those were most of a crowd's cost. One for each thread, for its storage.
class AgentTree::Search {
public:
    // Of two at the same distance, the one whose leaf is reached first comes first, whatever the range.
    void Run(const AgentTree& tree, const ORCAAgent& agent, float rangeSq, std::vector<AgentNeighbor>& nearest) {
        nodes_ = tree.nodes_.data();
        agents_ = tree.agents_.data();
        position_ = agent.position;
        id_ = agent.id;
        rangeSq_ = rangeSq;
        wanted_ = std::min<size_t>(agent.maxNeighbors, tree.agents_.size());
        count_ = 0;
        if (const size_t room = 2 * wanted_ + kMaxLeafSize + kLanes; room > gathered_.size()) {
            gathered_.resize(room);
            distancesSq_.resize(room);
            sorted_.resize(room);
        }

        Visit(0);
        Sort();
        nearest.assign(sorted_.begin(), sorted_.begin() + std::min(count_, wanted_));
    }

private:
    static constexpr size_t kLanes = 8;  // distances that are compared at a time

    void Visit(int32_t index) {
        while (!nodes_[index].IsLeaf()) {
            const int32_t children[] = {index + 1, nodes_[index].right};
            const float toLeft = DistanceSqTo(nodes_[children[0]]);
            const float toRight = DistanceSqTo(nodes_[children[1]]);
            const bool leftFirst = toLeft < toRight;
            if (!(std::min(toLeft, toRight) < rangeSq_)) return;
            index = children[!leftFirst];
            if (!(std::max(toLeft, toRight) < rangeSq_)) continue;

            Visit(index);
            if (!(std::max(toLeft, toRight) < rangeSq_)) return;
            index = children[leftFirst];
        }
        Gather(nodes_[index]);
        if (count_ >= 2 * wanted_) Narrow();
    }

    float DistanceSqTo(const Node& node) const {
        const float dx = position_.x - Clamp(position_.x, node.min.x, node.max.x);
        const float dy = position_.y - Clamp(position_.y, node.min.y, node.max.y);
        return dx * dx + dy * dy;
    }

    // Each is written down, and stays only if the count moves past it.
    void Gather(const Node& leaf) {
        size_t count = count_;
        for (const SeenAgent& other : std::span(agents_ + leaf.begin, leaf.Size())) {
            const float distanceSq = DistanceSq(other.position, position_);
            gathered_[count] = &other;
            distancesSq_[count] = distanceSq;
            count += (distanceSq < rangeSq_) & (other.id != id_);
        }
        count_ = count;
    }

    // Keeps the nearest, and from now on takes only who is nearer than the last of them.
    void Narrow() {
        Sort();
        count_ = wanted_;
        for (size_t i = 0; i < count_; ++i) {
            gathered_[i] = sorted_[i].agent;
            distancesSq_[i] = sorted_[i].distanceSq;
        }
        rangeSq_ = distancesSq_[count_ - 1];
    }

    // Each one's place is the number of those who are nearer, or the first free one after it.
    void Sort() {
        std::fill_n(&distancesSq_[count_], kLanes, kFloatMax);
        std::fill_n(sorted_.begin(), count_, AgentNeighbor{});
        for (size_t i = 0; i < count_; ++i) {
            size_t place = CountNearerThan(distancesSq_[i]);
            while (sorted_[place].agent) ++place;
            sorted_[place] = {gathered_[i], distancesSq_[i]};
        }
    }

    int32_t CountNearerThan(float distanceSq) const {
        int32_t nearer = 0;
        const size_t padded = BatchCount(count_, kLanes) * kLanes;
        for (size_t i = 0; i < padded; ++i) nearer += distancesSq_[i] < distanceSq;
        return nearer;
    }

    const Node* nodes_ = nullptr;
    const SeenAgent* agents_ = nullptr;
    Vec2 position_{0};
    int32_t id_ = 0;
    float rangeSq_ = 0;
    size_t wanted_ = 0;
    size_t count_ = 0;  // of the two lists below
    std::vector<const SeenAgent*> gathered_;
    std::vector<float> distancesSq_;
    std::vector<AgentNeighbor> sorted_;
};

void AgentTree::FindNeighbors(const ORCAAgent& agent, std::vector<AgentNeighbor>& neighbors, float guessSq) const {
    neighbors.clear();
    if (agent.maxNeighbors <= 0 || agents_.empty()) return;

    thread_local Search search;
    const float rangeSq = agent.neighborDist * agent.neighborDist;
    if (guessSq < rangeSq) search.Run(*this, agent, guessSq, neighbors);
    if (std::ssize(neighbors) < agent.maxNeighbors) search.Run(*this, agent, rangeSq, neighbors);
}

}  // namespace rr
