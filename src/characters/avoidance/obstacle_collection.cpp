/*
 * Turns outlines into linked edges and sorts these into a binary tree that splits the plane, so
 * that a search can pass over walls out of range. Outlines are added first, then the tree is
 * built, then searches run; an edge added later is not found until the next build. Edges refer to
 * each other by index, since cutting one appends to the array and may move it. Search results are
 * pointers into that array, so adding or building can leave them dangling.
 */
#include "characters/avoidance/obstacle_collection.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/math/geometry.h"

namespace rr {
namespace {

// Positive when `c` lies to the left of the line from `a` to `b`.
float LeftOf(Vec2 a, Vec2 b, Vec2 c) { return Cross(a - c, b - a); }

// From (0, 0) to (4, 0) with the point (1, 3), `along` is 4 / 16 = 0.25, the nearest spot (1, 0)
// and the result 9. A segment too short to divide by counts as its start.
float DistanceSqToSegment(Vec2 a, Vec2 b, Vec2 point) {
    constexpr float kShortestSq = 0.00001f;
    const float lengthSq = DistanceSq(a, b);
    const float along = lengthSq <= kShortestSq ? -1 : glm::dot(point - a, b - a) / lengthSq;
    return DistanceSq(along < 0 ? a : along > 1 ? b : Lerp(a, b, along), point);
}

class TreeBuilder {
public:
    explicit TreeBuilder(ObstacleCollection& collection) : collection_(collection) {}

    // Returns the new node's index, or -1 when there is nothing to sort. Each edge ends up as the
    // splitter of exactly one node.
    int32_t BuildObstacleTreeRecursive(const std::vector<int32_t>& indices) {
        if (indices.empty()) return -1;

        const int32_t splitter = ChooseSplitter(indices);
        std::vector<int32_t> left, right;
        for (const int32_t index : indices) {
            if (index == splitter) continue;
            const Side side = SideOf(splitter, index);
            if (side != Side::Both) {
                (side == Side::Left ? left : right).push_back(index);
                continue;
            }
            const bool startsLeft = LeftOf(Start(splitter), End(splitter), Start(index)) > 0;
            (startsLeft ? left : right).push_back(index);
            (startsLeft ? right : left).push_back(Cut(splitter, index));
        }

        // The slot is taken before the children are built, which puts the root at 0. Their
        // recursion can move the array, so the node is written through its index afterwards.
        const auto node = static_cast<int32_t>(collection_.obstacleTree.size());
        collection_.obstacleTree.emplace_back();
        const ObstacleTreeNode built{splitter, BuildObstacleTreeRecursive(left), BuildObstacleTreeRecursive(right)};
        collection_.obstacleTree[node] = built;
        return node;
    }

private:
    enum class Side { Left, Right, Both };
    // The sizes of a split's larger and smaller side. The lower pair is the better split.
    using Balance = std::pair<size_t, size_t>;

    Vec2 Start(int32_t edge) const { return collection_.obstacles[edge].point; }
    Vec2 End(int32_t edge) const { return Start(collection_.obstacles[edge].nextIndex); }

    // Within kEpsilon of the line counts as on it, so an edge that merely touches the line is not
    // cut. One that lies along it goes left.
    Side SideOf(int32_t splitter, int32_t edge) const {
        const float start = LeftOf(Start(splitter), End(splitter), Start(edge));
        const float end = LeftOf(Start(splitter), End(splitter), End(edge));
        if (start >= -kEpsilon && end >= -kEpsilon) return Side::Left;
        return start <= kEpsilon && end <= kEpsilon ? Side::Right : Side::Both;
    }

    int32_t ChooseSplitter(const std::vector<int32_t>& indices) const {
        // No candidate can reach this, as a side holds at most the other size() - 1 edges. Even a
        // lone edge is therefore chosen properly.
        Balance best{indices.size(), indices.size()};
        int32_t chosen = indices.front();
        for (const int32_t candidate : indices) {
            Balance balance{0, 0};
            size_t left = 0, right = 0;
            for (const int32_t other : indices) {
                if (other == candidate) continue;
                const Side side = SideOf(candidate, other);
                // An edge across the line counts on both sides: two left, one right and one across
                // give (3, 2), which beats (4, 0).
                left += side != Side::Right;
                right += side != Side::Left;
                balance = {std::max(left, right), std::min(left, right)};
                // Both numbers can only grow, so this candidate can no longer win. On a tie the
                // earlier one stays.
                if (balance >= best) break;
            }
            if (balance < best) {
                best = balance;
                chosen = candidate;
            }
        }
        return chosen;
    }

