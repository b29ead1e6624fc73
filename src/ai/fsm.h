// The state machine that a character runs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "blackboard/variable_configs.h"
#include "engine/core/fields.h"
#include "engine/core/int_map.h"
#include "engine/ecs/entity.h"

namespace rr {

enum class FSMStateType : int32_t {
    None,
    Wait,
    BlackboardIncrement,
    SearchTarget,
    ChaseTarget,
    FollowPlayer,
    CastSkill,
    SetMinionMoveType,
    MoveAlongPathPoint,
    MoveAlongZ,
    SetAtb,
    MoveAlongZPingPong,
    FollowPlayerPingPong,
    FSMAction,
};
RR_ENUM(FSMStateType, None, Wait, BlackboardIncrement, SearchTarget, ChaseTarget, FollowPlayer, CastSkill,
        SetMinionMoveType, MoveAlongPathPoint, MoveAlongZ, SetAtb, MoveAlongZPingPong, FollowPlayerPingPong, FSMAction)

// What a transition's condition tests.
enum class FSMStateEventType : int32_t {
    HasTarget,
    HasNearerTarget,
    HasEnemyInRange,
    IsSkillRunning,
    IsSkillCD,
    PlayerDistance,
    IfTargetDistance,
    IsTargetNoSelected,
    IsOutOfAutoSkillRange,
    IfDistanceZ,
};
RR_ENUM(FSMStateEventType, HasTarget, HasNearerTarget, HasEnemyInRange, IsSkillRunning, IsSkillCD, PlayerDistance,
        IfTargetDistance, IsTargetNoSelected, IsOutOfAutoSkillRange, IfDistanceZ)

inline constexpr int32_t kNoFSMState = -1;

struct FSMContext {
    int32_t fsmID = 0;
    Entity target;               // null for none
    bool targetChanged = false;  // the pre-cooldowns must be rebuilt; a new character starts with it set
};

struct FSM {
    int32_t currentStateID = kNoFSMState;
    int32_t nextStateID = kNoFSMState;  // entered on the next tick when it differs
    int32_t id = 0;
    FSMContext context;
};

// Each type of state or condition gives the entries their meaning; a state keeps its working values in them too.
using FSMParameters = std::array<int32_t, 7>;

// The current state.
struct StateComponent {
    FSMStateType stateType = FSMStateType::None;
    int32_t id = kNoFSMState;
    bool enableEvent = false;  // its transitions are tested
    FSMParameters parameters{};
};

// Buffer element: a condition for leaving the current state. Those with the same target, group and priority must all
// hold.
struct StateEventComponent {
    FSMStateEventType eventType = FSMStateEventType::HasTarget;
    int32_t fromStateID = 0;
    int32_t toStateID = 0;
    int16_t priority = 0;  // the higher wins
    uint16_t groupID = 0;
    bool reverse = false;  // it holds when its test fails
    FSMParameters parameters{};
};

// Buffer element: the wait before a skill is first cast at a new target.
struct FSMSkillPreCD {
    bool enabled = false;  // it is counting down
    int32_t skillID = 0;
    float preCD = 0;  // seconds left
};

// Each compiled machine's variables. The FSM manager owns it.
struct FSMSharedData {
    static FSMSharedData& Instance() {
        static FSMSharedData instance;
        return instance;
    }
    void Dispose() { *this = {}; }

    // In authored order; empty for an unknown machine.
    std::span<const FSMBlackboardElement> Defaults(int32_t fsmID) const {
        const auto* defaults = blackboardElements.Find(fsmID);
        return defaults ? *defaults : std::span<const FSMBlackboardElement>();
    }

    IntMap<int32_t, std::vector<FSMBlackboardElement>> blackboardElements;
};

}  // namespace rr
