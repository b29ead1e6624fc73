// Rules for states and triggers, nearly all of whose mistakes would otherwise do nothing, in silence.
#include <algorithm>
#include <array>

#include "blackboard/operators.h"
#include "characters/attributes/atb_type.h"
#include "content/tables/table_check.h"
#include "tables/rows/state_rows.h"
#include "tables/rows/trigger_rows.h"
#include "tables/rows/variable_rows.h"
#include "triggers/effects/character_state_effect.h"
#include "triggers/trigger_actions.h"
#include "triggers/trigger_conditions.h"

namespace rr {
namespace {

// Checks the numbered parameter columns of conditions, actions and effects, whose meaning depends
// on the type of the row. Each row is wrapped in a Demands object that knows the start of its
// column names and which entity names are valid there; a switch over the type then states what
// each column must hold. Further rules look at whole states and triggers. The attributes listed
// here are results of other attributes, so WritableAttribute refuses them as targets. A new type
// needs its own case in the matching switch, or its columns go mostly unchecked.
constexpr std::array kComputedAttributes{AtbType::MaxHp,      AtbType::AttackDamage, AtbType::DamageReduction,
                                         AtbType::MoveSpeed,  AtbType::AttackSpeed,  AtbType::CDTime,
                                         AtbType::AttackRange};

// Compares by text, as the table holds the names as plain strings.
bool IsAmong(std::string_view name, std::initializer_list<BlackboardKey> keys) {
    return std::ranges::any_of(keys, [&](const BlackboardKey& key) { return key.Name() == name; });
}

// A state reads its source's blackboard, which holds none of a skill's names, nor a trigger's.
bool StatesKnowEntity(std::string_view name) {
    return IsAmong(name, {CharacterStateBaseVar::BaseEntity_Src, CharacterStateBaseVar::BaseEntity_Target,
                          FSMBaseVar::BaseEntity_FSMOwner, FSMBaseVar::BaseEntity_FSMTarget}) ||
           std::ranges::any_of(ExcelTriggerBlackboard::Rows(), [&](const ExcelTriggerBlackboard& row) {
               // A row of the trigger blackboard counts when its type is exactly Entity; a number
               // variable of the same name does not make an entity.
               return row.name == name && row.type == "Entity";
           });
}

bool TriggersKnowEntity(std::string_view name) {
    using Var = TriggerBlackboardBaseVar;
    // Triggers know their own three names and, through the second call, all that states know. The
    // reverse does not hold, so a name moved from a trigger to a state effect can become an error.
    return IsAmong(name, {Var::BaseEntity_Owner, Var::BaseEntity_Src, Var::BaseEntity_Target}) ||
           StatesKnowEntity(name);
}

// What can be demanded of the numbered columns of one row.
template <class Row>
struct Demands {
    // Both references are borrowed from the caller, so the object must not outlive the loop step
    // that builds it.
    TableCheck& check;
    const Row& row;
    std::string_view prefix;  // of the columns' names
    // Differs by table: triggers and states accept different entity names.
    bool (*knowsEntity)(std::string_view name);
    // Built from row, so it must be declared after it, since members are initialised in order of
    // declaration. Callers list the first four members and leave this one out.
    ParameterColumns columns{row};

    // With the prefix triggerData, column 3 becomes triggerDataInt3.
    std::string IntColumn(int column) const { return fmt::format("{}Int{}", prefix, column); }
    // A column without a name has its value in the number cell, where it can be judged now. With a
    // name, the value comes at run time.
    bool IsFixed(int column) const { return columns.Name(column).empty(); }
    void Refuse(int column, std::string message) const { check.Error(row, IntColumn(column), std::move(message)); }

    void Who(int column) const {
        if (knowsEntity(columns.Name(column))) return;
        check.Error(row, fmt::format("{}Name{}", prefix, column),
                    fmt::format("'{}' is not the name of an entity that is known here", columns.Name(column)));
    }

    // An empty name means nobody and passes; a name that is given must still be known.
    void WhoOrNobody(int column) const {
        if (!IsFixed(column)) Who(column);
    }

    void IdOf(std::string_view table, int column) const {
        const int32_t id = columns.Literal(column);
        // A bare 0 is looked up like any other id. Beside a name, 0 is skipped, but another number
        // must still exist in the table.
        if (IsFixed(column) || id != 0) check.RequireID(row, IntColumn(column), table, id);
    }

    // Judges the number even if the column has a name. Both ends are allowed.
    void Choice(int column, int first, int last) const {
        const int32_t value = columns.Literal(column);
        if (value < first || value > last) Refuse(column, fmt::format("{} is not from {} to {}", value, first, last));
    }

    template <class Enum>
    void UpTo(int column, Enum last) const {
        // Expects an enum that counts up from 0, with the highest valid value passed as the last
        // one. A value added behind it is refused until the caller passes the new one.
        Choice(column, 0, static_cast<int>(last));
    }

    void Operator(int column) const { UpTo(column, CompareOp::GreaterThanOrEqual); }
    // The count is one more than the highest type, hence the subtraction. UpTo takes a plain int
    // as well as an enum.
    void Attribute(int column) const { UpTo(column, kAtbTypeCount - 1); }

