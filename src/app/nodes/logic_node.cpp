/*
 * Runs a tree of nodes: attaching puts a node into its parent's priority-ordered list, ticking
 * carries updates down the tree, and detaching takes the node out again. Immediate and deferred
 * attaches meet in Attach, the deferred ones by way of a list that Tick polls. The name set has to
 * stay in step with the parent pointers, so whatever clears a parent pointer also frees the name.
 */
#include "app/nodes/logic_node.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

#include "engine/core/log.h"

namespace rr {
namespace {

// The names of all attached nodes.
std::unordered_set<std::string> logicNodeNames;

bool CheckName(const std::string& name) {
    if (!name.empty() && !logicNodeNames.contains(name)) return true;
    LogError("[LogicNode.AttachNode] Node name {0} error!", name);
    return false;
}

}  // namespace

// Children held elsewhere outlive this node, so they lose their pointer to it here. Their names
// are freed too, because a node's own destructor does not do that.
LogicNode::~LogicNode() {
    for (const auto& child : children_) {
        if (child->parent_ != this) continue;
        child->parent_ = nullptr;
        logicNodeNames.erase(child->nodeName_);
    }
}

void LogicNode::SetPriority(int priority) {
    priority_ = priority;
    if (!parent_) return;
    // Keeps the node alive while it is out of the list, which may hold the last other reference.
    const auto self = shared_from_this();
    if (std::erase(parent_->children_, self) == 0) {
        LogError("[LogicNode.OnPriorityChanged] This node {0} is not child of {1}", nodeName_, parent_->nodeName_);
        return;
    }
    parent_->InsertChild(self);
}

void LogicNode::Attach(const std::shared_ptr<LogicNode>& node) {
    if (!node || !CheckName(node->nodeName_)) return;
    node->parent_ = this;
    InsertChild(node);
    logicNodeNames.insert(node->nodeName_);
    node->status_ = NodeStatus::Attaching;
    // Under an inactive parent the node stays Attaching, and its own Tick enters it once it is
    // active.
    if (active_) node->Enter();
}

void LogicNode::Register(const std::shared_ptr<LogicNode>& node, std::function<bool()> attachCondition) {
    // Registering does not reserve the name, so Attach checks it again: of two pending nodes with
    // one name, the later to become ready is refused.
    if (!node || !CheckName(node->nodeName_)) return;
    node->status_ = NodeStatus::Attaching;
    attachNodeRegisters_.push_back({std::move(attachCondition), node});
}

// Stops at the first higher priority: into 1000, 2000, 3000 another 2000 goes at index 2, behind
// its equal.
void LogicNode::InsertChild(std::shared_ptr<LogicNode> node) {
    const auto ticksLater = [&](const auto& child) { return child->priority_ > node->priority_; };
    const auto position = std::ranges::find_if(children_, ticksLater);
    children_.insert(position, std::move(node));
}

// Entering always ends in Attached, even for a node whose OnEnter detached it again.
void LogicNode::Enter() {
    Guarded(nodeName_, [this] { OnEnter(); });
    status_ = NodeStatus::Attached;
}

void LogicNode::DetachNodeFromParent(LogicNode& node) {
    if (node.parent_ != this) {
        LogError("[LogicNode.DetachNode] Node {0} is not child of Node {1}!", node.nodeName_, nodeName_);
        return;
    }
    if (active_) {
        Guarded(node.nodeName_, [&] { node.OnExit(); });
        node.status_ = NodeStatus::Detached;
    }
    node.parent_ = nullptr;
    logicNodeNames.erase(node.nodeName_);
}

// Taken by value because callers pass an element of children_, which the erase below would
// otherwise change while comparing against it.
void LogicNode::DetachNode(std::shared_ptr<LogicNode> node) {
    if (!node) return;
    DetachNodeFromParent(*node);
    std::erase(children_, node);
}

void LogicNode::DetachAllChildren() {
    StopAttachNodeRegisters();
    while (!children_.empty()) DetachNode(children_.back());
}

void LogicNode::DetachRecursiveAllChidren() {
    StopAttachNodeRegisters();
    while (!children_.empty()) {
        const auto child = children_.back();
        DetachNode(child);
        child->DetachRecursiveAllChidren();
    }
}

void LogicNode::StopAttachNodeRegisters() {
    for (const auto& pending : attachNodeRegisters_) pending.logicNode->status_ = NodeStatus::Detached;
    attachNodeRegisters_.clear();
}

// Walks by position, because the OnEnter of one node may register or drop others.
void LogicNode::AttachReadyNodes() {
    for (std::size_t i = 0; i < attachNodeRegisters_.size();) {
        const AttachNodeRegister& pending = attachNodeRegisters_[i];
        // A registration with an empty condition never becomes ready; it waits until it is
        // dropped.
        if (!pending.attachCondition || !pending.attachCondition()) {
            ++i;
            continue;
        }
        // Copied and erased before attaching, since the erase invalidates pending and OnEnter may
        // change the list. The next entry slides into position i, so i does not advance.
        const auto node = pending.logicNode;
        attachNodeRegisters_.erase(attachNodeRegisters_.begin() + i);
        Attach(node);
    }
}

void LogicNode::Tick() {
    AttachReadyNodes();
    if (active_) {
        if (status_ == NodeStatus::Attaching) Enter();
        Guarded(nodeName_, [this] { OnUpdate(); });
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const auto child = children_[i];  // lives through its tick, even if that detaches it
        child->Tick();
    }
}

}  // namespace rr
