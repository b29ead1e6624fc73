// What each kind of action does. Enter is called once; Update in every unpaused frame, from that same one on, until it
// returns false; Exit when it has, or when a newer action of the kind has taken over. A kind that leaves nothing to
// undo has no Exit. A character that lacks what an action needs ends it quietly.
#pragma once

#include <span>

#include "characters/actions/character_action.h"
#include "characters/avoidance/obstacle_edge.h"
#include "engine/ecs/command_buffer.h"

namespace rr {

struct ActionParameters {
    World& world;
    CommandBuffer& commands;  // played back when every character's actions have run
    float deltaTime;
    float hitColorAlpha;     // the flash weight at the deepest point of a hit flash
    float hitColorDuration;  // seconds
    std::span<const ObstacleEdge> neighborsEdge;
    const ORCAFlagLut& agentFlags;
};

namespace actions {

using Parameters = const ActionParameters&;

// Deaths

void Enter(DeadAction& action, Entity character, Parameters parameters);
bool Update(DeadAction& action, Entity character, Parameters parameters);
void Exit(DeadAction& action, Entity character, Parameters parameters);

void Enter(PlayerDeadAction& action, Entity character, Parameters parameters);
bool Update(PlayerDeadAction& action, Entity character, Parameters parameters);
void Exit(PlayerDeadAction& action, Entity character, Parameters parameters);

void Enter(MinionDeadAction& action, Entity character, Parameters parameters);
bool Update(MinionDeadAction& action, Entity character, Parameters parameters);
void Exit(MinionDeadAction& action, Entity character, Parameters parameters);

// Colours

void Enter(HitColorAction& action, Entity character, Parameters parameters);
bool Update(HitColorAction& action, Entity character, Parameters parameters);
void Exit(HitColorAction& action, Entity character, Parameters parameters);

void Enter(SetAlphaAction& action, Entity character, Parameters parameters);
bool Update(SetAlphaAction& action, Entity character, Parameters parameters);

// Forced moves. All but the jump hold the character's own walking off and stop at walls.

void Enter(UniformStraightLineMoveActionAction& action, Entity character, Parameters parameters);
bool Update(UniformStraightLineMoveActionAction& action, Entity character, Parameters parameters);
void Exit(UniformStraightLineMoveActionAction& action, Entity character, Parameters parameters);

void Enter(USLMoveTimeAndSpeedAction& action, Entity character, Parameters parameters);
bool Update(USLMoveTimeAndSpeedAction& action, Entity character, Parameters parameters);
void Exit(USLMoveTimeAndSpeedAction& action, Entity character, Parameters parameters);

void Enter(AttractMoveAction& action, Entity character, Parameters parameters);
bool Update(AttractMoveAction& action, Entity character, Parameters parameters);
void Exit(AttractMoveAction& action, Entity character, Parameters parameters);

void Enter(ParabolicMoveAction& action, Entity character, Parameters parameters);
bool Update(ParabolicMoveAction& action, Entity character, Parameters parameters);
void Exit(ParabolicMoveAction& action, Entity character, Parameters parameters);

}  // namespace actions
}  // namespace rr
