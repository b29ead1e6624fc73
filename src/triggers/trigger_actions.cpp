/*
 * Turns action rows into the objects that carry them out when a trigger fires. MakeTriggerAction
 * finds the type in a table and builds the member from the row's columns; ActionFunction later
 * resolves its parameters against the trigger's variables, so one const member can serve many
 * triggers. Most actions dispatch an event through the world, while an effect request goes through
 * the command buffer. Two write variables instead: TActionGetStateSrc those of the trigger,
 * TActionSetBlackboardVar those of a character.
 */
#include "triggers/trigger_actions.h"

#include "app/messages/event_dispatcher.h"
#include "characters/character_life.h"
#include "characters/spawning/spawn_monster_request.h"
#include "engine/core/log.h"
#include "skills/character_skills.h"
#include "skills/skill_context.h"
#include "tables/rows/trigger_rows.h"
#include "triggers/sfx_variables.h"

namespace rr {
namespace {

struct TActionAddChaState : BaseTriggerAction {
    using BaseTriggerAction::BaseTriggerAction;
    // The inherited constructor fills the ParameterColumns base first, and these default
    // initialisers then read it. The other actions here are built the same way, so a column number
    // is all that ties a member to its table cell.
    SharedEntityData entity = Who(1);
    SharedIntData stateID = Int(2);

    void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const Entity source = variables.Carrier();
        // The carrier counts as the state's source, whichever entity receives the state. If it has
        // no CharacterInfo, the index of a default one is sent.
        const ReqeustAddChaState request{variables.Read(stateID), handle.world.ValueOr<CharacterInfo>(source).index,
                                         variables.Read(entity), source};
        EventDispatcher::DispatchEvent(EventIDs::EventRequestAddChaState, request, handle.world);
    }
};

struct TActionSummonCha : BaseTriggerAction {
    using BaseTriggerAction::BaseTriggerAction;
    SharedIntData summonId = Int(1);
    // Takes the literals of columns 2 and 3 as x and z, which is why the radius starts at column
    // 4.
    SharedVector3Data summonPos = Ground(2);
    SharedFloatData summonRadius = Float(4);
    // Fixed when the action is built, as is camp below; the other parameters are resolved each
    // time the action runs.
    MarkerSpawnerType spawnType = Option<MarkerSpawnerType>(5);
    SharedIntData summonCount = Int(6);
    CharacterCamp camp = Option<CharacterCamp>(7);
    SharedBoolData isRider = Bool(8);

    void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const Entity summoner = variables.Carrier();
        const SpawnMonsterRequest request{.id = variables.Read(summonId),
                                          .count = variables.Read(summonCount),
                                          .camp = camp,
                                          .hpMultiple = handle.world.ValueOr<MonsterHpMultiple>(summoner).multiple,
                                          .isRider = variables.Read(isRider),
                                          .summonOwner = summoner,
                                          .markerSpawner = {.shape = MarkerShapeType::CircleArea,
                                                            .position = variables.Read(summonPos),
                                                            .vecData = {variables.Read(summonRadius), 0, 0, 0},
                                                            .spawnType = spawnType}};
        EventDispatcher::DispatchEvent(EventIDs::EventSpawnEnemy, request, handle.world);
    }
};

struct TActionCastSkill : BaseTriggerAction {
    using BaseTriggerAction::BaseTriggerAction;
    SharedEntityData caster = Who(1);
    SharedIntData skillID = Int(2);
    SharedEntityData target = Who(3);
    SharedVector3Data targetPos = Ground(4);

