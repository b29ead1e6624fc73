#include "skills/targets/skill_agent_system.h"

#include <algorithm>
#include <bit>

#include "characters/attributes/character_atb_tree.h"
#include "characters/forbid_flag.h"
#include "engine/ecs/ecs.h"

namespace rr {
namespace {

void Refresh(Entity entity, SkillAgent& agent, const CharacterAtbTree& attributes, const LocalToWorld& pose,
             const ForbidFlag& forbid, const OnTheWall& wall, const SpaceLocation& space) {
    agent.dynamicData = {.entity = entity,
                         .position = pose.Position(),
                         .noSelected = forbid.IsForbid(ForbidFlagType::ForbidSelected),
                         .noSelectedBySameCamp = forbid.IsForbid(ForbidFlagType::ForbidSelectedBySameCamp),
                         .noSelectedByDiffCamp = forbid.IsForbid(ForbidFlagType::ForbidSelectedByDiffCamp),
                         .spaceType = space.spaceType,
                         .onTheWall = wall.value,
                         .hp = static_cast<float>(attributes.GetAtb(AtbType::Hp))};
}

// Falls as z rises. Integers sort faster than records, and soundly even when a position is not a number.
uint64_t DepthKey(float z) {
    const auto bits = std::bit_cast<uint32_t>(z);
    return std::signbit(z) ? bits : 0x7FFFFFFF - bits;
}

}  // namespace

void SkillAgentSystem::OnUpdate(Frame& frame) {
    frame
        .Each<SkillAgent, const CharacterAtbTree, const LocalToWorld, const ForbidFlag, const OnTheWall,
              const SpaceLocation>()
        .InBatchesOf(256)
        .Parallel(Refresh);

    SkillAgentSharedDatas& shared = SkillAgentSharedDatas::Instance();
    shared.friendAgentArray.clear();
    shared.enemyAgentArray.clear();
    shared.maxEnemyRadius = 0;
    enemies_.clear();
    enemyOrder_.clear();
    frame.Each<const SkillAgent>().With<CharacterAtbTree, LocalToWorld, ForbidFlag, OnTheWall, SpaceLocation>().Run(
        [&](const SkillAgent& agent) {
            if (agent.camp == CharacterCamp::Friend) shared.friendAgentArray.push_back(agent);
            if (agent.camp != CharacterCamp::Enemy) return;
            enemyOrder_.push_back(DepthKey(agent.dynamicData.position.z) << 32 | enemies_.size());
            enemies_.push_back(&agent);
            shared.maxEnemyRadius = std::max(shared.maxEnemyRadius, std::abs(agent.radius));
        });

    std::ranges::sort(enemyOrder_);
    for (const uint64_t entry : enemyOrder_) shared.enemyAgentArray.push_back(*enemies_[static_cast<uint32_t>(entry)]);
}

}  // namespace rr
