// What a state effect is given, and what it may do at each point of its life. All of it runs on the main thread.
#pragma once

#include <span>
#include <unordered_map>

#include "characters/avoidance/obstacle_edge.h"
#include "engine/ecs/command_buffer.h"
#include "engine/math/random.h"
#include "triggers/character_state.h"
#include "triggers/parameter_columns.h"

namespace rr {

// How many effects hold each forbid flag of each character, by running index << 32 | flag. No entry is 0.
using ForbidFlagCounter = std::unordered_map<int64_t, int32_t>;

// Shared by all the effects of one update.
struct CharacterStateEffectParameters {
    World& world;
    CommandBuffer& ecb;  // played back at the end of the update
    float deltaTime = 0;
    Random random;
    Entity sfxBBRecorder;
    Entity trainEntity;  // carries TrainSpeedPct
    ForbidFlagCounter& forbidFlagCounter;
    std::span<const ObstacleEdge> neighborsEdge;
    const ORCAFlagLut& agentFlags;
};

struct CharacterStateEffectCreateInfo {
    const World& world;
    ParameterColumns columns;
    const Blackboard& blackboard;  // the source's, with the names of CharacterStateBaseVar
    const CharacterStateGroup& group;
    int32_t stateID = 0;  // the row that lists the effect: after an upgrade, not the group's id
    Entity owner;
    int32_t stateEffectIndex = 0;

    int32_t Int(int column) const { return columns.Int(column).Read(blackboard); }
    float Float(int column) const { return columns.Float(column).Read(blackboard); }
    bool Bool(int column) const { return columns.Bool(column).Read(blackboard); }
    Entity Who(int column) const { return columns.Who(column).Read(blackboard); }
};

// An effect is a plain value that derives from this and hides the operations it needs. One whose owner lacks a
// component that it works on does nothing.
struct ICharacterStateEffect {
    using CreateInfo = CharacterStateEffectCreateInfo;
    using Parameters = CharacterStateEffectParameters;

    // Reads its parameters.
    void Awake(const CreateInfo&) {}
    // Asked once, after Awake: whether Update is ever to be called.
    bool Ticks() const { return false; }
    void Enter(const CreateInfo&, Parameters&) {}
    // For what only one effect of a type can decide: called after Enter, and on the newest left when another exits.
    void OnOverlay(Entity /*owner*/, Parameters&) const {}
    void Update(Entity /*owner*/, Parameters&) {}
    void Exit(Entity /*owner*/, Parameters&) const {}
};

// The timing of an effect that steps at Enter and then every `interval`.
struct StepTimer {
    float interval = 0;  // seconds; 0 for every frame, negative for no further step
    float time = 0;      // since the last step

    bool Repeats() const { return !(interval < 0); }

    // `step` says whether it took effect; if not, it is tried again in the next frame.
    template <class Step>
    void Advance(float deltaTime, Step step) {
        if (!Repeats()) return;
        time += deltaTime;
        if (time >= interval && step()) time = 0;
    }
};

// A change made in steps. The limit is tested before a step, so the total may pass it until the next brings it back.
template <class T>
struct LimitedTotal {
    T step{};
    T limit{};
    T total{};

    // Gives what this step adds.
    T Advance() {
        const bool isAtLimit = (step > 0 && total >= limit) || (step < 0 && total <= limit);
        const T change = isAtLimit ? limit - total : step;
        total += change;
        return change;
    }
};

}  // namespace rr
