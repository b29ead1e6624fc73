// Giving a character its own copy of a trigger, and taking its triggers away. Main thread only: a job defers the call
// through its command buffer.
#pragma once

#include <cstdint>

#include "blackboard/blackboard.h"
#include "engine/ecs/world.h"
#include "triggers/trigger.h"

namespace rr {

// What gives a character the trigger. One from a skill does not get the variables that its row declares.
enum class TriggerOrigin { Spawn, Skill, State };

// The instance starts from a copy of `seed`, is listed on its owner and is live at once. Null, and nothing is made,
// when the id has no row or no template, or the owner has left play.
Entity InstantiateTrigger(World& world, Entity owner, int32_t triggerID, const Blackboard& seed, TriggerOrigin origin);

// Takes away the owner's newest instance of that id, if it has one.
void RemoveTrigger(World& world, const RemoveTriggerRequest& request);

// Unregisters and destroys every trigger that the character carries.
void ReleaseTriggers(World& world, Entity owner);

}  // namespace rr
