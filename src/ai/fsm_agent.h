// What a state, a condition or an action works with while one character is ticked.
//
// Characters are ticked side by side. Each changes its own machine and blackboard in place, reads everything else as it
// was when the tick began, and changes it through `commands`, which are played back when the tick ends.
#pragma once

#include <optional>

#include "ai/fsm.h"
#include "ai/target_candidates.h"
#include "blackboard/blackboard.h"
#include "characters/character_rosters.h"
#include "engine/ecs/command_buffer.h"
#include "engine/ecs/transform.h"
#include "engine/math/geometry.h"
#include "engine/math/random.h"

namespace rr {

struct FSMAllDatas;

// The same for every character in one tick.
struct FSMDataHandle {
    const World& world;
    const FSMAllDatas& machines;
    const TargetCandidates& candidates;
    const IntMap<int32_t, Entity>& pathPoints;  // who holds the points of each level path
    const DeadEntityIndices& dead;
    Entity playerEntity;    // null when there is none
    float deltaTime = 0;    // seconds
    float elapsedTime = 0;  // world seconds, which run on through a pause
    BlackboardKey noName;   // the empty name, already looked up

    bool IsAlive(Entity character) const {
        const auto* info = world.Find<CharacterInfo>(character);
        return info && !dead.deadEntityIndices.contains(info->index);
    }
};

// How near a walker comes to a point that it is to stand on.
inline constexpr float kArrivalDistance = 0.1f;
// A new goal this close to the old one, squared, is not worth a write.
inline constexpr float kSameGoalDistanceSq = 0.01f;

// Between two characters' skill agents.
struct AgentGap {
    Vec3 from;
    Vec3 to;
    float length = 0;  // from the first one's centre to the other's edge
};

struct FSMAgent {
    Entity owner;
    StateComponent& state;
    FSMContext& context;
    Blackboard& blackboard;
    Buffer<FSMSkillPreCD>& preCDs;
    CommandBuffer& commands;
    Random& random;
    const FSMDataHandle& data;
    const World& world = data.world;

    template <class T>
    const T* Own() const {
        return world.Find<T>(owner);
    }

    std::optional<Vec3> Position() const { return PositionOf(owner); }
    std::optional<Vec3> PositionOf(Entity entity) const {
        const auto* transform = world.Find<LocalTransform>(entity);
        return transform ? std::optional(transform->position) : std::nullopt;
    }

    // 0 for what has no skill agent.
    float RadiusOf(Entity entity) const {
        const auto* body = world.Find<SkillAgent>(entity);
        return body ? body->radius : 0;
    }

    std::optional<AgentGap> GapTo(Entity other) const {
        const auto* own = Own<SkillAgent>();
        const auto* theirs = world.Find<SkillAgent>(other);
        if (!own || !theirs) return std::nullopt;
        const Vec3 from = own->dynamicData.position;
        const Vec3 to = theirs->dynamicData.position;
        return AgentGap{from, to, glm::distance(from, to) - theirs->radius};
    }

    void SetTarget(Entity target) { context.SetTarget(target, blackboard); }

    // Sends the owner to within `distance` of a point; without one, it keeps the distance it has.
    void WalkTo(Vec3 point, std::optional<float> distance) {
        const auto* move = Own<MonsterMove>();
        if (move) commands.Set(owner, MonsterMove{point, move->lastPos, distance.value_or(move->distance)});
    }

    // The same, unless it is heading there already. True when the goal changes.
    bool Retarget(Vec3 point, std::optional<float> distance) {
        const auto* move = Own<MonsterMove>();
        if (!move || DistanceSq(move->targetPos, point) < kSameGoalDistanceSq) return false;
        WalkTo(point, distance);
        return true;
    }
};

}  // namespace rr
