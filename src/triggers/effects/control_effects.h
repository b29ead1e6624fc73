// The state effects that take control of a character away, or move it.
#pragma once

#include "characters/character_motion.h"
#include "triggers/effects/state_effect_context.h"

namespace rr {

// A flag stays forbidden until the last effect that claims it has ended.
struct StateEffectForbidFlag : ICharacterStateEffect {
    int32_t forbidFlagListID = 0;

    void Awake(const CreateInfo& info) { forbidFlagListID = info.columns.Literal(1); }
    void Enter(const CreateInfo& info, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

// A push straight away from the source that takes the state's whole duration.
struct StatePush : ICharacterStateEffect {
    static constexpr int32_t kForbidFlagListID = 1;  // what a pushed character may not do

    bool moves = false;  // false for a duration of 0, or without a place for either party
    Vec3 pos0{0};
    Vec3 targetPos{0};  // on the ground
    float time = 0;     // seconds since Enter

    bool Ticks() const { return true; }
    void Enter(const CreateInfo& info, Parameters& parameters) const;

protected:
    void Aim(const CreateInfo& info, float distance);
    void MoveTo(Entity owner, Parameters& parameters, float covered, float height, float speed) const;
    // Frees the owner, and puts it on `targetPos` if it is nearer to that than `reach`.
    void Land(Entity owner, Parameters& parameters, float reach) const;
};

// Along a parabola. Its end puts the owner where it was aimed, even beyond a wall; the avoidance, which is not told,
// goes on from where it last saw the owner.
struct StateEffectHitFly : StatePush {
    Vec2 v0{0};  // level and upward speed

    void Awake(const CreateInfo& info);
    void Update(Entity owner, Parameters& parameters);
    void Exit(Entity owner, Parameters& parameters) const;
};

// Along the ground, slowing evenly to a stop.
struct StateEffectHitBackwards : StatePush {
    float v0 = 0;
    float a = 0;

    void Awake(const CreateInfo& info);
    void Update(Entity owner, Parameters& parameters);
    void Exit(Entity owner, Parameters& parameters) const;
};

struct StateEffectChangeSpeed : ICharacterStateEffect {
    int32_t speedDecRate = 0;  // thousandths; negative is slower

    void Awake(const CreateInfo& info);
    void Enter(const CreateInfo& info, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

// Keeps new effects of a type off the owner. Those it has go on.
struct StateEffectBlockCertainType : ICharacterStateEffect {
    CharacterStateEffectType blockType = CharacterStateEffectType::None;

    void Awake(const CreateInfo& info) { blockType = info.columns.Option<CharacterStateEffectType>(1); }
    void Enter(const CreateInfo& info, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

// The owner wanders with its AI off. Its flag is not counted: the first of two to end lifts it.
struct StateEffectConfusion : ICharacterStateEffect {
    float minInterval = 0;  // seconds
    float maxInterval = 0;
    float radius = 0;      // the longest wander
    float movingTime = 0;  // seconds until the next; 0 for never

    void Awake(const CreateInfo& info);
    bool Ticks() const { return true; }
    void Enter(const CreateInfo& info, Parameters& parameters);
    void Update(Entity owner, Parameters& parameters);
    void Exit(Entity owner, Parameters& parameters) const;

private:
    void BeginMove(Entity owner, Parameters& parameters);
};

// Pulls the owner to a target and round it. Its flag is not counted either.
struct StateEffectAttractMove : ICharacterStateEffect {
    float speed = 0;
    float angleSpeed = 0;  // degrees a second, clockwise from above
    Entity target;

    void Awake(const CreateInfo& info);
    bool Ticks() const { return true; }
    void Enter(const CreateInfo& info, Parameters& parameters) const;
    void Update(Entity owner, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

struct StateEffectSetSpaceLocation : ICharacterStateEffect {
    SpaceType spaceType = SpaceType::Ground;

    void Awake(const CreateInfo& info) { spaceType = static_cast<SpaceType>(info.Int(1)); }
    void OnOverlay(Entity owner, Parameters& parameters) const;
    void Exit(Entity owner, Parameters& parameters) const;
};

}  // namespace rr
