/*
 * Holds the tests that decide whether a trigger's actions run. Each struct fills its parameters
 * from the row's columns while it is constructed, and its ConditionFunction is const, so one
 * object can serve many instances; what differs between evaluations arrives through the variables
 * view and the handle. MakeTriggerCondition finds the struct for a row's type number in the table
 * and builds it, after which callers need only the base class. A test that looks up a component
 * gives false when it is absent, whichever comparison the row asks for.
 */
#include "triggers/trigger_conditions.h"

#include <algorithm>

#include "blackboard/comparison.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/character.h"
#include "engine/core/log.h"
#include "engine/ecs/transform.h"
#include "engine/math/geometry.h"
#include "level/scene/polygon_area_messages.h"
#include "tables/rows/trigger_rows.h"

namespace rr {
namespace {

enum class TriggerIsOrNot : int32_t { Is, IsNot };
enum class TriggerHasOrNot : int32_t { Has, HasNot };

// True when the wording agrees with the finding. With IsNot and two different entities, `same` is
// false, the right side becomes IsNot, and the result is true.
bool Holds(TriggerIsOrNot isOrNot, bool same) { return isOrNot == (same ? TriggerIsOrNot::Is : TriggerIsOrNot::IsNot); }

struct TConditionChaIdentify : BaseTriggerCondition {
    using BaseTriggerCondition::BaseTriggerCondition;
    SharedEntityData entity1 = Who(1);
    SharedEntityData entity2 = Who(2);
    TriggerIsOrNot isOrNot = Option<TriggerIsOrNot>(3);

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle&) const override {
        // Both reads go through the view, so a parameter that names the owner, source or target
        // stands for that party of the current event. Nothing is looked up in the world, so
        // neither entity needs a component.
        return Holds(isOrNot, variables.Read(entity1) == variables.Read(entity2));
    }
};

struct TConditionAtbCompare : BaseTriggerCondition {
    using BaseTriggerCondition::BaseTriggerCondition;
    SharedEntityData entity1 = Who(1);
    AtbType atbType = Option<AtbType>(2);
    CompareOp compareOp = Option<CompareOp>(3);
    SharedIntData value = Int(4);

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const auto* tree = handle.world.Find<CharacterAtbTree>(variables.Read(entity1));
        // Both sides are converted to int64_t before comparing, so the attribute is not narrowed
        // to the width of the parameter.
        return tree && Compare<int64_t>(tree->GetAtb(atbType), compareOp, variables.Read(value));
    }
};

struct TConditionDistanceBetweenCha : BaseTriggerCondition {
    using BaseTriggerCondition::BaseTriggerCondition;
    SharedEntityData entity1 = Who(1);
    SharedEntityData entity2 = Who(2);
    CompareOp compareOp = Option<CompareOp>(3);
    SharedFloatData value = Float(4);

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const auto* first = handle.world.Find<LocalTransform>(variables.Read(entity1));
        const auto* second = handle.world.Find<LocalTransform>(variables.Read(entity2));
        if (!first || !second) {
            // Only one name is logged. If both positions are missing, it is that of entity1, and
            // entity2 shows up once the first is put right.
            LogError("[TConditionDistanceBetweenCha] '{}' has no position", (first ? entity2 : entity1).key.Name());
            return false;
        }
        const float distance = variables.Read(value);
        // Both sides are squared, which saves a square root and keeps the order for distances of
        // zero or more. A value of 5 becomes 25, and characters 3 and 4 units apart along the two
        // ground axes measure 9 + 16 = 25, so they count as exactly at that distance.
        return Compare(GroundDistanceSq(first->position, second->position), compareOp, distance * distance);
    }
};

