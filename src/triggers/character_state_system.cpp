/*
 * Runs the life of states on characters: it admits or refuses them, builds their effects, ages
 * them and takes them off again. OnUpdate gathers a shared context, feeds the requests through
 * StateRequests and then lets UpdateStateJob tick what is there. An owner holds one buffer of
 * groups and one of effects, tied together by the effect indices kept in each group. The job
 * removes nothing itself: it reports an expired group by a message, which comes back through
 * DeleteState. Commands recorded on the way are played back at the end of the update.
 */
#include "triggers/character_state_system.h"

#include <ranges>

#include "characters/character_life.h"
#include "characters/forbid_flag.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "level/level_global_data.h"
#include "level/train/train.h"
#include "skills/sfx_snapshot.h"
#include "tables/excel_system.h"
#include "tables/rows/state_rows.h"
#include "triggers/effects/character_state_effect.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using Groups = Buffer<CharacterStateGroup>;
using Effects = Buffer<CharacterStateEffect>;

// Both callers pass a local copy, not the blackboard stored on the entity. An entity without a
// LocalTransform leaves its position variable as the copy had it.
void InitBlackboard(Blackboard& blackboard, const World& world, Entity src, Entity owner) {
    using Var = CharacterStateBaseVar;
    blackboard.Set(Var::BaseEntity_Src, src);
    blackboard.Set(Var::BaseEntity_Target, owner);
    if (const auto* at = world.Find<LocalTransform>(src)) blackboard.Set(Var::BaseVector3_SrcPos, at->position);
    if (const auto* at = world.Find<LocalTransform>(owner)) blackboard.Set(Var::BaseVector3_TargetPos, at->position);
}

// The requested row alone sets the scope and the kind of comparison. With mutexID 0 it conflicts
// just with groups of its own id, with 7 it conflicts with groups whose row also has 7, and with a
// negative one it conflicts with nothing. Under SameSrc, groups from another source index are
// passed over.
bool Conflicts(const ExcelStateGroup& requested, int32_t srcIndex, const CharacterStateGroup& group) {
    const auto scope = static_cast<StateMutexScope>(requested.mutexScope);
    const bool inScope =
        scope == StateMutexScope::All || (scope == StateMutexScope::SameSrc && group.srcIndex == srcIndex);
    const ExcelStateGroup* existing = inScope ? ExcelStateGroup::Find(group.id) : nullptr;
    if (!existing || requested.mutexID < 0) return false;
    return requested.mutexID == 0 ? existing->id == requested.id : existing->mutexID == requested.mutexID;
}

// The adding and deleting of one update.
class StateRequests {
public:
    StateRequests(CharacterStateEffectParameters& parameters, StateLedger& ledger)
        : world_(parameters.world), parameters_(parameters), ledger_(ledger) {}

    // A dead owner, a missing component, an unknown row or a forbidden debuff drops the request
    // silently, while a source without a blackboard is logged. These checks come before CheckMutex
    // because that call may already delete another state.
    void AddState(const ReqeustAddChaState& request) {
        const auto& [id, srcIndex, owner, src] = request;
        const auto* status = world_.Find<CharacterStatus>(owner);
        auto* groups = world_.FindBuffer<CharacterStateGroup>(owner);
        const ExcelStateGroup* row = ExcelStateGroup::Find(id);
        if (!status || status->status == CharacterStatusType::Dead || !groups || !row) return;
        const bool isDebuff = static_cast<StateType>(row->type) == StateType::Debuff;
        if (isDebuff && world_.ValueOr<ForbidFlag>(owner).IsForbid(ForbidFlagType::ForbidDebuff)) return;

        const auto* sourceVariables = world_.Find<Blackboard>(src);
        if (!sourceVariables) {
            return LogError("[CharacterStateSystem.AddState] Add state {} error! {} has no blackboard", id, src);
        }
        // A copy, because the effects may change the very blackboard that it comes from.
        Blackboard blackboard = *sourceVariables;
        InitBlackboard(blackboard, world_, src, owner);
        // From here on row may be an upgrade, while id is still the requested one. If a request
        // for 10 is upgraded to 11, the group keeps id 10 but takes its type, duration and effects
        // from row 11, so a later delete must name 10.
        row = CheckMutex(request, *row, *groups);
        if (!row) return;

        // The serial is raised before use, so the first is 1 and 0 stays free to mark a delete
        // request that is not an expiry.
        CharacterStateGroup group{.id = id,
                                  .srcIndex = srcIndex,
                                  .srcEntity = src,
                                  .stateType = static_cast<StateType>(row->type),
                                  .duration = FloatParam(row->durationName, row->duration).Read(blackboard),
                                  .serial = ++ledger_.lastGroupSerial};
        // This call records the effect indices in the local group, and push_back then stores a
        // copy of it. Pushed earlier, the stored group would have an empty list and its effects
        // would never be found for their Exit.
        AddStateEffectByStateGroup(owner, group, *row, blackboard);
        groups->push_back(group);
        EventDispatcher::DispatchEvent(EventIDs::EventTriggerStateEnter, TriggerParams{src, owner}, parameters_.ecb);
    }

