// The things that a character can be doing. A state's listed fields are what content may write, in that order; the
// others are its working values, which start afresh on every entry.
#pragma once

#include <cstdint>
#include <variant>

#include "ai/thousandths.h"
#include "characters/attributes/atb_type.h"
#include "skills/skill_agent.h"

namespace rr {

struct FSMAgent;

// A state hides those of these that it needs. It is entered with its transitions off, and updated in that same tick.
struct IStateBase {
    RR_FIELDS()
    void Enter(FSMAgent&) {}
    void Update(FSMAgent&) {}
    void Exit(FSMAgent&) {}
};

// A state that may be left from the tick in which it is entered.
struct LeavableState : IStateBase {
    void Enter(FSMAgent& agent);
};

struct NoneState : LeavableState {};

// These two do nothing and are never left.
struct BlackboardIncrementState : IStateBase {};
struct SetMinionMoveTypeState : IStateBase {};

struct WaitState : IStateBase {
    int32_t waitFrame = 0;  // ticks before it may be left
    RR_FIELDS(waitFrame)
    int32_t curFrame = 0;

    void Update(FSMAgent& agent);
};

enum class SearchType : int32_t { Player, RandomEnemy, NearestEnemy, NearestAutoSkillRangeEnemy };
RR_ENUM(SearchType, Player, RandomEnemy, NearestEnemy, NearestAutoSkillRangeEnemy)

// Searches anew in every tick.
struct SearchTargetState : LeavableState {
    SearchType searchObjects = SearchType::Player;
    bool isRangeRestricted = false;  // NearestEnemy only
    Thousandths searchRange;
    TargetLocationType targetLocation = TargetLocationType::All;
    RR_FIELDS(searchObjects, isRangeRestricted, searchRange, targetLocation)

    void Update(FSMAgent& agent);
};

// Casts once, and may be left when that skill has ended. With nothing to cast it waits, however long.
struct CastSkillState : IStateBase {
    bool castSpecifySkill = false;  // `skillID` in place of the loadout
    int32_t skillID = 0;
    RR_FIELDS(castSpecifySkill, skillID)
    int32_t delayFrame = 1;  // 0 once it has cast, or given up

    void Update(FSMAgent& agent);
};

struct SetAtbState : LeavableState {
    AtbType atbType = AtbType::Hp;
    int32_t value = 0;  // as the tree stores it, in thousandths
    RR_FIELDS(atbType, value)

    void Enter(FSMAgent& agent);
};

// Its owner walks on after it is left.
struct ChaseTargetState : LeavableState {
    Thousandths toDistance;  // from the target's edge
    RR_FIELDS(toDistance)

    void Update(FSMAgent& agent);
};

struct FollowPlayerState : LeavableState {
    Thousandths distanceToPlayer;
    RR_FIELDS(distanceToPlayer)

    void Update(FSMAgent& agent);
    void Exit(FSMAgent& agent);
};

// Joins the owner's level path at the nearest point and follows it to its last.
struct MoveAlongPathPointState : LeavableState {
    void Update(FSMAgent& agent);
};

// Straight up or down the field, to a line across it.
struct MoveAlongZState : IStateBase {
    Thousandths targetZ;
    Thousandths tolerance;
    RR_FIELDS(targetZ, tolerance)

    void Enter(FSMAgent& agent);
    void Update(FSMAgent& agent);
    void Exit(FSMAgent& agent);
};

// The side to which a zig-zag leans, and the time until it changes.
struct ZigZag {
    float direction = 1;        // 1 or -1
    Thousandths changeDirTime;  // seconds; at 0 or below the side stays

    void Start(FSMAgent& agent, Thousandths interval);
    // True in the tick in which the side changes.
    bool Advance(float deltaTime, Thousandths interval);
};

struct MoveAlongZPingPongState : MoveAlongZState {
    Thousandths interval;
    int32_t angle = 0;  // degrees off the straight line
    RR_FIELDS(targetZ, tolerance, interval, angle)
    ZigZag zigZag;

    void Enter(FSMAgent& agent);
    void Update(FSMAgent& agent);
    void ResetTargetPos(FSMAgent& agent) const;
};

struct FollowPlayerPingPongState : IStateBase {
    Thousandths distanceToPlayer;
    Thousandths interval;
    int32_t angle = 0;  // degrees off the line from where it started to the player
    RR_FIELDS(distanceToPlayer, interval, angle)
    Thousandths startPosX;
    Thousandths startPosZ;
    ZigZag zigZag;

    void Enter(FSMAgent& agent);
    void Update(FSMAgent& agent);
    void Exit(FSMAgent& agent);
    void ResetTargetPos(FSMAgent& agent) const;
};

// Plays the state's actions on a timeline of world time. Only an AllowStateJump action lets it be left.
struct FSMActionState {
    static constexpr float FramePerSecond = 60;
    // Offered to the actions beside the ordinary frames.
    static constexpr int32_t StartFrameEveryLoop = -1;  // but not before the first pass
    static constexpr int32_t EndFrameEveryLoop = -2;    // without a loop, in every tick from the end on
    static constexpr int32_t FirstEnterFrame = -3;
    static constexpr int32_t FinalExitFrame = -4;

    int32_t totalFrames = 0;  // the last frame's number
    bool isLoop = false;
    RR_FIELDS(totalFrames, isLoop)
    int32_t frameID = 0;    // the last one offered
    Thousandths startTime;  // of this pass

    void Enter(FSMAgent& agent);
    void Update(FSMAgent& agent);
    void Exit(FSMAgent& agent);
    void Offer(FSMAgent& agent, int32_t frame);
};

// The enum names the variant's members, in order.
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

using FSMState =
    std::variant<NoneState, WaitState, BlackboardIncrementState, SearchTargetState, ChaseTargetState, FollowPlayerState,
                 CastSkillState, SetMinionMoveTypeState, MoveAlongPathPointState, MoveAlongZState, SetAtbState,
                 MoveAlongZPingPongState, FollowPlayerPingPongState, FSMActionState>;

}  // namespace rr
