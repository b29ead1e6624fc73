// The tests that a transition can make. A condition's listed fields are what content may write, in that order.
#pragma once

#include <cstdint>
#include <variant>

#include "ai/thousandths.h"
#include "engine/core/fields.h"

namespace rr {

struct FSMAgent;

// Skills and triggers number theirs differently.
enum class CompareOperate : int32_t { Equal, Less, LessEqual, Greater, GreaterEqual };
RR_ENUM(CompareOperate, Equal, Less, LessEqual, Greater, GreaterEqual)

// Drops a target that has died or cannot be selected.
struct HasTargetEvent {
    RR_FIELDS()
    bool TriggerOnUpdate(FSMAgent& agent) const;
};

struct HasNearerTargetEvent {
    RR_FIELDS()
    bool TriggerOnUpdate(FSMAgent&) const { return false; }
};

struct HasEnemyInRangeEvent {
    Thousandths distanceRange;    // to the opponent's edge
    bool autoSkillRange = false;  // asks the owner's range circle instead
    RR_FIELDS(distanceRange, autoSkillRange)
    bool TriggerOnUpdate(FSMAgent& agent) const;
};

struct IsSkillRunningEvent {
    RR_FIELDS()
    bool TriggerOnUpdate(FSMAgent& agent) const;
};

enum class CheckType : int32_t { OneOf, All };
RR_ENUM(CheckType, OneOf, All)

// Whether the loadout's skills are cooling down. "All" holds for an empty loadout.
struct IsSkillCDEvent {
    CheckType checkCDType = CheckType::OneOf;
    RR_FIELDS(checkCDType)
    bool TriggerOnUpdate(FSMAgent& agent) const;
};

struct DistanceComparison {
    CompareOperate compareOp = CompareOperate::Equal;
    Thousandths distance;
    RR_FIELDS(compareOp, distance)
};

// These two measure from the owner's centre to the other's edge.
struct PlayerDistanceEvent : DistanceComparison {
    bool TriggerOnUpdate(FSMAgent& agent) const;
};

struct IfTargetDistanceEvent : DistanceComparison {
    bool TriggerOnUpdate(FSMAgent& agent) const;
};

// The owner has a target that it may no longer select.
struct IsTargetNoSelectedEvent {
    RR_FIELDS()
    bool TriggerOnUpdate(FSMAgent& agent) const;
};

// Always holds.
struct IsOutOfAutoSkillRangeEvent {
    RR_FIELDS()
    bool TriggerOnUpdate(FSMAgent&) const { return true; }
};

struct IfDistanceZEvent : DistanceComparison {
    Thousandths targetZ;
    RR_FIELDS(compareOp, distance, targetZ)
    bool TriggerOnUpdate(FSMAgent& agent) const;
};

// The enum names the variant's members, in order.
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

using FSMCondition = std::variant<HasTargetEvent, HasNearerTargetEvent, HasEnemyInRangeEvent, IsSkillRunningEvent,
                                  IsSkillCDEvent, PlayerDistanceEvent, IfTargetDistanceEvent, IsTargetNoSelectedEvent,
                                  IsOutOfAutoSkillRangeEvent, IfDistanceZEvent>;

}  // namespace rr
