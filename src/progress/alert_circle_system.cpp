/*
 * Keeps a tree of values by path and passes each change on to the badges registered there. Update
 * finds the leaves under a path, asks their callbacks, and lets each leaf tell its own displays
 * before its ancestors are summed and told, up to the root. Displays registered before their node
 * exists wait in candidates_ until InitNode collects them. A changed item count refreshes the
 * level-up branch by itself; other branches change only when Update or CalcAllAlertValues is
 * called.
 */
#include "progress/alert_circle_system.h"

#include <algorithm>

#include "engine/canvas/widgets/text.h"
#include "engine/core/log.h"
#include "engine/math/integer.h"
#include "engine/scene/scene_object.h"
#include "progress/alert_callback_register.h"

namespace rr {

RR_REGISTER_PART(AlertCircle);

void AlertCircle::SetValue(const std::string& path, int value) {
    if (values_.empty()) return;
    values_[path] = value;
    int sum = 0;
    for (const auto& entry : values_) sum += entry.second;
    // Goes by the sum, so a badge on two paths with values 2 and 0 stays visible.
    SetActive(sum > 0);
    if (valueText) valueText->text = std::to_string(value);
}

void AlertCircleSystem::AlertNode::CalcValue() { SetValue(calcValueFunc ? calcValueFunc() : 0); }

void AlertCircleSystem::AlertNode::SetValue(int newValue) {
    // Passes on only the difference, so it must run before value is overwritten: a child going
    // from 1 to 3 raises a parent's sum of 3 to 5.
    if (parent) parent->childrenSum = WrapAdd(parent->childrenSum, WrapSub(newValue, value));
    value = newValue;
}

void AlertCircleSystem::AlertNode::Update() {
    DispatchCallback();
    for (AlertNode* ancestor = parent; ancestor; ancestor = ancestor->parent) {
        // Also adjusts the next ancestor's childrenSum, which is why the climb has to go from the
        // bottom up.
        ancestor->SetValue(ancestor->childrenSum);
        ancestor->DispatchCallback();
    }
}

void AlertCircleSystem::AlertNode::DispatchCallback() const {
    // Loops over a copy, so a display that is registered or unregistered during SetValue cannot
    // invalidate the iteration.
    for (const Handle<AlertCircle>& display : Displays(alertCircles)) {
        if (display) display->SetValue(key, value);
    }
}

void AlertCircleSystem::OnEnter() {
    AlertCallbackRegister::InitializeTrees();
    messages_ = MessageSubscription(*this, {EventIDs::EventItemCountChanged});
}

// Refreshes the whole branch whichever item changed.
void AlertCircleSystem::OnDispatchMsg(const EventMessage&) { Update(AlertPaths::kLevelUp); }

AlertCircleSystem::AlertNode* AlertCircleSystem::FindNode(const std::string& path) const {
    const auto found = alertNodes_.find(path);
    return found == alertNodes_.end() ? nullptr : found->second;
}

AlertCircleSystem::AlertNode& AlertCircleSystem::FindOrCreateNode(const std::string& path) {
    if (AlertNode* node = FindNode(path)) return *node;
    const size_t separator = path.rfind('/');
    AlertNode* parent = separator == path.npos ? nullptr : &FindOrCreateNode(path.substr(0, separator));
    // Parents, children and alertNodes_ keep pointers to nodes, which stay valid because a deque
    // does not move its elements when it grows at the end.
    AlertNode& node = nodes_.emplace_back(AlertNode{.key = path, .parent = parent});
    if (parent) parent->children.push_back(&node);
    alertNodes_[path] = &node;
    return node;
}

void AlertCircleSystem::InitNode(const std::string& path, std::function<int()> calcValueFunc) {
    AlertNode& node = FindOrCreateNode(path);
    if (!node.children.empty()) {
        LogWarning("[AlertCircleSystem.SetValue] Alert node already has children, you cannot set it's value: {}", path);
    }
    // On a node with children the callback is stored but not asked, since Update calls CalcValue
    // on childless nodes only.
    node.calcValueFunc = std::move(calcValueFunc);
    if (const auto waiting = candidates_.extract(path)) {
        node.alertCircles.insert(node.alertCircles.end(), waiting.mapped().begin(), waiting.mapped().end());
    }
    node.Update();
}

void AlertCircleSystem::RegisterCallback(const std::string& path, AlertCircle& display) {
    // Without this entry the display's SetValue would ignore whatever arrives. A value already
    // held is kept.
    display.values_.try_emplace(path, 0);
    AlertNode* node = FindNode(path);
    Displays& displays = node ? node->alertCircles : candidates_[path];
    if (std::ranges::count(displays, Handle<AlertCircle>(display)) == 0) displays.emplace_back(display);
}

void AlertCircleSystem::UnregisterCallback(const std::string& path, AlertCircle& display) {
    if (display.values_.erase(path) > 0 && display.values_.empty()) display.SetActive(false);

    const Handle<AlertCircle> handle(display);
    // Looks in both places, since a node created merely as a parent does not collect the displays
    // waiting for its path.
    if (const auto waiting = candidates_.find(path); waiting != candidates_.end()) {
        std::erase(waiting->second, handle);
        if (waiting->second.empty()) candidates_.erase(waiting);
    }
    if (AlertNode* node = FindNode(path)) std::erase(node->alertCircles, handle);
}

// Copies each path, because erasing the entry destroys the string that the call is still using.
void AlertCircleSystem::UnregisterCallback(AlertCircle& display) {
    while (!display.values_.empty()) UnregisterCallback(std::string(display.values_.rbegin()->first), display);
}

void AlertCircleSystem::Update(const std::string& path) {
    AlertNode* top = FindNode(path);
    if (!top) return;
    std::vector<AlertNode*> queue{top};
    // Goes by index because the insert may reallocate the queue. Ancestors are told once per leaf:
    // two leaves rising from 0 to 1 show their parent 1, then 2.
    for (size_t i = 0; i < queue.size(); ++i) {
        AlertNode& node = *queue[i];
        queue.insert(queue.end(), node.children.begin(), node.children.end());
        if (!node.children.empty()) continue;
        node.CalcValue();
        node.Update();
    }
}

void AlertCircleSystem::CalcAllAlertValues() {
    // Callbacks must not create nodes here, as growing the deque invalidates the loop's iterator.
    for (const AlertNode& node : nodes_) {
        if (node.children.empty()) Update(node.key);
    }
}

// Returns the stored value without asking the callback; an unknown path gives nullopt, not 0.
std::optional<int> AlertCircleSystem::TryGetValue(const std::string& path) const {
    const AlertNode* node = FindNode(path);
    return node ? std::optional(node->value) : std::nullopt;
}

}  // namespace rr
