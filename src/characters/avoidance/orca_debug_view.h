// Shows what the avoidance sees. It costs nothing until some scene object carries an ORCADebugManager.
#pragma once

#include <map>

#include "app/messages/system_groups.h"
#include "characters/avoidance/orca_agent.h"
#include "engine/ecs/transform.h"
#include "engine/scene/scene_object.h"

namespace rr {

// Draws an agent's disc in green, its velocity in red and the velocity that it wants in blue.
class ORCAAgentMarker : public Part {
public:
    ORCAAgent agent;
    LocalTransform localTransform;

private:
    void OnUpdate() override;
};

// Draws every wall in yellow.
class ORCAObstacleDebug : public Part {
    void OnUpdate() override;
};

class ORCADebugManager : public Part {
public:
    Required<SceneObject> templateObj;  // cloned for each agent; a Text below it shows the agent's id
    bool enable = true;
    RR_FIELDS(templateObj, enable)

    static ORCADebugManager* Instance() { return instance_; }

    // Made when it is first asked for, and never removed.
    ORCAAgentMarker& MarkerOf(int32_t agentID);

private:
    void OnCreate() override { instance_ = this; }
    void OnUpdate() override;
    void OnDestroy() override;

    static inline ORCADebugManager* instance_ = nullptr;

    std::map<int32_t, Handle<ORCAAgentMarker>> markers_;
    Handle<ORCAObstacleDebug> obstacleDebug_;
};

class ORCADebugSystem : public System {
public:
    using Group = ORCASystemGroup;

    void OnUpdate(Frame& frame) override;
};

}  // namespace rr
