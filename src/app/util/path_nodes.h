// The path finder's working state: its nodes, their pool and the queue of those still to be expanded.
#pragma once

#include <algorithm>
#include <concepts>
#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/math/scalar.h"

namespace rr::Pather {

// Only pointers and optionals can be missing.
template <class T>
bool IsMissing(const T& element) {
    if constexpr (requires { element.has_value(); }) {
        return !element.has_value();
    } else if constexpr (std::constructible_from<bool, T> && std::convertible_to<std::nullptr_t, T>) {
        return !element;
    } else {
        return false;
    }
}

template <class T>
struct PathNode {
    T element{};
    PathNode* parent = nullptr;
    float gValue = kFloatMax;  // cost from the start
    float hValue = 0;          // estimated cost to the goal
    bool inOpen = false;
    bool inClose = false;

    float Cost() const { return gValue + hValue; }
    void Reset(bool keepElement) { *this = {keepElement ? std::move(element) : T{}}; }
};

// Hands out one node for each element and reuses them, oldest first. In debug mode misuse throws std::logic_error.
template <class T>
class PathNodePool {
public:
    explicit PathNodePool(bool debug = false) : debug_(debug) {}
    PathNodePool(const PathNodePool&) = delete;
    PathNodePool& operator=(const PathNodePool&) = delete;

    // Null for a missing element.
    PathNode<T>* GetPathNode(const T& element) {
        if (IsMissing(element)) return nullptr;
        const auto found = std::ranges::find(usingNodes_, element, &PathNode<T>::element);
        if (found != usingNodes_.end()) return *found;

        if (pool_.empty()) pool_.push_back(&nodes_.emplace_back());
        PathNode<T>* node = usingNodes_.emplace_back(pool_.front());
        pool_.pop_front();
        *node = {element};
        return node;
    }

    void Store(PathNode<T>& node) {
        if (std::erase(usingNodes_, &node) > 0) {
            Free(node);
        } else if (debug_) {
            throw std::logic_error("Already removed!");
        }
    }

    void StoreAll() {
        for (PathNode<T>* node : usingNodes_) Free(*node);
        usingNodes_.clear();
    }

    void DebugCheck() const {
        if (!debug_) return;
        if (!usingNodes_.empty()) throw std::logic_error("PathNode is still using!");
        for (const PathNode<T>* node : pool_) {
            if (std::ranges::count(pool_, node->element, &PathNode<T>::element) > 1) {
                throw std::logic_error("There are same element PathNodes!");
            }
        }
    }

    size_t NodeCount() const { return nodes_.size(); }
    size_t FreeCount() const { return pool_.size(); }

private:
    void Free(PathNode<T>& node) {
        node.Reset(debug_);
        pool_.push_back(&node);
    }

    std::deque<PathNode<T>> nodes_;  // owns them all, and never moves one
    std::deque<PathNode<T>*> pool_;
    std::vector<PathNode<T>*> usingNodes_;
    bool debug_;
};

// Gives the cheapest node first and, of equally cheap ones, the one pushed last.
template <class T>
class OpenQueue {
public:
    bool IsEmpty() const { return nodes_.empty(); }

    void Push(PathNode<T>& node) {
        node.inOpen = true;
        nodes_.insert(std::ranges::upper_bound(nodes_, node.Cost(), std::greater(), &PathNode<T>::Cost), &node);
    }

    // Null when empty.
    PathNode<T>* Pop() {
        if (IsEmpty()) return nullptr;
        PathNode<T>* node = nodes_.back();
        nodes_.pop_back();
        node->inOpen = false;
        return node;
    }

    void Remove(PathNode<T>& node) {
        std::erase(nodes_, &node);
        node.inOpen = false;
    }

    void Clear() { nodes_.clear(); }

private:
    std::vector<PathNode<T>*> nodes_;  // dearest first
};

}  // namespace rr::Pather
