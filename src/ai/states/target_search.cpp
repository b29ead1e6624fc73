/*
 * Picks a target for an agent from the candidates gathered for this tick. Run checks the reference
 * character, asks for a range where the search type uses one, and hands the opponents to Draw or
 * Nearest. The result goes to the agent's SetTarget, with a null entity when nobody qualifies.
 */
#include "ai/states/target_search.h"

#include <algorithm>
#include <ranges>

#include "engine/core/log.h"
#include "skills/auto_skill.h"

namespace rr {
namespace {

using Candidates = std::span<const TargetCandidate>;

// Negative when the origin lies inside the body: a centre 3 away with radius 1 gives 2, and one
// 0.5 away gives -0.5.
float DistanceToEdge(Vec2 origin, const TargetCandidate::Body& body) {
    return glm::distance(origin, body.ground) - body.radius;
}

// The first of equals, and only one that is strictly inside the range.
Entity Nearest(Candidates candidates, Vec2 origin, TargetLocationType location, float range) {
    Entity nearest;
    for (const TargetCandidate& candidate : candidates) {
        if (!candidate.body || !candidate.CanSetTarget(location)) continue;
        const float distance = DistanceToEdge(origin, *candidate.body);
        if (distance < range) {
            // The limit shrinks to the best distance so far. With range 10 and distances 8, 6 and
            // 6, the second candidate wins.
            range = distance;
            nearest = candidate.entity;
        }
    }
    return nearest;
}

Entity Draw(Candidates candidates, Vec2 origin, const TargetSearch& search, std::optional<float> range,
            Random& random) {
    const auto mayBeDrawn = [&](const TargetCandidate& candidate) {
        if (!candidate.body) return search.bodilessMayBeDrawn || candidate.CanSetTarget(search.location);
        // The limit itself is included here, unlike in Nearest: at range 5, an edge exactly 5 away
        // may be drawn.
        if (range && DistanceToEdge(origin, *candidate.body) > *range) return false;
        return candidate.CanSetTarget(search.location);
    };
    auto eligible = candidates | std::views::filter(mayBeDrawn);
    const auto count = static_cast<int32_t>(std::ranges::distance(eligible));
    // The filter is lazy and runs again while stepping to the drawn place, so mayBeDrawn must
    // answer the same both times.
    return count == 0 ? kNullEntity : std::ranges::next(eligible.begin(), random.NextInt(count))->entity;
}

std::optional<float> RangeOfCircle(const World& world, Entity character) {
    const auto* circle = world.Find<AutoSkillRangeEntity>(character);
    if (!circle) {
        LogError("[SearchTargetState.Update] Could not find AutoSkillRangeEntity on {0}!", character);
        return std::nullopt;
    }
    const auto* range = world.Find<AutoSkillRange>(circle->entity);
    return range ? std::optional(range->range) : std::nullopt;
}

}  // namespace

void TargetSearch::Run(FSMAgent& agent) const {
    const auto* fight = agent.world.Find<CharacterFightData>(reference);
    if (!fight) return LogError("Could not find CharacterFightData!");
    const auto* body = agent.world.Find<SkillAgent>(reference);
    if (!body) return LogError("Could not find LocalTransform!");

    // Comes before the camp test, so a neutral reference can still find the player.
    if (searchType == SearchType::Player) return agent.SetTarget(agent.data.candidates.FriendlyPlayer());
    if (fight->camp == CharacterCamp::Neutral) return agent.SetTarget(kNullEntity);

    const Candidates opponents = agent.data.candidates.OpponentsOf(fight->camp);
    const Vec2 origin = ToGround(body->dynamicData.position);
    const bool mayBeRestricted = searchType == SearchType::RandomEnemy || searchType == SearchType::NearestEnemy;
    const std::optional<float> range = mayBeRestricted && askRange ? askRange() : std::nullopt;
    if (searchType == SearchType::RandomEnemy) {
        agent.SetTarget(Draw(opponents, origin, *this, range, agent.random));
    } else if (searchType == SearchType::NearestEnemy) {
        agent.SetTarget(Nearest(opponents, origin, location, range.value_or(kFloatMax)));
    } else if (searchType == SearchType::NearestAutoSkillRangeEnemy) {
        const auto circleRange = RangeOfCircle(agent.world, reference);
        // Without a circle or its range the old target stays, whereas a search that finds nobody
        // clears it.
        if (circleRange) agent.SetTarget(Nearest(opponents, origin, location, *circleRange));
    }
}

}  // namespace rr
