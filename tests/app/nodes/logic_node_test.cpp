/*
 * Checks the order in which a tree of nodes enters, updates and exits, by letting the hooks write
 * to one shared string. Tick runs the root once and returns what was written since the last
 * reading, so hooks that ran during an earlier attach or detach show up in it too. Within a tick,
 * waiting nodes whose condition holds are attached first, then the root updates, then its
 * children.
 */
#include "app/nodes/logic_node.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"

namespace rr {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Writes "+name" when it is entered, "name" when it is updated and "-name" when it is exited.
class TracedNode : public LogicNode {
public:
    TracedNode(std::string name, std::string& trace) : LogicNode(std::move(name)), trace_(trace) {}

    std::function<void()> onEnter = [] {};
    std::function<void()> onUpdate = [] {};

private:
    void OnEnter() override {
        trace_ += " +" + NodeName();
        onEnter();
    }
    void OnExit() override { trace_ += " -" + NodeName(); }
    void OnUpdate() override {
        trace_ += " " + NodeName();
        onUpdate();
    }

    std::string& trace_;
};

class LogicNodeTree : public testing::Test {
protected:
    std::shared_ptr<TracedNode> Node(std::string name) { return std::make_shared<TracedNode>(std::move(name), trace); }
    std::string Trace() { return std::exchange(trace, {}); }
    std::string Tick() {
        root.Tick();
        return Trace();
    }

    LogCapture log;
    std::string trace;
    // Declared after trace, because the root keeps a reference to it.
    TracedNode root{"root", trace};
};

TEST_F(LogicNodeTree, AWaitingNodeSeesWhatEarlierNodesDidInTheSameTickButLaterOnesOnlyInTheNext) {
    const auto first = Node("first");
    const auto firstIsUp = [&] { return first->Status() == NodeStatus::Attached; };
    bool ready = false;
    // Conditions are tested in order of registration. In the second tick early is tested before
    // first is attached and has to wait, while late is tested after it and gets in.
    root.AttachNodeUntil(Node("early"), firstIsUp);
    root.AttachNodeUntil(first, [&] { return ready; });
    root.AttachNodeUntil(Node("late"), firstIsUp);
    root.AttachNodeUntil(Node("never"), nullptr);

    EXPECT_EQ(Tick(), " root");
    ready = true;
    EXPECT_EQ(Tick(), " +first +late root first late");
    EXPECT_EQ(Tick(), " +early root first late early");
}

// A node that registers another on its parent as it enters takes no other node's place in the walk.
TEST_F(LogicNodeTree, ANodeRegisteredWhileTheWaitingOnesAttachWaitsItsTurnAndDropsNone) {
    const auto ready = [] { return true; };
    const auto a = root.AttachNodeUntil(Node("a"), ready);
    root.AttachNodeUntil(Node("b"), ready);
    a->onEnter = [&] { root.AttachNodeUntil(Node("c"), ready); };

    EXPECT_EQ(Tick(), " +a +b +c root a b c");
    EXPECT_EQ(Tick(), " root a b c");
}

TEST_F(LogicNodeTree, ANameIsTakenFromAttachToDetach) {
    const auto node = root.AttachNode(Node("a"));
    root.AttachNode(Node(""));
    // The name is taken even one level further down. AttachNode hands back the node it was given
    // also when it refuses it, so the status can be read here.
    EXPECT_EQ(node->AttachNode(Node("a"))->Status(), NodeStatus::None);
    root.DetachNode(node);
    root.DetachNode(node);
    root.AttachNodeUntil(node, [] { return true; });
    // Its condition holds, but by then the name is in use again; the node is refused with one
    // error and not tried again in the second tick.
    root.AttachNodeUntil(Node("a"), [] { return true; });

    EXPECT_EQ(Tick(), " +a -a +a root a");
    EXPECT_EQ(Tick(), " root a");
    EXPECT_THAT(log.Errors(),
                ElementsAre("[LogicNode.AttachNode] Node name  error!", "[LogicNode.AttachNode] Node name a error!",
                            "[LogicNode.DetachNode] Node a is not child of Node root!",
                            "[LogicNode.AttachNode] Node name a error!"));
}

TEST_F(LogicNodeTree, AnInactiveParentHoldsBackHooksButStillTicksItsChildren) {
    root.SetActive(false);
    const auto node = root.AttachNode(Node("a"));
    EXPECT_EQ(Trace(), "");
    // The postponed enter hook runs in the tick, and the child updates though the inactive root
    // does not.
    EXPECT_EQ(Tick(), " +a a");

    root.DetachNode(node);
    EXPECT_EQ(Tick(), "");
    // The exit hook was held back, and the status stayed as it was.
    EXPECT_EQ(node->Status(), NodeStatus::Attached);
}

TEST_F(LogicNodeTree, ChildrenTickByPriorityThenByArrival) {
    for (const auto& [name, priority] : {std::pair{"a", 2000}, {"high", 3000}, {"low", 1000}, {"b", 2000}}) {
        const auto node = Node(name);
        node->SetPriority(priority);
        root.AttachNode(node);
    }
    Trace();
    EXPECT_EQ(Tick(), " root low a b high");
    // low ends up behind a and b, although it arrived before b: a node whose priority changes is
    // placed last among its equals.
    root.Children().front()->SetPriority(2000);
    EXPECT_EQ(Tick(), " root a b low high");
}

TEST_F(LogicNodeTree, ChildrenLeaveLastFirstAndGrandchildrenOnlyWhenAsked) {
    const auto a = root.AttachNode(Node("a"));
    const auto b = root.AttachNode(Node("b"));
    b->AttachNode(Node("b1"));
    const auto waiting = root.AttachNodeUntil(Node("waiting"), [] { return true; });
    Trace();

    root.DetachAllChildren();
    // Nodes leave in reverse order. b1 writes nothing, as it stays attached to b, and the waiting
    // node is dropped without having entered.
    EXPECT_EQ(Tick(), " -b -a root");
    EXPECT_EQ(waiting->Status(), NodeStatus::Detached);

    root.AttachNode(a);
    root.AttachNode(b);
    // Unlike DetachAllChildren, this reaches grandchildren: each parent exits before its children,
    // and the last child goes first.
    LogicNode::LogicNodeProxy(root).Shutdown();
    EXPECT_EQ(Trace(), " +a +b -root -b -b1 -a");
}

TEST_F(LogicNodeTree, ANodeMayDetachItselfOrThrowInItsUpdate) {
    root.AttachNode(Node("thrower"))->onUpdate = [] { throw std::runtime_error("broken"); };
    root.AttachNode(Node("leaver"))->onUpdate = [&] { root.DetachNode(root.Children().back()); };

    EXPECT_EQ(Tick(), " +thrower +leaver root thrower leaver -leaver");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("broken")));
}

// Entering ends in Attached whatever the node did meanwhile, even when it left again at once.
TEST_F(LogicNodeTree, ANodeThatLeavesInItsOwnEnterIsStillMarkedAttached) {
    const auto node = Node("brief");
    node->onEnter = [&] { root.DetachNode(node); };
    root.AttachNode(node);
    EXPECT_EQ(Tick(), " +brief -brief root");
    EXPECT_EQ(node->Status(), NodeStatus::Attached);
    EXPECT_THAT(root.Children(), testing::IsEmpty());

    node->onEnter = [] {};
    // The Attached status left over from the first visit does not stop the node from being
    // attached again.
    root.AttachNode(node);
    EXPECT_EQ(Tick(), " +brief root brief");
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace rr
