#pragma once

#include "app/messages/system_groups.h"
#include "skills/character_skills.h"

namespace rr {

// Counts the cooldowns down, except during a pause, and publishes those still running in SkillCDSharedDatas.
class SkillCDSystem : public System {
public:
    using Group = SkillSystemGroup;

    void OnUpdate(Frame& frame) override;
    void OnDestroy(World&) override { SkillCDSharedDatas::Instance().Dispose(); }
};

}  // namespace rr