    void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const override {
        World& world = handle.world;
        const Entity who = variables.Read(caster);
        const auto* info = world.Find<CharacterInfo>(who);
        auto* running = world.Find<CharacterRunningSkill>(who);
        // Both components are needed: one gives the index for the request, the other the skill to
        // interrupt.
        if (!info || !running) return;

        // Marks the skill in progress as broken before the new one is requested, so the two do not
        // compete for the caster.
        if (auto* interrupted = world.Find<SkillContext>(running->skillEntity)) interrupted->isBreak = true;
        const RequestSkill request{CastSkillEntityType::Monster, info->index, variables.Read(skillID),
                                   variables.Read(targetPos), variables.Read(target)};
        EventDispatcher::DispatchEvent(EventIDs::EventRequestSkill, request, world);
        // If a skill was recorded, the whole record is replaced, which also resets skillEntity, so
        // it no longer points at the interrupted skill. With a skillID of 0 the record is left as
        // it is.
        if (running->skillID != 0) *running = {.skillID = request.skillID};
    }
};

struct TActionRemoveTrigger : BaseTriggerAction {
    using BaseTriggerAction::BaseTriggerAction;
    SharedBoolData removeSelf = Bool(1);
    SharedEntityData entity = Who(2);
    SharedIntData triggerID = Int(3);

    void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const override {
        World& world = handle.world;
        // With removeSelf, columns 2 and 3 are not read: owner and id come from the trigger entity
        // itself, which must therefore have both TriggerOwner and TriggerID.
        const auto request = variables.Read(removeSelf)
                                 ? RemoveTriggerRequest{world.Get<TriggerOwner>(handle.triggerEntity).owner,
                                                        world.Get<TriggerID>(handle.triggerEntity).id}
                                 : RemoveTriggerRequest{variables.Read(entity), variables.Read(triggerID)};
        EventDispatcher::DispatchEvent(EventIDs::EventRemoveTrigger, request, world);
    }
};

struct TActionGetStateSrc : BaseTriggerAction {
    using BaseTriggerAction::BaseTriggerAction;
    SharedIntData stateID = Int(1);
    // The name of the variable to write, not one to read; the literal of column 2 is unused.
    BlackboardKey outEntity = Name(2);
    SharedEntityData stateOwner = Who(3);

    void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const Entity owner = variables.Read(stateOwner);
        if (!owner) return LogError("[TActionGetStateSrc] State owner is null");
        const int32_t id = variables.Read(stateID);
        const CharacterStateGroup* state = FindState(handle.world, owner, id);
        // A state whose source is null is treated like a missing one. In either case the output
        // variable keeps its former value.
        if (!state || !state->srcEntity) return LogError("[TActionGetStateSrc] State {} has not srcEntity", id);
        // Goes into the trigger's working variables, so an action that is to use the source must
        // run after this one on the same variables.
        variables.Set(outEntity, state->srcEntity);
    }
};

struct TActionCreateSfx : BaseTriggerAction {
    using BaseTriggerAction::BaseTriggerAction;
    SharedEntityData caster = Who(1);
    SharedIntData sfxID = Int(2);
    SharedEntityData target = Who(3);
    SharedVector3Data targetPos = Ground(4);
    // Column 5 holds the z of targetPos, so the flag sits in column 6. A literal of 0 hands the
    // variables over and 1 does not.
    bool onlyRender = Literal(6) > 0;

    void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const override {
        const Entity who = variables.Read(caster);
        const auto* blackboard = handle.world.Find<Blackboard>(who);
        const auto* info = handle.world.Find<CharacterInfo>(who);
        // The caster needs a Blackboard even when onlyRender is set and nothing is copied from it.
        if (!blackboard || !info) return;

        RequestSFX request{.entityType = CastSkillEntityType::Monster,
                           .characterIndex = info->index,
                           .sfxID = variables.Read(sfxID),
                           .target = variables.Read(target),
                           .targetPos = variables.Read(targetPos)};
        if (!onlyRender) {
            // The trigger's row and its count tell this snapshot from those of other triggers and
            // of its own earlier firings.
            const SFXSnapshotOrigin origin{SFXSnapshotOrigin::Writer::Trigger,
                                           handle.world.Get<TriggerID>(handle.triggerEntity).id, handle.triggerCount};
            // The variables are the caster's, whereas StateEffectStateSFX hands over the target's.
            // The snapshot is made through the command buffer, so the request below must follow it
            // through the same buffer; sent straight to the world, it would name an entity that
            // does not exist yet.
            AttachVariables(request, *blackboard, kNullEntity, origin, handle.sfxBBRecorder, handle.ecb);
        }
        EventDispatcher::DispatchEvent(EventIDs::EventRequestSFX, request, handle.ecb);
    }
};

