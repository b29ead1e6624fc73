// The actions of a timeline state: a trigger says when, an event says what. The listed fields of each are what content
// may write, in that order.
#pragma once

#include <variant>

#include "ai/states/state_types.h"
#include "blackboard/shared_variable.h"

namespace rr {

// Content writes a literal, "@variable", or {"key": "variable", "value": literal}.
template <class T>
struct FSMValue : SharedVariableData<T> {
    using Type = T;
    void ReadJson(const Json& json, JsonReader& reader);
};

// A variable that an event writes, and so has no literal.
template <class T>
struct FSMOutput : FSMValue<T> {
    void Write(Blackboard& blackboard, const T& newValue) const { blackboard.Set(this->key, newValue); }
    bool IsNamed() const { return !this->key.Name().empty(); }
};

inline constexpr FSMValue<Entity> kFSMOwner{{FSMBaseVar::BaseEntity_FSMOwner}};
inline constexpr FSMValue<Entity> kFSMTarget{{FSMBaseVar::BaseEntity_FSMTarget}};

// Triggers

struct FSMTriggerFrame {
    FSMValue<int32_t> frame;
    RR_FIELDS(frame)
    bool FiresAt(int32_t offered, const Blackboard& blackboard) const;
};

struct FSMTriggerOnEnter {
    FSMValue<bool> invokeEveryLoop;
    RR_FIELDS(invokeEveryLoop)
    bool FiresAt(int32_t offered, const Blackboard& blackboard) const;
};

struct FSMTriggerOnExit {
    FSMValue<bool> invokeEveryLoop;
    RR_FIELDS(invokeEveryLoop)
    bool FiresAt(int32_t offered, const Blackboard& blackboard) const;
};

struct FSMTriggerOnLoop {
    FSMValue<int32_t> startFrame;
    FSMValue<int32_t> intervalFrame;            // 0 never fires
    FSMValue<int32_t> endFrame{{.value = -1}};  // negative for none
    RR_FIELDS(startFrame, intervalFrame, endFrame)
    bool FiresAt(int32_t offered, const Blackboard& blackboard) const;
};

// Each of the two enums names the members of the variant after it, in order.
enum class FSMStateActionTriggerType : int32_t { OnFrame, OnEnter, OnExit, OnLoop };
RR_ENUM(FSMStateActionTriggerType, OnFrame, OnEnter, OnExit, OnLoop)

using FSMStateActionTrigger = std::variant<FSMTriggerFrame, FSMTriggerOnEnter, FSMTriggerOnExit, FSMTriggerOnLoop>;

// Events

// Tries once: a skill that is not ready is not waited for.
struct FSMEventCastSkill {
    FSMValue<bool> castSpecifySkill;  // `skillID` in place of the caster's loadout
    FSMValue<int32_t> skillID;
    FSMValue<Entity> entity = kFSMOwner;  // the caster
    FSMValue<Entity> skillTarget = kFSMTarget;
    FSMValue<Vec3> skillTargetPos;
    RR_FIELDS(castSpecifySkill, skillID, entity, skillTarget, skillTargetPos)
    void EventCallback(FSMAgent& agent) const;
};

struct FSMEventAllowStateJump {
    FSMValue<bool> allow{{.value = true}};
    RR_FIELDS(allow)
    void EventCallback(FSMAgent& agent) const;
};

// Either output may be left without a name.
struct FSMEventGetRunningSkillToBB {
    FSMOutput<int32_t> outputID;
    FSMOutput<bool> isRunning;
    FSMValue<Entity> entity = kFSMOwner;
    RR_FIELDS(outputID, isRunning, entity)
    void EventCallback(FSMAgent& agent) const;
};

struct FSMEventSearchTarget {
    SearchType searchType = SearchType::Player;
    FSMValue<bool> isRangeRestricted;  // RandomEnemy and NearestEnemy
    FSMValue<float> searchRange;
    FSMValue<TargetLocationType> spaceType;
    FSMValue<Entity> entity = kFSMOwner;  // whose opponents are searched, and from where
    RR_FIELDS(searchType, isRangeRestricted, searchRange, spaceType, entity)
    void EventCallback(FSMAgent& agent) const;
};

struct FSMEventGetPlayer {
    FSMOutput<Entity> output;
    RR_FIELDS(output)
    void EventCallback(FSMAgent& agent) const;
};

// Sets the goal once; a moving entity is followed by firing it again and again.
struct FSMEventFollowEntity {
    FSMValue<float> stopDistance;
    FSMValue<Entity> targetEntity = kFSMTarget;
    RR_FIELDS(stopDistance, targetEntity)
    void EventCallback(FSMAgent& agent) const;
};

struct FSMEventStopMove {
    RR_FIELDS()
    void EventCallback(FSMAgent& agent) const;
};

struct FSMEventBoolAssign {
    FSMValue<bool> input;
    FSMOutput<bool> output;
    RR_FIELDS(input, output)
    void EventCallback(FSMAgent& agent) const;
};

enum class FSMStateActionEventType : int32_t {
    CastSkill = 1,
    AllowStateJump = 2,
    GetRunningSkillToBB = 3,
    SearchTarget = 4,
    GetPlayer = 5,
    FollowEntity = 6,
    StopMove = 8,
    BoolAssign = 60,
};
RR_ENUM(FSMStateActionEventType, CastSkill, AllowStateJump, GetRunningSkillToBB, SearchTarget, GetPlayer, FollowEntity,
        StopMove, BoolAssign)

using FSMStateActionEvent =
    std::variant<FSMEventCastSkill, FSMEventAllowStateJump, FSMEventGetRunningSkillToBB, FSMEventSearchTarget,
                 FSMEventGetPlayer, FSMEventFollowEntity, FSMEventStopMove, FSMEventBoolAssign>;

inline constexpr size_t kMaxStateActions = 15;

struct FSMStateAction {
    FSMValue<bool> skip;  // while true, it never fires
    FSMStateActionTrigger actionTrigger;
    FSMStateActionEvent actionEvent;
    int64_t index = 0;  // within one frame the state's actions fire in the order of their index

    void TriggerAndDoEvent(FSMAgent& agent, int32_t frame) const;
};

// Calls fn(name, value) for each FSMValue of an action, const or not.
template <class Action, class Fn>
void ForEachFSMValue(Action& action, Fn&& fn) {
    const auto visitFields = [&](auto& part) {
        ForEachField(part, [&](std::string_view name, auto& field) {
            if constexpr (requires { field.key; }) fn(name, field);
        });
    };
    fn("skip", action.skip);
    std::visit(visitFields, action.actionTrigger);
    std::visit(visitFields, action.actionEvent);
}

}  // namespace rr
