/*
 * Turns queued messages into trigger evaluations. OnCreate builds a template entity from each
 * trigger row, which InstantiateTrigger later copies for a character. OnUpdate takes the messages
 * one by one, lets Trigger evaluate the instances waiting for the matching timing, and ends with a
 * pass for Loop. One TriggerHandle serves the whole update, so its random numbers and its counter
 * carry on from one event to the next.
 */
#include "triggers/trigger_system.h"

#include "app/util/reach.h"
#include "assets/scenes/scene_components.h"
#include "engine/ecs/ecs.h"
#include "skills/sfx_snapshot.h"
#include "tables/rows/trigger_rows.h"
#include "tables/rows/variable_rows.h"
#include "triggers/trigger_actions.h"
#include "triggers/trigger_conditions.h"
#include "triggers/trigger_instances.h"

namespace rr {
namespace {

struct TimingEvent {
    int32_t msgID;
    TriggerTimingType timing;
};

// Used in both directions: MessageIDs subscribes to each msgID, and OnUpdate turns a received one
// back into its timing. An entry here is enough to connect a further event whose body is
// TriggerParams.
constexpr TimingEvent kTimingEvents[] = {
    {EventIDs::EventTriggerChaDead, TriggerTimingType::ChaDead},
    {EventIDs::EventTriggerHurt, TriggerTimingType::ChaHurt},
    {EventIDs::EventTriggerEnterFight, TriggerTimingType::EnterFight},
    {EventIDs::EventTriggerExitFight, TriggerTimingType::ExitFight},
    {EventIDs::EventTriggerGetOnMount, TriggerTimingType::GetOnMount},
    {EventIDs::EventTriggerGetOffMount, TriggerTimingType::GetOffMount},
    {EventIDs::EventTriggerStateEnter, TriggerTimingType::StateEnter},
    {EventIDs::EventTriggerStateExit, TriggerTimingType::StateExit},
    {EventIDs::EventTriggerEnterArea, TriggerTimingType::EnterArea},
    {EventIDs::EventTriggerExitArea, TriggerTimingType::ExitArea},
};

std::vector<int32_t> MessageIDs() {
    // Removal has no timing, so it is added apart from the table and handled on its own branch in
    // OnUpdate.
    std::vector<int32_t> ids{EventIDs::EventRemoveTrigger};
    for (const TimingEvent& event : kTimingEvents) ids.push_back(event.msgID);
    return ids;
}

TriggerBlackboard MakeDeclaration(const ExcelTriggerBlackboard& row) { return {row.name, row.type}; }

// An id without a row is left out.
template <class Element, class Row>
Buffer<Element> ElementsOf(std::span<const int> ids, Element (*make)(const Row&)) {
    Buffer<Element> elements;
    for (const int id : ids) {
        if (const Row* row = Row::Find(id)) elements.push_back(make(*row));
    }
    return elements;
}

Entity FindSharedScene(World& world) {
    Entity first;
    world.Each<const SubSceneInfo>().Run([&](Entity entity, const SubSceneInfo& info) {
        // The first shared scene found is kept and later ones are ignored. With none, the result
        // is null and the templates get no scene components.
        if (!first && info.sceneType == SubSceneType::Shared) first = entity;
    });
    return first;
}

void InitStaticTriggerEntities(World& world) {
    const Entity scene = FindSharedScene(world);
    for (const ExcelTriggerList& row : ExcelTriggerList::Rows()) {
        // A template is filed by id below but not registered for its timing, so it does not wait
        // for events itself.
        const Entity trigger =
            world.Create(TriggerID{row.id}, TriggerTiming{static_cast<TriggerTimingType>(row.triggerTiming)},
                         ElementsOf(row.conditionIDs, MakeTriggerCondition),
                         ElementsOf(row.actionIDs, MakeTriggerAction), ElementsOf(row.bKeys, MakeDeclaration));
        if (scene) {
            world.Add(trigger, world.ValueOr<SceneTag>(scene));
            world.Add(trigger, SceneSection{world.Get<SubSceneInfo>(scene).sceneHash});
        }
        // The id is padded to six digits: 42 gives "Trigger_000042_" and then the row's name.
        world.SetName(trigger, fmt::format("Trigger_{:06}_{}", row.id, row.triggerName));
        TriggerSharedData::Instance().triggersByID.Set(row.id, trigger);
    }
}

void Evaluate(Entity trigger, const TriggerParams& event, TriggerHandle& handle) {
    WorkingBlackboard variables(handle.world, trigger, event);
    handle.triggerEntity = trigger;
    handle.triggerCount = WrapAdd(handle.triggerCount, 1);

    // No early exit: a random condition draws whatever came before it.
    bool holds = true;
    for (const auto& [condition, type] : handle.world.Get<Buffer<TriggerCondition>>(trigger).Items()) {
        if (!condition) continue;
        MarkRan(type);
        holds &= condition->ConditionFunction(variables, handle);
    }
    // A trigger with no conditions, or with only null ones, arrives here with `holds` still true
    // and runs its actions.
    if (!holds) return;

    for (const auto& [action, type] : handle.world.Get<Buffer<TriggerAction>>(trigger).Items()) {
        if (!action) continue;
        MarkRan(type);
        // Raised before the action runs, so each action sees a number of its own: an evaluation
        // that starts from 10 makes it 11, and its two actions see 12 and 13.
        handle.triggerCount = WrapAdd(handle.triggerCount, 1);
        // Actions run in row order on the same view, so what one sets, the next can read.
        action->ActionFunction(variables, handle);
    }
}

void Trigger(TriggerTimingType timing, const TriggerParams& event, TriggerHandle& handle) {
    for (const Entity trigger : TriggerSharedData::Instance().Waiting(timing)) Evaluate(trigger, event, handle);
    // Waits until the loop is done, because deferred commands may create or remove triggers and so
    // change the list being walked. Playing back here also lets the next event see their effects.
    handle.ecb.Playback();
}

}  // namespace

TriggerSystem::TriggerSystem() : ListenerSystem(MessageIDs()) {}

void TriggerSystem::OnCreate(World& world) {
    // OnUpdate dereferences both singletons without a check, so it must not run before they exist.
    RequireForUpdate<AsyncChaStates, Buffer<SFXBlackboardRecorder>>();
    InitStaticTriggerEntities(world);
}

void TriggerSystem::OnUpdate(Frame& frame) {
    World& world = frame.world;
    const auto elapsedTime = static_cast<float>(frame.elapsedTime);
    CommandBuffer commands(world);
    TriggerHandle handle{.world = world,
                         .ecb = commands,
                         .elapsedTime = elapsedTime,
                         .random = Random::ForUpdate(double{elapsedTime}),
                         .sfxBBRecorder = world.SingletonEntity<Buffer<SFXBlackboardRecorder>>(),
                         .asyncChaStates = *world.Singleton<AsyncChaStates>(),
                         .triggerCount = triggerCount_};

    // Order matters: a removal acts on the world at once, so the instance still answers the
    // messages before it and no longer those after it.
    for (const EventMessage& message : TakeMessages()) {
        if (message.msgID == EventIDs::EventRemoveTrigger) {
            RemoveTrigger(world, message.GetEventBody<RemoveTriggerRequest>());
        } else {
            // The result is dereferenced without an end check. That relies on the constructor
            // having subscribed to nothing but removal and the ids in the table.
            const TriggerTimingType timing =
                std::ranges::find(kTimingEvents, message.msgID, &TimingEvent::msgID)->timing;
            Trigger(timing, message.GetEventBody<TriggerParams>(), handle);
        }
    }
    Trigger(TriggerTimingType::Loop, {}, handle);
    // Stored back so that the count runs on into the next update.
    triggerCount_ = handle.triggerCount;
}

void TriggerSystem::OnDestroy(World& world) {
    // Instances have a TriggerID like their templates, so this destroys both kinds.
    for (const Entity trigger : world.Each<const TriggerID>().Entities()) world.Destroy(trigger);
    TriggerSharedData::Instance().Dispose();
}

}  // namespace rr
