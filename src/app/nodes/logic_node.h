// The tree of managers. A node is entered when it is attached, updated once a frame and exited when it is detached.
// A parent shares the ownership of its children, so a hook may detach any node, its own included. An exception
// that escapes a hook is logged and the other nodes go on. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rr {

enum class NodeStatus { None, Attaching, Attached, Detached };

class LogicNode : public std::enable_shared_from_this<LogicNode> {
public:
    class LogicNodeProxy;
    static constexpr int kDefaultPriority = 2000;

    // No two attached nodes of the process may have the same name.
    explicit LogicNode(std::string name) : nodeName_(std::move(name)) {}
    LogicNode(const LogicNode&) = delete;
    LogicNode& operator=(const LogicNode&) = delete;
    virtual ~LogicNode();

    const std::string& NodeName() const { return nodeName_; }
    const std::vector<std::shared_ptr<LogicNode>>& Children() const { return children_; }

    NodeStatus Status() const { return status_; }
    void SetStatus(NodeStatus status) { status_ = status; }

    // An inactive node is neither entered nor updated, and does not enter or exit its children. They still tick.
    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

    // Children tick in ascending priority, equal ones in the order they were attached.
    int Priority() const { return priority_; }
    void SetPriority(int priority);

    // Under an active parent the node's OnEnter runs inside this call. Returns the node, also when it is refused.
    template <class T>
    std::shared_ptr<T> AttachNode(std::shared_ptr<T> node) {
        Attach(node);
        return node;
    }

    // Attaches the node in the first tick in which the condition holds, oldest registration first.
    template <class T>
    std::shared_ptr<T> AttachNodeUntil(std::shared_ptr<T> node, std::function<bool()> attachCondition) {
        Register(node, std::move(attachCondition));
        return node;
    }

    void DetachNode(std::shared_ptr<LogicNode> node);
    // Last child first. Grandchildren stay attached: a node detaches its own children in its OnExit.
    void DetachAllChildren();
    // Last child first, each before its own children.
    void DetachRecursiveAllChidren();
    // Drops the pending registrations; their nodes are never entered.
    void StopAttachNodeRegisters();

    // Pending attaches, this node's update, then the children, depth first.
    void Tick();

protected:
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}

private:
    struct AttachNodeRegister {
        std::function<bool()> attachCondition;
        std::shared_ptr<LogicNode> logicNode;
    };

    void Attach(const std::shared_ptr<LogicNode>& node);
    void Register(const std::shared_ptr<LogicNode>& node, std::function<bool()> attachCondition);
    void AttachReadyNodes();
    void InsertChild(std::shared_ptr<LogicNode> node);
    void DetachNodeFromParent(LogicNode& node);
    void Enter();

    std::string nodeName_;
    LogicNode* parent_ = nullptr;
    std::vector<std::shared_ptr<LogicNode>> children_;
    std::vector<AttachNodeRegister> attachNodeRegisters_;  // oldest first
    NodeStatus status_ = NodeStatus::None;
    int priority_ = kDefaultPriority;
    bool active_ = true;
};

// Drives the top node of a tree, which has no parent to do it: Enter once, Tick every frame, Shutdown once.
class LogicNode::LogicNodeProxy {
public:
    explicit LogicNodeProxy(LogicNode& node) : node_(&node) {}

    void Enter() { node_->OnEnter(); }
    void Tick() { node_->Tick(); }
    void Shutdown() {
        node_->OnExit();
        node_->DetachRecursiveAllChidren();
    }

private:
    LogicNode* node_;
};

}  // namespace rr
