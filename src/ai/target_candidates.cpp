/*
 * Rebuilds the lists of friends and enemies from the world, in two passes. The first walks the
 * characters in sequence, sorts them by camp and notes the first friendly player. The second fills
 * in each candidate from its components in parallel batches, where every candidate writes only to
 * itself. Characters of other camps land in neither list.
 */
#include "ai/target_candidates.h"

#include "characters/character_life.h"
#include "engine/ecs/ecs.h"
#include "engine/ecs/transform.h"
#include "engine/math/geometry.h"

namespace rr {
namespace {

constexpr size_t kDescribeBatchSize = 256;

bool IsSelectable(const World& world, Entity entity) {
    const auto* forbid = world.Find<ForbidFlag>(entity);
    const auto* aggro = world.Find<AggroInfo>(entity);
    // A character without a ForbidFlag or AggroInfo cannot be selected, whereas a missing
    // OnTheWall just reads as its default. The hidden test asks for the other camp, because these
    // lists are searched by opponents. At 3 attackers out of 3 there is no room left.
    return forbid && !IsHiddenFromAI(*forbid, false) && !world.ValueOr<OnTheWall>(entity).value && aggro &&
           aggro->currentAggro < aggro->maxAggro;
}

void Describe(const World& world, TargetCandidate& candidate) {
    const Entity entity = candidate.entity;
    candidate.selectable = IsSelectable(world, entity);
    if (const auto* location = world.Find<SpaceLocation>(entity)) candidate.space = location->spaceType;
    if (const auto* transform = world.Find<LocalTransform>(entity)) candidate.position = transform->position;
    if (const auto* agent = world.Find<SkillAgent>(entity)) {
        candidate.body = {ToGround(agent->dynamicData.position), agent->radius};
    }
}

void DescribeAll(const World& world, std::span<TargetCandidate> candidates) {
    ParallelBatches(candidates.size(), kDescribeBatchSize, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) Describe(world, candidates[i]);
    });
}

}  // namespace

bool IsHiddenFromAI(const ForbidFlag& forbid, bool sameCamp) {
    using enum ForbidFlagType;
    return forbid.IsForbid(ForbidSelected) || forbid.IsForbid(ForbidBeAITarget) ||
           forbid.IsForbid(sameCamp ? ForbidSelectedBySameCamp : ForbidSelectedByDiffCamp);
}

void TargetCandidates::Collect(World& world) {
    friendEntities_.clear();
    enemyEntities_.clear();
    friendlyPlayer_ = kNullEntity;
    world.Each<const CharacterFightData>().Run([&](Entity entity, const CharacterFightData& fight) {
        if (fight.camp == CharacterCamp::Enemy) enemyEntities_.push_back({.entity = entity});
        if (fight.camp != CharacterCamp::Friend) return;
        friendEntities_.push_back({.entity = entity});
        if (!friendlyPlayer_ && world.Has<Player>(entity)) friendlyPlayer_ = entity;
    });
    // Waits until the query is done, since a growing vector may move the elements that the batches
    // write to.
    DescribeAll(world, friendEntities_);
    DescribeAll(world, enemyEntities_);
}

}  // namespace rr