struct TConditionLivingTime : BaseTriggerCondition {
    using BaseTriggerCondition::BaseTriggerCondition;
    SharedEntityData entity1 = Who(1);
    CompareOp compOp = Option<CompareOp>(2);
    SharedFloatData value = Float(3);  // seconds

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const auto* born = handle.world.Find<CreateTime>(variables.Read(entity1));
        // The age is the handle's time minus the creation time, so both must come from the same
        // clock. Created at 12.0 and evaluated at 15.5 gives 3.5 seconds. The handle's time stays
        // fixed for the whole update, so triggers run late in it measure against the same moment.
        return born && Compare(handle.elapsedTime - born->time, compOp, variables.Read(value));
    }
};

struct TConditionRandomCompare : BaseTriggerCondition {
    using BaseTriggerCondition::BaseTriggerCondition;
    SharedIntData rand1 = Int(1);
    SharedIntData rand2 = Int(2);
    CompareOp compareOp = Option<CompareOp>(3);
    SharedIntData value = Int(4);

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const override {
        // The draw advances the generator in the handle, which all the evaluations of the update
        // share. Drawing more or fewer times here would change what later random conditions get.
        const int32_t drawn = handle.random.NextInt(variables.Read(rand1), variables.Read(rand2));
        return Compare(drawn, compareOp, variables.Read(value));
    }
};

struct TConditionHasChaState : BaseTriggerCondition {
    using BaseTriggerCondition::BaseTriggerCondition;
    SharedEntityData entity1 = Who(1);
    TriggerHasOrNot hasOrNot = Option<TriggerHasOrNot>(2);
    SharedIntData value = Int(3);  // StateGroup row

    // Queued by the damage step, and not yet applied. The queue is keyed by the owner's running index; its records'
    // own `ownerIndex` is 0 for every one the damage step queues, so it cannot tell whose they are.
    static bool IsStateAsync(int32_t stateID, Entity entity, const TriggerHandle& handle) {
        // The queue knows characters by running index, so the entity has to be translated through
        // its CharacterInfo first. Without that component nothing queued can be matched to it.
        const auto* info = handle.world.Find<CharacterInfo>(entity);
        if (!info) return false;
        // One character can have several states queued under its index, so the whole range is
        // searched. An empty range gives false.
        const auto [first, last] = handle.asyncChaStates.addChaStates.equal_range(info->index);
        return std::any_of(first, last, [&](const auto& entry) { return entry.second.id == stateID; });
    }

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const Entity entity = variables.Read(entity1);
        // Leaves before the Has or HasNot choice is looked at, so a null entity fails both forms.
        if (!entity) return false;
        const int32_t id = variables.Read(value);
        // The applied states are tried first, and the queue is searched only if the state is not
        // among them. Without the second half, a state queued by the damage step would count as
        // absent until it is applied.
        const bool has = FindState(handle.world, entity, id) || IsStateAsync(id, entity, handle);
        // With HasNot the bracket is false, so an absent state gives false == false, which holds.
        return has == (hasOrNot == TriggerHasOrNot::Has);
    }
};

// Compares a variable on an entity's blackboard with a parameter of the trigger. The measured side
// comes from the Blackboard component of entity1, while the value to compare with is read through
// the trigger's own view, so the two may belong to different entities.
struct TConditionBBNumCompare : BaseTriggerCondition {
    enum class BBNumType : int32_t { Int, Float, Bool };

    using BaseTriggerCondition::BaseTriggerCondition;
    SharedEntityData entity1 = Who(1);
    BlackboardKey blackboardKey = Name(2);
    BBNumType numType = Option<BBNumType>(2);
    CompareOp op = Option<CompareOp>(3);
    // All three are built from column number 4, and numType decides which one is read. The other
    // two are ignored.
    SharedIntData intValue = Int(4);
    SharedFloatData floatValue = Float(4);
    SharedBoolData boolValue = Bool(4);

