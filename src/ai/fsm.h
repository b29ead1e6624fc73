// The state machine that a character runs.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "ai/fsm_conditions.h"
#include "ai/fsm_keys.h"
#include "ai/states/state_types.h"
#include "blackboard/variable_configs.h"
#include "engine/core/int_map.h"
#include "engine/ecs/entity.h"

namespace rr {

class Blackboard;

inline constexpr int32_t kNoFSMState = -1;

struct FSMContext {
    int32_t fsmID = 0;
    Entity target;               // null for none
    bool targetChanged = false;  // the pre-cooldowns must be rebuilt; a new character starts with it set

    // Every change of target goes through here, so that the blackboard's copy follows.
    void SetTarget(Entity newTarget, Blackboard& blackboard);
};

struct FSM {
    int32_t currentStateID = kNoFSMState;
    int32_t nextStateID = kNoFSMState;  // entered on the next tick when it differs
    int32_t id = 0;
    FSMContext context;
};

// The current state.
struct StateComponent {
    int32_t id = kNoFSMState;
    bool enableEvent = false;  // its transitions are tested
    FSMState state;

    void Enter(FSMAgent& agent);
    void Update(FSMAgent& agent);
    void Exit(FSMAgent& agent);
};

// Buffer element: a condition for leaving the current state.
struct StateEventComponent {
    EventGroupKey transition;
    bool reverse = false;  // it holds when its test fails
    FSMCondition condition;
    bool written = true;  // false for the one that stands in for a transition that names none, and always holds

    bool TriggerOnUpdate(FSMAgent& agent) const;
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