    void NonZero(int column) const {
        if (IsFixed(column) && columns.Literal(column) == 0) Refuse(column, "it does nothing with 0");
    }

    // The number must be a valid attribute, and one that may be written directly. Hp is not in the
    // list of computed attributes, so at most one of the last two errors appears.
    void WritableAttribute(int column) const {
        const auto type = columns.Option<AtbType>(column);
        Attribute(column);
        if (type == AtbType::Hp) Refuse(column, "hit points are changed by ModifyHp");
        if (std::ranges::count(kComputedAttributes, type) > 0) {
            Refuse(column, "the attribute is computed: change its Base or its Pct");
        }
    }

    void LimitOf(int step, int limit) const {
        NonZero(step);
        // The product is above 0 exactly when both numbers have the same sign and neither is 0.
        // Step -5 with limit -100 gives 500 and passes; step 5 with limit -100 gives -500 and is
        // refused, as is a limit of 0. The 64 bit factor keeps large numbers from overflowing. If
        // either is named, the sign is not known and nothing is said.
        if (!IsFixed(step) || !IsFixed(limit) || int64_t{columns.Literal(step)} * columns.Literal(limit) > 0) return;
        Refuse(limit, "the limit needs the sign of the step");
    }
};

void CheckCondition(const Demands<ExcelTriggerCondition>& needs) {
    using enum TriggerConditionType;
    const auto type = static_cast<TriggerConditionType>(needs.row.triggerType);
    if (type == None) return needs.check.Error(needs.row, "triggerType", "a condition of no type always holds");
    // Column 1 names the entity that a condition looks at. A random comparison looks at none, so
    // it is the one type let off.
    if (type != RandomCompare) needs.Who(1);
    switch (type) {
        case ChaIdentify:
            needs.Who(2);
            needs.Choice(3, 0, 1);
            break;
        case AtbCompare:
            needs.Attribute(2);
            needs.Operator(3);
            break;
        case DistanceBetweenCha:
            needs.Who(2);
            needs.Operator(3);
            break;
        case LivingTime: needs.Operator(2); break;
        case HasChaState:
            needs.Choice(2, 0, 1);
            needs.IdOf("StateGroup", 3);
            break;
        // The number in column 2 selects one of three kinds, and the operator follows in column 3.
        case BBNumCompare:
            needs.Choice(2, 0, 2);
            needs.Operator(3);
            break;
        // Column 1 does two jobs here: its name was checked as an entity above, and its number
        // must be 0 or 1.
        case IsAreaID: needs.Choice(1, 0, 1); break;
        // Types without a case of their own, RandomCompare among them, are expected to keep a
        // comparison operator in column 3.
        default: needs.Operator(3); break;
    }
}

void CheckAction(const Demands<ExcelTriggerAction>& needs) {
    using enum TriggerActionType;
    // There is no default case, so a type that is not listed passes without any demand.
    switch (static_cast<TriggerActionType>(needs.row.actionType)) {
        case None: needs.check.Error(needs.row, "actionType", "an action of no type does nothing"); break;
        case AddChaState:
        case DelChaState:
            needs.Who(1);
            needs.IdOf("StateGroup", 2);
            break;
        case SummonCha:
            needs.IdOf("LevelSpawn", 1);
            needs.Choice(5, 0, 2);
            needs.NonZero(6);
            needs.Choice(7, 0, 2);
            break;
        case CastSkill:
            needs.Who(1);
            needs.IdOf("Skill", 2);
            needs.WhoOrNobody(3);
            break;
        case RemoveTrigger:
            // Columns 2 and 3 are demanded only if column 1 gives nothing to go by, that is, no
            // name and a number of 0 or less. With 12 in column 1, the entity and the TriggerList
            // id may stay empty.
            if (needs.IsFixed(1) && needs.columns.Literal(1) <= 0) {
                needs.Who(2);
                needs.IdOf("TriggerList", 3);
            }
            break;
        case GetStateSrc:
            needs.IdOf("StateGroup", 1);
            needs.Who(2);
            needs.Who(3);
            break;
        case CreateSfx:
            needs.Who(1);
            needs.IdOf("SpecialEffects", 2);
            needs.WhoOrNobody(3);
            break;
        case SetBlackboardVar:
            // The name and the number of column 1 are separate demands: the name must be a known
            // entity, the number a choice from 0 to 4.
            needs.Who(1);
            needs.Choice(1, 0, 4);
            break;
    }
}

void CheckEffect(const Demands<ExcelStateEffect>& needs) {
    using enum CharacterStateEffectType;
    switch (static_cast<CharacterStateEffectType>(needs.row.type)) {
        case None: needs.check.Error(needs.row, "type", "an effect of no type does nothing"); break;
        case ForbidFlag: needs.IdOf("ForbidFlagList", 1); break;
        case ModifyHp:
            needs.NonZero(1);
            needs.Attribute(3);
            needs.Choice(4, 0, 1);
            break;
        case HitFly:
        case HitBackwards:
            // The id is a constant of StatePush and not a cell of the row, so the error is put on
            // the type column. Removing that row from ForbidFlagList breaks every push.
            needs.check.RequireID(needs.row, "type", "ForbidFlagList", StatePush::kForbidFlagListID);
            break;
        case AddSkillBlackboard:
            // A name in either of the two columns is enough; the error goes to the second.
            if (needs.IsFixed(1) && needs.IsFixed(2)) needs.check.Error(needs.row, "dataName2", "it needs a variable");
            needs.Choice(2, 0, 2);
            needs.Choice(4, 1, 3);
            break;
        // Zero is refused, and so is Count, which marks the end of the enum.
        case BlockCertainType: needs.Choice(1, 1, static_cast<int>(Count) - 1); break;
        case AddTrigger:
            needs.Who(1);
            needs.IdOf("TriggerList", 2);
            break;
        case ModifyAtb:
            needs.WritableAttribute(1);
            needs.UpTo(2, BinaryOp::Div);
            needs.NonZero(3);
            break;
        case ModifyAtbContinuous:
            needs.WritableAttribute(1);
            // The step is in column 2 and its limit in column 4. ModifyBlackboardVar keeps them in
            // the same places.
            needs.LimitOf(2, 4);
            break;
        case StateSFX:
            needs.IdOf("SpecialEffects", 1);
            needs.WhoOrNobody(2);
            // Column 4 takes over if it has a name; otherwise column 2 must hold a known entity.
            // So an empty column 2, accepted by the line above, passes only together with a valid
            // name in column 4.
            needs.Who(needs.IsFixed(4) ? 2 : 4);
            break;
        case ModifyBlackboardVar:
            needs.Choice(1, 0, 1);
            needs.LimitOf(2, 4);
            break;
        case AttractMove: needs.Who(2); break;
        case SetSpaceLocation: needs.UpTo(1, SpaceType::Underfoot); break;
        case ChangeSpeed:
        case SetEntityScale:
        case CounterShield:
        // These four share one demand, a change that is not 0.
        case TrainSpeedPct: needs.NonZero(1); break;
        // Types that are not listed have no demand here, and a number outside the enum passes as
        // well.
        default: break;
    }
}

// Walks the three tables and gives each its column prefix and its set of entity names. The
// prefixes must match the column names of the tables, or errors would point to columns that do not
// exist.
void ParametersSuitTheirKinds(TableCheck& check) {
    for (const auto& row : ExcelTriggerCondition::Rows())
        CheckCondition({check, row, "triggerData", TriggersKnowEntity});
    for (const auto& row : ExcelTriggerAction::Rows()) CheckAction({check, row, "actionData", TriggersKnowEntity});
    for (const auto& row : ExcelStateEffect::Rows()) CheckEffect({check, row, "data", StatesKnowEntity});
}
RR_REGISTER_TABLE_RULE(ParametersSuitTheirKinds);

bool IsPush(int effectID) {
    const ExcelStateEffect* effect = ExcelStateEffect::Find(effectID);
    // An id without a row is treated as type 0, so the null pointer is never read and the id does
    // not count as a push.
    const auto type = static_cast<CharacterStateEffectType>(effect ? effect->type : 0);
    return type == CharacterStateEffectType::HitFly || type == CharacterStateEffectType::HitBackwards;
}

void StatesCanCarryTheirEffects(TableCheck& check) {
    // Taken from the type of the member that holds the effects at run time, so the rule follows
    // when that capacity changes.
    constexpr size_t kMaxEffects = decltype(CharacterStateGroup::stateEffectIndices)::kCapacity;
    for (const ExcelStateGroup& state : ExcelStateGroup::Rows()) {
        // A list that fills the capacity exactly still passes.
        if (state.stateEffectIDs.size() > kMaxEffects) {
            check.Error(state, "stateEffectIDs", fmt::format("a state holds at most {} effects", kMaxEffects));
        }
        // A name can supply the duration, so 0 or less is refused only without one, and only if at
        // least one of the effects is a push. Other states may go without a duration.
        if (state.duration <= 0 && state.durationName.empty() && std::ranges::any_of(state.stateEffectIDs, IsPush)) {
            check.Error(state, "duration", "a push without a duration would hold its owner still for ever");
        }
    }
}
RR_REGISTER_TABLE_RULE(StatesCanCarryTheirEffects);

void TriggersCanFire(TableCheck& check) {
    using enum TriggerTimingType;
    for (const ExcelTriggerList& trigger : ExcelTriggerList::Rows()) {
        const auto timing = static_cast<TriggerTimingType>(trigger.triggerTiming);
        // The number is cast without a range check, so this refuses exactly the three timings
        // named here and lets other numbers through.
        if (timing == None || timing == ChaBorn || timing == GetOffMount) {
            check.Error(trigger, "triggerTiming", "nothing raises this timing");
        }
    }
}
RR_REGISTER_TABLE_RULE(TriggersCanFire);

}  // namespace
}  // namespace rr
