// The nodes that give characters states and triggers, and take them away.
#include "skills/nodes/skill_node.h"
#include "skills/runtime/skill_run.h"
#include "triggers/character_state.h"
#include "triggers/trigger.h"
#include "triggers/trigger_instances.h"

namespace rr {
namespace {

// The request carries the caster's character index as well as its entity, so nothing is queued
// once the owner has no CharacterInfo. Adding goes through QueueEffect, whereas EventDelChaState
// posts an event, so the two take separate routes.
struct EventAddChaState : BaseSkillEvent {
    SharedEntityData chaEntity = RequiredEntity(1);
    SharedIntData id = IdOf("StateGroup", 2);

    void operator()(SkillRun& run) const {
        if (const auto* caster = run.world.Find<CharacterInfo>(run.Owner())) {
            run.QueueEffect(AddChaStateRequest{run.Read(id), caster->index, run.Read(chaEntity), run.Owner()});
        }
    }
};

struct EventDelChaState : BaseSkillEvent {
    SharedEntityData chaEntity = RequiredEntity(1);
    SharedIntData id = IdOf("StateGroup", 2);

    void operator()(SkillRun& run) const {
        run.Post(EventIDs::EventRequestDelChaState, RequestDelChaState{run.Read(id), run.Read(chaEntity), run.Owner()});
    }
};

// The trigger starts from its carrier's variables, not the run's.
struct EventAddTrigger : BaseSkillEvent {
    SharedEntityData entity = RequiredEntity(1);
    SharedIntData triggerID = IdOf("TriggerList", 2);

    void operator()(SkillRun& run) const {
        // Both values are read now and captured by value, because the run may be gone when the
        // deferred call is played back.
        run.commands.Defer([carrier = run.Read(entity), id = run.Read(triggerID)](World& world) {
            // Checked at playback, since the carrier can disappear after the node has run. Its
            // variables are read at that moment too, so they include changes made in between.
            if (!world.Has<CharacterInfo>(carrier)) return;
            InstantiateTrigger(world, carrier, id, world.ValueOr<Blackboard>(carrier), TriggerOrigin::Skill);
        });
    }
};

struct EventDelTrigger : BaseSkillEvent {
    SharedEntityData entity = RequiredEntity(1);
    SharedIntData triggerID = IdOf("TriggerList", 2);

    void operator()(SkillRun& run) const {
        // A null carrier posts nothing.
        if (const Entity carrier = run.Read(entity)) {
            run.Post(EventIDs::EventRemoveTrigger, RemoveTriggerRequest{carrier, run.Read(triggerID)});
        }
    }
};

// clang-format off
RR_REGISTER_SKILL_NODES(
    Node<EventAddChaState>(SkillEventType::AddChaState),
    Node<EventDelChaState>(SkillEventType::DelChaState),
    Node<EventAddTrigger>(SkillEventType::AddTrigger),
    Node<EventDelTrigger>(SkillEventType::DelTrigger));
// clang-format on

}  // namespace
}  // namespace rr
