#include "skills/targets/skill_agent_system.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <optional>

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

// A radix sort on the depth keys, a byte at a time. Entries of one depth keep their order.
void SortByDepth(std::vector<uint64_t>& entries, std::vector<uint64_t>& scratch) {
    scratch.resize(entries.size());
    for (int shift = 32; shift < 64; shift += 8) {
        std::array<uint32_t, 256> places{};
        for (const uint64_t entry : entries) ++places[entry >> shift & 0xFF];
        std::exclusive_scan(places.begin(), places.end(), places.begin(), 0u);
        for (const uint64_t entry : entries) scratch[places[entry >> shift & 0xFF]++] = entry;
        entries.swap(scratch);
    }
}

}  // namespace

// The lists exist, empty, from here on: the counts of the level's first update are taken against them.
void SkillAgentSystem::OnCreate(World&) {
    SkillAgentSharedDatas& shared = SkillAgentSharedDatas::Instance();
    shared.Dispose();
    shared.listed = true;
}

void SkillAgentSystem::OnUpdate(Frame& frame) {
    // Each agent is refreshed and, if it is listed, noted with what the lists need of it, on the workers.
    frame
        .Each<SkillAgent, const CharacterAtbTree, const LocalToWorld, const ForbidFlag, const OnTheWall,
              const SpaceLocation>()
        .InBatchesOf(256)
        .ParallelCollect(
            listed_,
            [](Entity entity, SkillAgent& agent, const CharacterAtbTree& attributes, const LocalToWorld& pose,
               const ForbidFlag& forbid, const OnTheWall& wall, const SpaceLocation& space) -> std::optional<Listed> {
                Refresh(entity, agent, attributes, pose, forbid, wall, space);
                if (agent.camp != CharacterCamp::Friend && agent.camp != CharacterCamp::Enemy) return std::nullopt;
                return Listed{&agent, DepthKey(agent.dynamicData.position.z), std::abs(agent.radius),
                              agent.camp == CharacterCamp::Friend};
            });

    // The lists are made on the workers while the next systems, which read agents at most, go on.
    SkillAgentSharedDatas& shared = SkillAgentSharedDatas::Instance();
    const std::array kReadsAgents{ComponentAccess::Of<const SkillAgent>()};
    shared.listing = frame.world.ScheduleJob(kReadsAgents, "SkillAgentSystem.List", [this, &shared] { List(shared); });
}

void SkillAgentSystem::List(SkillAgentSharedDatas& shared) {
    shared.friendAgentArray.clear();
    shared.maxEnemyRadius = 0;
    enemies_.clear();
    enemyOrder_.clear();
    for (const Listed& listed : listed_) {
        if (listed.isFriend) {
            shared.friendAgentArray.push_back(*listed.agent);
            continue;
        }
        enemyOrder_.push_back(listed.depthKey << 32 | enemies_.size());
        enemies_.push_back(listed.agent);
        shared.maxEnemyRadius = std::max(shared.maxEnemyRadius, listed.radius);
    }

    SortByDepth(enemyOrder_, sortScratch_);
    shared.enemyAgentArray.resize(enemyOrder_.size());
    ParallelBatches(enemyOrder_.size(), kLightBatchSize, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            shared.enemyAgentArray[i] = *enemies_[static_cast<uint32_t>(enemyOrder_[i])];
        }
    });
}

}  // namespace rr
