// A best-first (A*) search over any graph whose elements can be compared for equality. That is all it asks of them, so
// finding an element's node is a linear scan and a search suits hundreds of elements, not millions.
#pragma once

#include <vector>

#include "app/util/path_nodes.h"

namespace rr::Pather {

inline constexpr float kImpassable = kFloatMax;

template <class T>
struct AdjacentCost {
    T element{};
    float cost = 0;  // of the edge to it, or kImpassable
};

template <class T>
class IGraph {
public:
    virtual ~IGraph() = default;

    virtual float LeastCostEstimate(const T& from, const T& to) = 0;
    // Appends one entry for each neighbour.
    virtual void AdjacentCost(const T& element, std::vector<Pather::AdjacentCost<T>>& adjacents) = 0;
};

enum class SolveResult { Solved, NoSolution, StartEndSame };

// Keeps its nodes between searches. The graph must outlive it.
template <class T>
class Finder {
public:
    explicit Finder(IGraph<T>& graph) : graph_(graph) {}

    // Appends the path end first and start last, and leaves `path` alone unless solved. `totalCost` is always set to 0.
    SolveResult Solve(const T& start, const T& end, std::vector<T>& path, float& totalCost) {
        totalCost = 0;
        if (IsMissing(start) || IsMissing(end)) return SolveResult::NoSolution;
        if (start == end) return SolveResult::StartEndSame;

        const ClearOnExit clearOnExit{*this};
        const PathNode<T>* goal = Search(start, end);
        for (const PathNode<T>* node = goal; node; node = node->parent) path.push_back(node->element);
        return goal ? SolveResult::Solved : SolveResult::NoSolution;
    }

    const PathNodePool<T>& Pool() const { return pathNodePool_; }

private:
    // Also when the graph throws.
    struct ClearOnExit {
        Finder& finder;
        ~ClearOnExit() {
            finder.openQueue_.Clear();
            finder.pathNodePool_.StoreAll();
        }
    };

    const PathNode<T>* Search(const T& start, const T& end) {
        PathNode<T>& first = *pathNodePool_.GetPathNode(start);
        first.gValue = 0;
        openQueue_.Push(first);

        while (PathNode<T>* node = openQueue_.Pop()) {
            node->inClose = true;
            if (node->element == end) return node;
            Expand(*node, end);
        }
        return nullptr;
    }

    // A closed node is never reopened.
    void Expand(PathNode<T>& node, const T& end) {
        adjacents_.clear();
        graph_.AdjacentCost(node.element, adjacents_);

        for (const auto& [element, cost] : adjacents_) {
            if (cost == kImpassable) continue;
            PathNode<T>* neighbour = pathNodePool_.GetPathNode(element);
            if (!neighbour || neighbour->inClose || !(node.gValue + cost < neighbour->gValue)) continue;

            if (neighbour->inOpen) openQueue_.Remove(*neighbour);
            neighbour->gValue = node.gValue + cost;
            neighbour->hValue = graph_.LeastCostEstimate(element, end);
            neighbour->parent = &node;
            openQueue_.Push(*neighbour);
        }
    }

    IGraph<T>& graph_;
    PathNodePool<T> pathNodePool_;
    OpenQueue<T> openQueue_;
    std::vector<AdjacentCost<T>> adjacents_;
};

}  // namespace rr::Pather
