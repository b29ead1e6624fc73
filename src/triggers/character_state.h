// A state, such as a burn or a stun, is a timed group of effects on a character.
#pragma once

#include <cstdint>
#include <map>

#include "app/messages/event_message.h"
#include "engine/core/fields.h"
#include "engine/core/fixed_list.h"
#include "engine/ecs/world.h"

namespace rr {

enum class StateType : int32_t { System, Buff, Debuff };

enum class StateMutexScope : int32_t { All, SameSrc };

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
RR_ENUM(CharacterStateEffectType, None, ForbidFlag, ModifyHp, HitFly, ChangeSpeed, HitBackwards, AddSkillBlackboard,
        SetEntityScale, BlockCertainType, Confusion, AddTrigger, ModifyAtb, ModifyAtbContinuous, StateSFX,
        StateChaColor, ModifyBlackboardVar, HideRenderer, AttractMove, HideHPBar, SetSpaceLocation, CounterShield,
        TrainSpeedPct, Count)

// Buffer element on the owner.
struct CharacterStateGroup {
    int32_t id = 0;        // the StateGroup row that was asked for
    int32_t srcIndex = 0;  // the source's running index
    Entity srcEntity;
    StateType stateType = StateType::System;
    FixedList64<int32_t> stateEffectIndices;  // the `index` of each of its effects
    float life = 0;                           // seconds so far
    float duration = 0;                       // seconds; 0 or less for ever
    int32_t serial = 0;                       // unique within the level, from 1
};

// The owner's oldest state of that row, or null.
inline const CharacterStateGroup* FindState(const World& world, Entity owner, int32_t id) {
    const auto* groups = world.FindBuffer<CharacterStateGroup>(owner);
    return groups ? groups->FindIf([id](const CharacterStateGroup& group) { return group.id == id; }) : nullptr;
}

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

// Removes the owner's first state of that row. It is refused unless `src` has a blackboard.
struct RequestDelChaState {
    int32_t id = 0;
    Entity owner;
    Entity src;
    int32_t expiredSerial = 0;  // an expiry names its very group, and removes no other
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