    // Ends the edge on the splitter's line, and returns the new edge that is the rest of it.
    int32_t Cut(int32_t splitter, int32_t edge) {
        const Vec2 line = End(splitter) - Start(splitter);
        // Side::Both means the ends lie on opposite sides, so the divisor is not zero. For the
        // line (0, 0) to (1, 0) and an edge from (2, 1) to (2, -3), t is 1 / 4 and the cut falls
        // at (2, 0).
        const float t = Cross(line, Start(edge) - Start(splitter)) / Cross(line, Start(edge) - End(edge));

        std::vector<Obstacle>& obstacles = collection_.obstacles;
        Obstacle piece = obstacles[edge];
        piece.point = Lerp(Start(edge), End(edge), t);
        piece.prevIndex = edge;
        // The cut lies inside a straight edge, so it makes no inward corner.
        piece.convex = true;

        const auto index = static_cast<int32_t>(obstacles.size());
        obstacles[edge].nextIndex = index;
        // `piece` still holds the edge's old successor, which now has to point back to the new
        // piece.
        obstacles[piece.nextIndex].prevIndex = index;
        obstacles.push_back(piece);
        return index;
    }

    ObstacleCollection& collection_;
};

struct NeighborSearch {
    const ObstacleCollection& collection;
    Vec2 position;
    float rangeSq;
    std::vector<ObstacleNeighbor>& neighbors;

    void QueryObstacleNeighborsRecursive(int32_t nodeIndex) const {
        if (nodeIndex < 0) return;
        const ObstacleTreeNode& node = collection.obstacleTree[nodeIndex];
        const Obstacle& edge = collection.obstacles[node.obstacleIndex];
        const Vec2 end = collection.Next(edge).point;

        const float side = LeftOf(edge.point, end, position);
        QueryObstacleNeighborsRecursive(side >= 0 ? node.left : node.right);
        // Compares the squared distance to the splitting line: `side` is that distance times the
        // edge's length. With length 4 and `side` -8 it is 64 / 16 = 4. Out of range, neither the
        // edge nor the far side can matter.
        if (side * side / DistanceSq(edge.point, end) < rangeSq) {
            if (side < 0) InsertObstacleNeighbor({&edge, DistanceSqToSegment(edge.point, end, position)});
            QueryObstacleNeighborsRecursive(side >= 0 ? node.right : node.left);
        }
    }

    void InsertObstacleNeighbor(ObstacleNeighbor neighbor) const {
        if (!(neighbor.distanceSq < rangeSq)) return;
        // Equal distances stay in the order in which they were found.
        const auto place = std::ranges::upper_bound(neighbors, neighbor.distanceSq, {}, &ObstacleNeighbor::distanceSq);
        neighbors.insert(place, neighbor);
    }
};

}  // namespace

void ObstacleCollection::AddOutline(std::span<const ObstacleVertex> outline) {
    const auto first = static_cast<int32_t>(obstacles.size());
    const auto count = static_cast<int32_t>(outline.size());
    for (int32_t i = 0; i < count; ++i) {
        // Wraps round within this outline: with four vertices, the first has 3 as its previous and
        // the last has 0 as its next.
        const int32_t previous = (i + count - 1) % count;
        const int32_t next = (i + 1) % count;
        const Vec2 point = outline[i].position;
        obstacles.push_back({
            .nextIndex = first + next,
            .prevIndex = first + previous,
            .direction = NormalizeSafe(outline[next].position - point),
            .point = point,
            .convex = count == 2 || LeftOf(outline[previous].position, point, outline[next].position) >= 0,
            .flag = outline[i].flag,
        });
    }
}

void ObstacleCollection::BuildObstacleTree() {
    // Lists only the edges there are before any cut; the recursion passes new pieces on itself.
    std::vector<int32_t> indices(obstacles.size());
    std::iota(indices.begin(), indices.end(), 0);
    obstacleTree.clear();
    TreeBuilder(*this).BuildObstacleTreeRecursive(indices);
}

void ObstacleCollection::FindNeighbors(Vec2 position, float rangeSq, std::vector<ObstacleNeighbor>& neighbors) const {
    neighbors.clear();
    if (!obstacleTree.empty()) NeighborSearch{*this, position, rangeSq, neighbors}.QueryObstacleNeighborsRecursive(0);
}

}  // namespace rr
