/*
 * Resolves written node names and paths to nodes of the authored tree, and entities back to nodes.
 * Find picks the starting nodes, Walk follows a path from one of them, and Step takes a single
 * part of it.
 */
#include "assets/authoring/baker.h"

#include <algorithm>

namespace rr {
namespace {

const AuthoredNode* Step(const AuthoredNode& node, std::string_view name) {
    if (name == ".") return &node;
    if (name == "..") return node.parent;
    const auto child = std::ranges::find_if(node.children, [&](const auto& each) { return each->name == name; });
    return child == node.children.end() ? nullptr : child->get();
}

// Consumes one part per call: for "body/muzzle" it steps to body and goes on with "muzzle". A
// failed step ends the walk with null.
const AuthoredNode* Walk(const AuthoredNode& from, std::string_view path) {
    const size_t slash = path.find('/');
    const AuthoredNode* next = Step(from, path.substr(0, slash));
    return next && slash != path.npos ? Walk(*next, path.substr(slash + 1)) : next;
}

void Collect(const AuthoredNode& node, std::vector<const AuthoredNode*>& nodes) {
    nodes.push_back(&node);
    for (const auto& child : node.children) Collect(*child, nodes);
}

}  // namespace

std::vector<const AuthoredNode*> AuthoredNode::Hierarchy() const {
    std::vector<const AuthoredNode*> nodes;
    Collect(*this, nodes);
    return nodes;
}

const AuthoredNode* AuthoredNode::Find(std::string_view path) const {
    if (path.starts_with('.')) return Walk(*this, path);
    for (const AuthoredNode* start : Hierarchy()) {
        // Walk begins with the children of the start, so a start does not match by its own name.
        // The first full match in depth-first order wins.
        if (const AuthoredNode* found = Walk(*start, path)) return found;
    }
    return parent ? parent->Find(path) : nullptr;
}

std::string AuthoredNode::Path() const { return parent ? parent->Path() + '/' + name : std::string(); }

const AuthoredNode* Baker::NodeOf(Entity entity) const {
    // Rebuilds and scans the whole node list on every call.
    const auto nodes = context_.root.Hierarchy();
    const auto found = std::ranges::find(nodes, entity, &AuthoredNode::entity);
    return found == nodes.end() ? nullptr : *found;
}

}  // namespace rr
