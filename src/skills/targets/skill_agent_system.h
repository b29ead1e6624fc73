#pragma once

#include <cstdint>
#include <vector>

#include "app/messages/system_groups.h"
#include "skills/skill_agent.h"

namespace rr {

// Refreshes every character's SkillAgent and publishes the friends and the enemies in SkillAgentSharedDatas.
class SkillAgentSystem : public System {
public:
    using Group = SkillSystemGroup;

    void OnCreate(World&) override;
    void OnUpdate(Frame& frame) override;
    void OnDestroy(World&) override { SkillAgentSharedDatas::Instance().Dispose(); }

private:
    void List(SkillAgentSharedDatas& shared);

    struct Listed {
        const SkillAgent* agent;
        uint64_t depthKey;
        float radius;
        bool isFriend;
    };

    std::vector<Listed> listed_;  // the friends and the enemies, in query order
    std::vector<const SkillAgent*> enemies_;
    std::vector<uint64_t> enemyOrder_;  // an enemy's depth key above its place in `enemies_`
    std::vector<uint64_t> sortScratch_;
};

}  // namespace rr
