// A bare world in which only the state machines run: nobody walks, and no skill is ever started.
#pragma once

#include <gmock/gmock.h>

#include "ai/fsm_tables.h"
#include "app/messages/event_message_manager.h"
#include "characters/character_life.h"
#include "characters/character_rosters.h"
#include "characters/forbid_flag.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "engine/ecs/transform.h"
#include "skills/auto_skill.h"
#include "skills/skill_requests.h"
#include "support/shared_data.h"
#include "support/test_tables.h"

namespace rr {

class Field {
public:
    static constexpr float kTick = 1.0f / 60;
    static constexpr float kRadius = 0.5f;  // of every character

    Field();

    // Compiles a machine from the members of its "states" and "variables", and returns its id. A state written without
    // an id takes its place among them.
    int32_t Machine(const std::string& states, const std::string& variables = "");

    // Characters at (x, z). One with states runs a machine of its own, from the first of them.
    Entity Add(CharacterCamp camp, Vec2 place, const std::string& states = "", const std::string& variables = "");
    Entity Friend(Vec2 place, const std::string& states = "") { return Add(CharacterCamp::Friend, place, states); }
    Entity Enemy(Vec2 place, const std::string& states = "") { return Add(CharacterCamp::Enemy, place, states); }
    Entity Keep(Vec2 place, const std::string& states = "");
    // An enemy in that one state, which Leave ends.
    Entity Doing(const std::string& state, Vec2 place = {});
    void Leave(Entity character);

    void Tick(int count = 1, float seconds = kTick);

    void Place(Entity character, Vec2 place);
    void Aim(Entity character, Entity target);
    void Kill(Entity character);
    void Forbid(Entity character, ForbidFlagType flag, bool on = true);
    void GiveSkills(Entity character, std::initializer_list<int32_t> skillIDs);
    void Cool(Entity character, int32_t skillID, float seconds);
    Entity GiveRangeCircle(Entity character, float range);

    int32_t State(Entity character) { return world.Get<FSM>(character).currentStateID; }
    int32_t NextState(Entity character) { return world.Get<FSM>(character).nextStateID; }
    Entity Target(Entity character) { return world.Get<FSM>(character).context.target; }
    bool MayLeave(Entity character) { return world.Get<StateComponent>(character).enableEvent; }
    Blackboard& Board(Entity character) { return world.Get<Blackboard>(character); }
    MonsterMove& Move(Entity character) { return world.Get<MonsterMove>(character); }

    // Since the last call.
    std::vector<RequestSkill> TakeRequests();
    std::vector<int32_t> TakeSkillIDs();

    FreshSharedData shared;
    TestTables tables;
    LogCapture log;
    World world;

private:
    EventMessageManager inbox_{world};
    int32_t lastMachine_ = 0;
    int32_t lastIndex_ = 10000;
};

MATCHER_P3(HeadsFor, x, z, distance, "") {
    *result_listener << "heads for (" << arg.targetPos.x << ", " << arg.targetPos.z << ") within " << arg.distance;
    return glm::distance(arg.targetPos, Vec3(x, 0, z)) < 1e-4f && std::abs(arg.distance - distance) < 1e-4f;
}

}  // namespace rr
