// A development aid: each EventDebugSkillHit is outlined in red for a second. Nothing sends one unless a developer adds
// it to the hit being studied.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "app/messages/event_manager.h"
#include "app/nodes/logic_node.h"
#include "engine/scene/handle.h"
#include "engine/scene/part.h"
#include "skills/hit_shape.h"

namespace rr {

// The switch of GameConfig, for code that wants to show its shapes.
struct SkillHitEnableSharedData {
    static inline bool enableDebugSkillHit = false;
};

// The idle markers of one manager, oldest first. They stay where they were made, under the root of that visit.
using SkillHitDebugPool = std::deque<Handle<class SkillHitDebugger>>;

// Hides its object when its time is up, and goes back to the pool of the manager that made it.
class SkillHitDebugger : public Part {
public:
    static constexpr float Duration = 1;  // seconds

    void Show(const SkillHitDebugRequest& request, const std::shared_ptr<SkillHitDebugPool>& pool);
    // The corners of a closed outline; none for a fan.
    std::vector<Vec3> Outline() const;

private:
    void OnUpdate() override;

    SkillHitDebugRequest request_;
    float time_ = 0;
    std::weak_ptr<SkillHitDebugPool> pool_;
};

class SkillHitDebugManager : public LogicNode, private IMessageListener {
public:
    SkillHitDebugManager();

private:
    void OnEnter() override;
    void OnExit() override;
    void OnDispatchMsg(const EventMessage& msg) override;
    SkillHitDebugger& IdleMarker();

    MessageSubscription subscription_;
    Handle<SceneObject> root_;  // the parent of the markers made in this visit
    std::shared_ptr<SkillHitDebugPool> pool_ = std::make_shared<SkillHitDebugPool>();  // kept from visit to visit
};

}  // namespace rr