    template <class T>
    bool CompareVariable(const Blackboard& blackboard, T value) const {
        // The search is by key and type. A variable that is not found makes the condition false,
        // and is not treated as zero.
        const std::optional<T> measured = blackboard.Find<T>(blackboardKey);
        if (!measured) return false;
        if constexpr (std::is_same_v<T, float>) {
            // Rounding both sides lets an equality test survive float noise: 0.30000001 and 0.3
            // both become 0.3.
            return Compare(RoundToThousandths(*measured), op, RoundToThousandths(value));
        } else {
            // Bools take this path too, as 0 and 1, so the ordering operators also work on them.
            return Compare<int32_t>(*measured, op, value);
        }
    }

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const auto* blackboard = handle.world.Find<Blackboard>(variables.Read(entity1));
        if (!blackboard) return false;
        switch (numType) {
            // T follows from what Read returns, so the blackboard is searched for the same type as
            // the chosen parameter.
            case BBNumType::Int: return CompareVariable(*blackboard, variables.Read(intValue));
            case BBNumType::Float: return CompareVariable(*blackboard, variables.Read(floatValue));
            case BBNumType::Bool: return CompareVariable(*blackboard, variables.Read(boolValue));
        }
        // Reached when the column holds a number outside BBNumType.
        return false;
    }
};

struct TConditionIsAreaID : BaseTriggerCondition {
    using BaseTriggerCondition::BaseTriggerCondition;
    SharedEntityData entity1 = Who(1);
    TriggerIsOrNot isOrNot = Option<TriggerIsOrNot>(1);
    SharedIntData value = Int(2);

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const auto* area = handle.world.Find<PolygonAreaID>(variables.Read(entity1));
        // An entity without an area fails IsNot as well: "is not area 7" holds only for one that
        // has some other area.
        return area && Holds(isOrNot, area->id == variables.Read(value));
    }
};

struct TConditionHpPctCompare : BaseTriggerCondition {
    using BaseTriggerCondition::BaseTriggerCondition;
    SharedEntityData entity1 = Who(1);
    CompareOp compareOp = Option<CompareOp>(3);
    SharedFloatData value = Float(4);  // per cent

    bool ConditionFunction(const WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const auto* tree = handle.world.Find<CharacterAtbTree>(variables.Read(entity1));
        if (!tree) return false;
        // The casts come before the division, because dividing integers would drop the fraction.
        // Hp 300 of 1200 gives 0.25, which is compared with a parameter of 25 scaled by 0.01.
        const float ratio =
            static_cast<float>(tree->GetAtb(AtbType::Hp)) / static_cast<float>(tree->GetAtb(AtbType::MaxHp));
        return Compare(ratio, compareOp, variables.Read(value) * 0.01f);
    }
};

using Member = TriggerFamilyMember<BaseTriggerCondition, TriggerConditionType>;
// Rows are found by their type, not by their position, so their order is free. A new condition
// needs an enumerator and a row here; None has no row and so yields a null member.
constexpr Member kTriggerConditions[] = {
    Member::Of<TConditionChaIdentify>(TriggerConditionType::ChaIdentify),
    Member::Of<TConditionAtbCompare>(TriggerConditionType::AtbCompare),
    Member::Of<TConditionDistanceBetweenCha>(TriggerConditionType::DistanceBetweenCha),
    Member::Of<TConditionLivingTime>(TriggerConditionType::LivingTime),
    Member::Of<TConditionRandomCompare>(TriggerConditionType::RandomCompare),
    Member::Of<TConditionHasChaState>(TriggerConditionType::HasChaState),
    Member::Of<TConditionBBNumCompare>(TriggerConditionType::BBNumCompare),
    Member::Of<TConditionIsAreaID>(TriggerConditionType::IsAreaID),
    Member::Of<TConditionHpPctCompare>(TriggerConditionType::HpPctCompare),
};

}  // namespace

// The type number is stored even when no struct matches it. The null member beside it is what
// makes the evaluation pass over the condition.
TriggerCondition MakeTriggerCondition(const ExcelTriggerCondition& row) {
    return {Member::Make(kTriggerConditions, row.triggerType, ParameterColumns(row)),
            static_cast<TriggerConditionType>(row.triggerType)};
}

}  // namespace rr
