// A state, such as a burn or a stun, is a timed group of effects on a character.
#pragma once

#include <cstdint>
#include <map>

#include "app/messages/event_message.h"
#include "engine/core/fixed_list.h"
#include "engine/ecs/entity.h"

namespace rr {

enum class StateType : int32_t { System, Buff, Debuff };

enum class CharacterStateEffectType : int32_t {
    None,
    ForbidFlag,
    ModifyHp,
    HitFly,
    ChangeSpeed,
    HitBackwards,
    AddSkillBlackboard,
    SetEntityScale,
    BlockCertainType,
    Confusion,
    AddTrigger,
    ModifyAtb,
    ModifyAtbContinuous,
    StateSFX,
    StateChaColor,
    ModifyBlackboardVar,
    HideRenderer,
    AttractMove,
    HideHPBar,
    SetSpaceLocation,
    CounterShield,
    TrainSpeedPct,
    Count,
};

// Buffer element on the owner.
struct CharacterStateGroup {
    int32_t id = 0;        // the StateGroup row that was asked for
    int32_t srcIndex = 0;  // the source's running index
    Entity srcEntity;
    StateType stateType = StateType::System;
    FixedList64<int32_t> stateEffectIndices;  // the `index` of each of its effects
    float life = 0;                           // seconds so far
    float duration = 0;                       // seconds; 0 or less for ever
};

// Buffer element: a kind of effect to which the owner is immune. Without the buffer it gets no effects at all.
struct CharacterStateEffectBlock {
    CharacterStateEffectType type = CharacterStateEffectType::None;
};

struct ReqeustAddChaState {
    int32_t id = 0;        // StateGroup row
    int32_t srcIndex = 0;  // the source's running index
    Entity owner;
    Entity src;
};
static_assert(MessageBody<ReqeustAddChaState>);

// Removes the owner's first state of that row.
struct RequestDelChaState {
    int32_t id = 0;
    Entity owner;
    Entity src;
};
static_assert(MessageBody<RequestDelChaState>);

// A skill's request, which goes through the damage step and not the bus. Buffer element on the SkillEffectManager.
struct AddChaStateRequest {
    int32_t id = 0;        // StateGroup row
    int32_t srcIndex = 0;  // the source's running index
    Entity owner;
    Entity src;
    int32_t ownerIndex = 0;
};

// Singleton on the state system's entity: the damage step fills it, and the state system's next update empties it.
struct AsyncChaStates {
    std::multimap<int32_t, AddChaStateRequest> addChaStates;  // by the owner's running index, then in order of arrival
};

}  // namespace rr