    void DeleteState(const RequestDelChaState& request) {
        auto* groups = world_.FindBuffer<CharacterStateGroup>(request.owner);
        if (!groups) return;
        if (!world_.Has<Blackboard>(request.src)) {
            return LogError("[CharacterStateSystem.DeleteState] Del state {} error! {} has no blackboard", request.id,
                            request.src);
        }
        // An expiry goes by serial because several groups may share an id: with serials 4 and 7
        // under one id, the expiry of 7 must not take 4, which stands first. A request whose group
        // is already gone ends quietly.
        const auto found = std::ranges::find_if(groups->Items(), [&](const CharacterStateGroup& group) {
            return request.expiredSerial != 0 ? group.serial == request.expiredSerial : group.id == request.id;
        });
        if (found == groups->Items().end()) return;
        DeleteGroup(request.owner, request.src, *groups, found - groups->Items().begin());
    }

private:
    // Makes room for the state. Gives the row to build it from, which may be an upgrade, or null to refuse it.
    const ExcelStateGroup* CheckMutex(const ReqeustAddChaState& request, const ExcelStateGroup& row, Groups& groups) {
        // A negative overlay skips the rules below, so the state is added whatever else the owner
        // has.
        if (row.overlay < 0) return &row;

        int stacks = 0;
        size_t conflict = 0;
        // With a positive overlay, groups of the same id count as stacks and not as conflicts. The
        // scan ends at the first conflict, so one request displaces at most one group.
        for (; conflict < groups.size(); ++conflict) {
            if (row.overlay > 0 && groups[conflict].id == row.id) {
                ++stacks;
            } else if (Conflicts(row, request.srcIndex, groups[conflict])) {
                break;
            }
        }
        // With an overlay of 3, two counted stacks let the state in and three refuse it, even if a
        // conflict was found as well.
        if (row.overlay > 0 && stacks >= row.overlay) return nullptr;
        if (conflict == groups.size()) return &row;

        // The row must exist, because Conflicts gives true only for a group whose row it found.
        const ExcelStateGroup& existing = *ExcelStateGroup::Find(groups[conflict].id);
        // An existing priority of 5 refuses a request with 3. At equal priority, a mutexNextID
        // above 0 names the row to build instead; otherwise the requested row replaces the old
        // state.
        if (existing.mutexPriority > row.mutexPriority) return nullptr;
        const bool upgrades = existing.mutexPriority == row.mutexPriority && existing.mutexNextID > 0;
        const ExcelStateGroup* winner = upgrades ? ExcelStateGroup::Find(existing.mutexNextID) : &row;
        // If the upgrade row does not exist, the old state stays and the request is refused.
        // Otherwise the old effects Exit here, before the new ones Enter.
        if (winner) DeleteGroup(request.owner, request.src, groups, conflict);
        return winner;
    }

