// The circle within which a unit or the player picks targets. It is an entity of its own; monsters have none.
#pragma once

#include <cstdint>
#include <vector>

#include "app/messages/event_message.h"
#include "engine/ecs/entity.h"
#include "engine/math/vector.h"
#include "skills/character_skills.h"

namespace rr {

// On the character.
struct AutoSkillRangeEntity {
    Entity entity;
};

struct AutoSkillRangeOwner {
    Entity owner;
};

struct AutoSkillRange {
    float range = 0;  // world units
};

// Buffer element: a selectable enemy inside the circle in this update.
struct InRangeMonster {
    Entity monster;
    Vec3 position{0};
};

enum class FightStateType : int32_t { None, isFighting, nonFighting };

struct AutoSkillFightState {
    FightStateType fightState = FightStateType::None;
    float fightTime = 0;  // seconds since the state last changed
    float nonFightTime = 0;
};

// Stands for the skill in the requests of a drag. That ring alone stays up in a pause, since the drag is the pause.
inline constexpr int32_t kDraggedUnitSkillID = -1;

// Shows the ring round a dragged unit.
struct CreateAutoSkillRangeRequest {
    float range = 0;
    int32_t skillID = 0;
    Entity target;
};
static_assert(MessageBody<CreateAutoSkillRangeRequest>);

struct DestroyAutoSkillRangeRequest {
    int32_t skillID = 0;
};
static_assert(MessageBody<DestroyAutoSkillRangeRequest>);

struct CharacterSkillPanelInfo {
    CharacterSkillInfo skillInfo;
    int32_t groupID = 0;
    int32_t skillLevel = 0;  // from 0
    int64_t damage = 0;      // dealt in this level so far
};

// Singleton on the auto-skill system's entity: the units' skills, for the screens. Rows are never removed.
struct CharacterSkillPanelInfos {
    std::vector<CharacterSkillPanelInfo> skillInfos;
};

}  // namespace rr
