#pragma once

#include <cstdint>

#include "app/messages/event_message.h"
#include "characters/boss_part.h"
#include "characters/character.h"
#include "engine/core/fixed_list.h"
#include "level/scene/marker_spawner_node.h"

namespace rr {

// Asks for any character but the player. It appears once its template has loaded.
struct SpawnMonsterRequest {
    int32_t id = 0;     // LevelSpawn row
    int32_t count = 0;  // nothing spawns until the sender sets it
    CharacterCamp camp = CharacterCamp::Enemy;
    bool overrideSkill = false;  // `skillInfos` replaces the row's skills
    FixedList32<int32_t> skillInfos;
    Entity trainNode;                 // the carriage, which a unit must have
    bool rotFollowTrainNode = false;  // the unit is drawn with its carriage's rotation
    float hpMultiple = 1;
    bool isRider = false;  // it can be mounted
    Entity summonOwner;    // whose blackboard it starts from
    Entity callback;       // carries a MonsterCreateCallback
    bool isBossPart = false;
    BossPart bossPart;
    MarkerSpawnerNode markerSpawner;  // where it appears
};
static_assert(MessageBody<SpawnMonsterRequest>);

// The requester puts it on the request's callback entity, and the spawner fills it in.
struct MonsterCreateCallback {
    Entity monsterEntity;
};

struct EventMinionBorn {
    int32_t minionID = 0;  // LevelSpawn row
};
static_assert(MessageBody<EventMinionBorn>);

}  // namespace rr