    void AddStateEffectByStateGroup(Entity owner, CharacterStateGroup& group, const ExcelStateGroup& row,
                                    const Blackboard& blackboard) {
        // An owner without this buffer still gets the group and its enter event, only with an
        // empty effect list.
        const auto* blocked = world_.FindBuffer<CharacterStateEffectBlock>(owner);
        if (!blocked) return;
        for (const int effectID : row.stateEffectIDs) {
            const ExcelStateEffect* effectRow = ExcelStateEffect::Find(effectID);
            if (!effectRow) {
                LogError("[CharacterStateSystem.AddStateEffectByStateGroup] Invalid state effect id: {}]", effectID);
                continue;
            }
            const auto type = static_cast<CharacterStateEffectType>(effectRow->type);
            if (std::ranges::count(blocked->Items(), type, &CharacterStateEffectBlock::type) > 0) continue;
            // An effect whose index is not recorded could not be removed with its group, so the
            // remaining ones are given up. Those already added stay, and so does the state.
            if (group.stateEffectIndices.full()) {
                return LogError("[CharacterStateSystem.AddStateEffectByStateGroup] State {} has more than {} effects",
                                row.id, group.stateEffectIndices.size());
            }

            const CharacterStateEffectCreateInfo info{.world = world_,
                                                      .columns = ParameterColumns(*effectRow),
                                                      .blackboard = blackboard,
                                                      .group = group,
                                                      .stateID = row.id,
                                                      .owner = owner,
                                                      .stateEffectIndex = NextEffectIndex()};
            // Append comes last because the buffer gets the effect as it stands after Awake. It
            // also puts the newest effect at the end, an order that DeleteStateEffect relies on.
            CharacterStateEffect effect = CharacterStateEffect::Awake(type, info);
            group.stateEffectIndices.push_back(effect.index);
            effect.Enter(info, parameters_);
            effect.OnOverlay(owner, parameters_);
            world_.Append(owner, effect);
        }
    }

    // The counter keeps all its bits, and only the returned index has those of kSkipUpdate
    // cleared. However far the counter runs, a new index therefore never starts with them set.
    int32_t NextEffectIndex() {
        ledger_.globalStateEffectIndex = WrapAdd(ledger_.globalStateEffectIndex, 1);
        return ledger_.globalStateEffectIndex & ~CharacterStateEffect::kSkipUpdate;
    }

    // The deleter has a blackboard: a request without one is refused before this.
    void DeleteGroup(Entity owner, Entity deleter, Groups& groups, size_t position) {
        // A copy, so that the deleter's own blackboard does not receive these variables. The
        // source in it is the deleter, which need not be the one that gave the state.
        Blackboard blackboard = world_.ValueOr<Blackboard>(deleter);
        InitBlackboard(blackboard, world_, deleter, owner);
        if (auto* effects = world_.FindBuffer<CharacterStateEffect>(owner)) {
            for (const int32_t index : groups[position].stateEffectIndices) {
                DeleteStateEffect(owner, *effects, index, blackboard);
            }
        }
        groups.RemoveAt(position);
        EventDispatcher::DispatchEvent(EventIDs::EventTriggerStateExit, TriggerParams{deleter, owner}, parameters_.ecb);
    }

    void DeleteStateEffect(Entity owner, Effects& effects, int32_t index, const Blackboard& blackboard) {
        const auto found = std::ranges::find(effects.Items(), index, &CharacterStateEffect::index);
        if (found == effects.Items().end()) return;
        // Copied out because erase ends the element's life. The erase must precede the search
        // below, which could otherwise pick the departing effect as its own heir.
        const CharacterStateEffect effect = *found;
        effects.Items().erase(found);
        effect.Exit(owner, parameters_, blackboard);

        // The newest remaining effect of the same type takes over, whichever state it came from.
        // With A, B and C of one type in that order, removing C calls OnOverlay on B, and removing
        // A calls it again on C.
        const auto newestFirst = effects.Items() | std::views::reverse;
        const auto heir = std::ranges::find(newestFirst, effect.effectType, &CharacterStateEffect::effectType);
        if (heir != newestFirst.end()) heir->OnOverlay(owner, parameters_);
    }

