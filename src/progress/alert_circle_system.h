// The badges that tell the player where something waits. Their values form trees of '/'-separated paths: a leaf asks
// the game, an inner node is the sum of its children. A screen registers a display on a path, calls Update on that
// path, and unregisters the display when it closes. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/messages/event_manager.h"
#include "app/nodes/manager_node.h"
#include "engine/scene/part.h"

namespace rr {

class Text;

// A badge: its object is shown while the values of its paths add up to more than 0.
class AlertCircle : public Part {
public:
    Handle<Text> valueText;  // optional; shows the value that arrived last
    RR_FIELDS(valueText)

private:
    friend class AlertCircleSystem;
    void SetValue(const std::string& path, int value);

    std::map<std::string, int> values_;  // by registered path
};

class AlertCircleSystem : public ManagerNode<AlertCircleSystem>, public IMessageListener {
public:
    AlertCircleSystem() : ManagerNode("AlertCircleSystem") {}

    // Makes the path a leaf, also before the system is attached. Its value is not worked out until the next Update.
    void InitNode(const std::string& path, std::function<int()> calcValueFunc);

    // Registering shows nothing by itself. A display whose last path is unregistered is hidden.
    void RegisterCallback(const std::string& path, AlertCircle& display);
    void UnregisterCallback(const std::string& path, AlertCircle& display);
    void UnregisterCallback(AlertCircle& display);

    // Works out every leaf at or below the path, and the sums above them.
    void Update(const std::string& path);
    void CalcAllAlertValues();
    std::optional<int> TryGetValue(const std::string& path) const;

private:
    using Displays = std::vector<Handle<AlertCircle>>;

    struct AlertNode {
        std::string key;
        int value = 0;
        int childrenSum = 0;  // kept as the children change, so that a change climbs the tree without adding them up
        std::function<int()> calcValueFunc;
        AlertNode* parent = nullptr;
        std::vector<AlertNode*> children;
        Displays alertCircles;

        void CalcValue();
        void SetValue(int newValue);
        // Tells its displays, then sums up each ancestor and tells theirs.
        void Update();
        void DispatchCallback() const;
    };

    void OnEnter() override;
    void OnExit() override { messages_.Reset(); }
    void OnDispatchMsg(const EventMessage& msg) override;

    AlertNode* FindNode(const std::string& path) const;
    AlertNode& FindOrCreateNode(const std::string& path);

    std::deque<AlertNode> nodes_;  // in order of creation
    std::map<std::string, AlertNode*> alertNodes_;
    std::map<std::string, Displays> candidates_;  // wait for InitNode on exactly their path
    MessageSubscription messages_;
};

}  // namespace rr