struct TActionDelChaState : BaseTriggerAction {
    using BaseTriggerAction::BaseTriggerAction;
    SharedEntityData entity = Who(1);
    SharedIntData stateID = Int(2);

    void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const override {
        // The request takes the state before the entity, the reverse of the columns' order.
        const RequestDelChaState request{variables.Read(stateID), variables.Read(entity), variables.Carrier()};
        EventDispatcher::DispatchEvent(EventIDs::EventRequestDelChaState, request, handle.world);
    }
};

// Writes the character's own blackboard, which its triggers do not read.
struct TActionSetBlackboardVar : BaseTriggerAction {
    // The values are stored as numbers in the table, so reordering them would change what existing
    // rows write.
    enum class DataType : int32_t { Bool, Int, Float, Vector3, Entity };

    using BaseTriggerAction::BaseTriggerAction;
    SharedEntityData entity = Who(1);
    // Column 1 serves twice: its name gives the entity, its literal the type.
    DataType dataType = Option<DataType>(1);
    BlackboardKey varName = Name(2);
    SharedBoolData boolValue = Bool(3);
    SharedIntData intValue = Int(3);
    SharedFloatData floatValue = Float(3);
    // Ground(3) would take the literals of columns 3 and 4; here x is in column 2, whose name is
    // the variable's, and z in column 3.
    SharedVector3Data vectorValue = GroundParam(Name(3), Literal(2), Literal(3));
    SharedEntityData entityValue = Who(3);

    void ActionFunction(WorkingBlackboard& variables, TriggerHandle& handle) const override {
        auto* blackboard = handle.world.Find<Blackboard>(variables.Read(entity));
        if (!blackboard) return;
        // All five values are set up from column 3, but only the one that fits the type is
        // resolved. A type outside the enum matches no case, and nothing is written.
        switch (dataType) {
            case DataType::Bool: return blackboard->Set(varName, variables.Read(boolValue));
            case DataType::Int: return blackboard->Set(varName, variables.Read(intValue));
            case DataType::Float: return blackboard->Set(varName, variables.Read(floatValue));
            case DataType::Vector3: return blackboard->Set(varName, variables.Read(vectorValue));
            case DataType::Entity: return blackboard->Set(varName, variables.Read(entityValue));
        }
    }
};

using Member = TriggerFamilyMember<BaseTriggerAction, TriggerActionType>;
// A new action needs an entry here as well as its enum value; without one its rows get a null
// member and are skipped.
constexpr Member kTriggerActions[] = {
    Member::Of<TActionAddChaState>(TriggerActionType::AddChaState),
    Member::Of<TActionSummonCha>(TriggerActionType::SummonCha),
    Member::Of<TActionCastSkill>(TriggerActionType::CastSkill),
    Member::Of<TActionRemoveTrigger>(TriggerActionType::RemoveTrigger),
    Member::Of<TActionGetStateSrc>(TriggerActionType::GetStateSrc),
    Member::Of<TActionCreateSfx>(TriggerActionType::CreateSfx),
    Member::Of<TActionDelChaState>(TriggerActionType::DelChaState),
    Member::Of<TActionSetBlackboardVar>(TriggerActionType::SetBlackboardVar),
};

}  // namespace

TriggerAction MakeTriggerAction(const ExcelTriggerAction& row) {
    // The member copies these columns, but their names still refer to the row's text, so the row
    // must outlive the action. The type is kept as the row has it, even when no member was found.
    return {Member::Make(kTriggerActions, row.actionType, ParameterColumns(row)),
            static_cast<TriggerActionType>(row.actionType)};
}

}  // namespace rr
