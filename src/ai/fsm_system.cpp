/*
 * Ticks the state machines in parallel, then tends their targets and pre-cooldowns. OnUpdate seeds
 * the generators and, unless the level is paused, refreshes candidates and paths before
 * UpdateStates, whose states read them. For a character, Tick enters a pending state, updates it,
 * and lets ChooseNextState write the next one into the FSM component. What states record in the
 * command buffer takes effect only at the playback that ends the update, after UpdateFSMTargets.
 */
#include "ai/fsm_system.h"

#include <algorithm>

#include "ai/fsm_agent.h"
#include "ai/fsm_tables.h"
#include "engine/core/log.h"
#include "level/level_global_data.h"
#include "level/scene/level_path.h"
#include "skills/character_skills.h"
#include "tables/rows/skill_rows.h"

namespace rr {
namespace {

constexpr uint32_t kStateSeedOffset = 1000;
constexpr int32_t kTieBreakSeedLimit = 65535;

// Each batch of characters draws from its own copy, so the number of workers changes nothing.
struct Generators {
    Random states;  // its seed changes only once a second
    // Seeded from GlobalRandom() anew in every update, even a paused one.
    Random tieBreak;
};

// The joined result of the events that share a key: two events with key A and one with key B make
// two entries, and A passes only if both of its events hold.
struct Transition {
    EventGroupKey key;
    bool passes = true;
};

// False when it stays where it is, and will try again in the next tick.
bool SetNextState(FSMAgent& agent, FSM& fsm, Buffer<StateEventComponent>& events) {
    if (fsm.currentStateID != kNoFSMState && fsm.currentStateID != agent.state.id) {
        LogError("Current state id({0}) is not same as state.id{1}", fsm.currentStateID, agent.state.id);
        return false;
    }
    agent.state.Exit(agent);
    // Emptied before the lookup, so when that fails no transition can replace nextStateID before
    // the retry.
    events.clear();

    const StateKey key{fsm.id, fsm.nextStateID};
    const CompiledState* next = agent.data.machines.Find(key);
    if (!next) {
        LogError("Could not find next State({0}) in FSM({1})! Key({2})", fsm.nextStateID, fsm.id, key.Encode());
        return false;
    }
    // The whole component is replaced, which resets the working values. This must come before
    // Enter, or it would wipe what Enter sets, such as enableEvent.
    agent.state = next->component;
    agent.state.Enter(agent);
    events.Items() = next->events;
    fsm.currentStateID = fsm.nextStateID;
    return true;
}

// Every condition is tested, even once its transition has failed, because a test may drop the target.
void TestTransitions(FSMAgent& agent, std::span<const StateEventComponent> events, std::vector<Transition>& tested) {
    tested.clear();
    for (const StateEventComponent& event : events) {
        auto transition = std::ranges::find(tested, event.transition, &Transition::key);
        if (transition == tested.end()) transition = tested.insert(transition, {event.transition});
        // A condition holds when its result differs from `reverse`: a true test with reverse set
        // fails the transition, a false one does not.
        if (event.TriggerOnUpdate(agent) == event.reverse) transition->passes = false;
    }
}

// One of the passing transitions of the highest priority, each with the same chance.
std::optional<int32_t> ChooseNextState(FSMAgent& agent, std::span<const StateEventComponent> events, Random& tieBreak) {
    // Scratch space kept per thread to reuse its memory. TestTransitions clears it first, so
    // nothing passes from one character to the next.
    thread_local std::vector<Transition> transitions;
    TestTransitions(agent, events, transitions);
    std::erase_if(transitions, [](const Transition& transition) { return !transition.passes; });
    if (transitions.empty()) return std::nullopt;

    const auto priority = [](const Transition& transition) { return transition.key.priority; };
    // The maximum needs a list that is not empty, hence the return above. Of passing priorities 3,
    // 5 and 5, the 3 is erased and the draw is between the other two.
    const int16_t highest = priority(std::ranges::max(transitions, {}, priority));
    std::erase_if(transitions, [&](const Transition& transition) { return priority(transition) < highest; });
    return transitions[tieBreak.NextInt(static_cast<int32_t>(transitions.size()))].key.toID;
}

void Tick(FSMAgent& agent, FSM& fsm, Buffer<StateEventComponent>& events, Random& tieBreak) {
    fsm.context.fsmID = fsm.id;
    // A transition back to the current state leaves both IDs equal, so that state is not entered
    // again.
    const bool isSettled = fsm.currentStateID == fsm.nextStateID || SetNextState(agent, fsm, events);
    if (isSettled && fsm.currentStateID == agent.state.id) agent.state.Update(agent);
    // Read after Update, which may have just set it. A WaitState with waitFrame 2 counts in its
    // first two ticks, turns this on and chooses in the third, and is left in the fourth.
    if (!agent.state.enableEvent) return;
    if (const auto next = ChooseNextState(agent, events.Items(), tieBreak)) fsm.nextStateID = *next;
}

void UpdateStates(Frame& frame, const FSMDataHandle& data, const Generators& seeded, CommandBuffer& commands) {
    const auto machines =
        frame.Each<FSM, StateComponent, Blackboard, Buffer<StateEventComponent>, Buffer<FSMSkillPreCD>>();
    std::vector<Generators> batches(BatchCount(machines.Count(), kDefaultBatchSize), seeded);
    machines.Parallel(commands, [&](Job job, FSM& fsm, StateComponent& state, Blackboard& blackboard,
                                    Buffer<StateEventComponent>& events, Buffer<FSMSkillPreCD>& preCDs) {
        const auto* forbid = data.world.Find<ForbidFlag>(job.entity);
        if (!forbid || forbid->IsForbid(ForbidFlagType::ForbidAI)) return;
        // Must divide by the size that BatchCount was given, or the index could miss its batch's
        // own generators.
        Generators& random = batches[job.index / kDefaultBatchSize];
        FSMAgent agent{job.entity, state, fsm.context, blackboard, preCDs, job.commands, random.states, data};
        Tick(agent, fsm, events, random.tieBreak);
    });
}

void CountDown(Buffer<FSMSkillPreCD>& preCDs, float deltaTime) {
    for (FSMSkillPreCD& entry : preCDs.Items()) {
        if (entry.enabled) entry.preCD -= deltaTime;
    }
    // A finished entry is removed, and a skill without an entry counts as having no pre-cooldown.
    preCDs.RemoveIf([](const FSMSkillPreCD& entry) { return entry.preCD <= 0; });
}

void Refill(Buffer<FSMSkillPreCD>& preCDs, std::span<const CharacterSkillInfo> loadout) {
    preCDs.clear();
    for (const CharacterSkillInfo& skill : loadout) {
        const ExcelSkill* row = ExcelSkill::Find(skill.skillID);
        if (row && row->preCD > 0) preCDs.push_back({.skillID = skill.skillID, .preCD = row->preCD});
    }
}

// If either side lacks CharacterFightData the target is kept; a target that has it but lacks a
// ForbidFlag is dropped.
bool HasLost(const FSMDataHandle& data, Entity owner, Entity target) {
    const auto* fight = data.world.Find<CharacterFightData>(target);
    const auto* ownFight = data.world.Find<CharacterFightData>(owner);
    if (!fight || !ownFight) return false;
    const auto* forbid = data.world.Find<ForbidFlag>(target);
    return !forbid || IsHiddenFromAI(*forbid, fight->camp == ownFight->camp) || !data.IsAlive(target);
}

void UpdateFSMTargets(Frame& frame, const FSMDataHandle& data) {
    frame.Each<FSM, const Buffer<CharacterSkillInfo>, Buffer<FSMSkillPreCD>, Blackboard>().Parallel(
        [&](Entity owner, FSM& fsm, const Buffer<CharacterSkillInfo>& loadout, Buffer<FSMSkillPreCD>& preCDs,
            Blackboard& blackboard) {
            CountDown(preCDs, data.deltaTime);
            // The exchange resets the flag, so one change refills once. Refilling after CountDown
            // gives new entries their full time in this frame.
            if (std::exchange(fsm.context.targetChanged, false)) Refill(preCDs, loadout.Items());
            if (HasLost(data, owner, fsm.context.target)) fsm.context.SetTarget(kNullEntity, blackboard);
        });
}

Entity FirstPlayer(const World& world) {
    const auto* players = world.Singleton<PlayerEntities>();
    return players && !players->playerEntities.empty() ? players->playerEntities.front() : kNullEntity;
}

}  // namespace

// OnUpdate dereferences both singletons unchecked and relies on this requirement.
void FSMSystem::OnCreate(World&) { RequireForUpdate<FSMAllDatas, DeadEntityIndices>(); }

void FSMSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    const FSMDataHandle data{.world = world,
                             .machines = *world.Singleton<FSMAllDatas>(),
                             .candidates = candidates_,
                             .pathPoints = pathPoints_,
                             .dead = *world.Singleton<DeadEntityIndices>(),
                             .playerEntity = FirstPlayer(world),
                             .deltaTime = frame.deltaTime,
                             .elapsedTime = static_cast<float>(frame.elapsedTime),
                             .noName = ""};
    const Generators generators{
        .states = Random(ToUInt(data.elapsedTime) + kStateSeedOffset),
        .tieBreak = Random(static_cast<uint32_t>(GlobalRandom().NextInt(1, kTieBreakSeedLimit)))};

    CommandBuffer commands(world);
    if (!LevelGlobalData::Instance().levelPause) {
        candidates_.Collect(world);
        CollectPaths(world);
        UpdateStates(frame, data, generators, commands);
    }
    UpdateFSMTargets(frame, data);
    commands.Playback();
}

void FSMSystem::CollectPaths(World& world) {
    // Rebuilt from nothing, so paths that no longer exist do not linger.
    pathPoints_.clear();
    world.Each<const LevelPathID>().Run([&](Entity path, const LevelPathID& id) { pathPoints_.TryAdd(id.id, path); });
}

}  // namespace rr