    World& world_;
    CharacterStateEffectParameters& parameters_;
    StateLedger& ledger_;
};

// One character after another: effects share a generator, and reach the train and each other's targets.
struct UpdateStateJob {
    CharacterStateEffectParameters& parameters;

    void operator()(Entity owner, Groups& groups, Effects& effects) const {
        for (CharacterStateEffect& effect : effects.Items()) {
            if (effect.SkipUpdate()) continue;
            if (parameters.world.Has<Blackboard>(effect.srcEntity)) {
                effect.Update(owner, parameters);
            } else {
                LogError("Entity({}:{}) has no blackboard state", effect.srcEntity.index, effect.srcEntity.version);
            }
        }
        for (CharacterStateGroup& group : groups.Items()) {
            // With a duration of 1 and a deltaTime of 0.5, two updates bring life to 1, and the
            // third sends the expiry. Effects are ticked before this check, so they still run in
            // that third update.
            if (group.duration > 0 && group.life >= group.duration) {
                const RequestDelChaState expiry{group.id, owner, group.srcEntity, group.serial};
                EventDispatcher::DispatchEvent(EventIDs::EventRequestDelChaState, expiry, parameters.ecb);
            } else {
                group.life += parameters.deltaTime;
            }
        }
    }
};

}  // namespace

CharacterStateSystem::CharacterStateSystem()
    : ListenerSystem({EventIDs::EventRequestAddChaState, EventIDs::EventRequestDelChaState}) {}

void CharacterStateSystem::OnCreate(World& world) {
    // OnUpdate dereferences NeighborsEdge and ORCAFlagLut without a null check, so it must not run
    // before they exist.
    RequireForUpdate<NeighborsEdge, TrainSpeedPct, Buffer<SFXBlackboardRecorder>, ORCAFlagLut,
                     ExcelSystem::ExcelExistComponent>();
    world.Add<AsyncChaStates>(Self());
}

void CharacterStateSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    CommandBuffer commands(world);
    CharacterStateEffectParameters parameters{
        .world = world,
        .ecb = commands,
        .deltaTime = frame.deltaTime,
        .random = Random::ForUpdate(double{static_cast<float>(frame.elapsedTime)}),
        .sfxBBRecorder = world.SingletonEntity<Buffer<SFXBlackboardRecorder>>(),
        .trainEntity = world.SingletonEntity<TrainSpeedPct>(),
        .forbidFlagCounter = ledger_.forbidFlagCounter,
        .neighborsEdge = world.Singleton<NeighborsEdge>()->neighborsEdge,
        .agentFlags = *world.Singleton<ORCAFlagLut>()};

    StateRequests requests(parameters, ledger_);
    for (const EventMessage& message : TakeMessages()) {
        if (message.msgID == EventIDs::EventRequestAddChaState) {
            requests.AddState(message.GetEventBody<ReqeustAddChaState>());
        } else {
            // The constructor subscribes to two events, so what is not an add is a delete. A third
            // event would need its own branch here.
            requests.DeleteState(message.GetEventBody<RequestDelChaState>());
        }
    }
    // The queue is emptied before the first request runs, so an entry that arrives during the loop
    // waits for the next update and cannot disturb the iteration.
    for (const auto& [ownerIndex, queued] : std::exchange(world.Get<AsyncChaStates>(Self()).addChaStates, {})) {
        requests.AddState({queued.id, queued.srcIndex, queued.owner, queued.src});
    }

    if (!LevelGlobalData::Instance().levelPause) frame.Each<Groups, Effects>().Run(UpdateStateJob{parameters});
    // Stands outside the pause check, because the requests above have recorded their enter and
    // exit events in commands too.
    commands.Playback();
}

// The states that are still running get no Exit.
void CharacterStateSystem::OnDestroy(World& world) {
    for (const Entity mailbox : world.Each<>().With<StateSFXMailbox>().Entities()) world.Destroy(mailbox);
}

}  // namespace rr
