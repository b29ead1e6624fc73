// Paints the ground warnings that skills ask for, keeps them on their targets, and takes them away when told to.
#pragma once

#include "app/messages/system_groups.h"
#include "presentation/effects/skill_warning.h"

namespace rr {

// On a warning that is shown.
struct SkillWarningInfo {
    int32_t id = 0;
    SkillWarningType type = SkillWarningType::Circle;
    Entity prefab;
    SkillWarningPoseType pose = SkillWarningPoseType::InPlace;
};

struct SkillWarningFollowTarget {
    Entity target;
};

struct SkillWarningSyncDirection {
    Entity lookAtTarget;
};

// Whatever it does shows from the next update on. A request to destroy a warning that is not shown yet is lost.
class SkillWarningSystem : public ListenerSystem {
public:
    using Group = SkillSystemGroup;

    SkillWarningSystem();
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World& world) override;
};

}  // namespace rr
