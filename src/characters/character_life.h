// How a character is hurt, dies and comes back.
#pragma once

#include <cstdint>
#include <limits>
#include <span>

#include "app/messages/event_message.h"
#include "engine/ecs/entity.h"

namespace rr {

enum class CharacterStatusType : int32_t { None, Idle, Run, Dead };

struct CharacterStatus {
    CharacterStatusType status = CharacterStatusType::Idle;
    CharacterStatusType lastStatus = CharacterStatusType::None;  // the one whose animation was last asked for
};

struct CharacterDeadTime {
    int32_t value = 0;  // length of the death animation, in thousandths of a second
};

// While enabled, the character dies whatever its hit points.
struct ForceDead {
    static constexpr bool kEnableable = true;
};

// Who dealt the killing blow.
struct Murderer {
    Entity entity;
};

// The factor on its hit points, which its summons inherit.
struct MonsterHpMultiple {
    float multiple = 1;
};

struct MinionReviveTime {
    float reviveTime = 0;  // seconds
};

// Buffer element: something that the character may drop.
struct KillAward {
    int32_t awardID = 0;   // ScenePropAward row
    int32_t awardPct = 0;  // chance in percent
};

// Buffer element: charges that each cancel one hit.
struct CounterShield {
    int32_t stateID = 0;  // the state that granted them
    int32_t shield = 0;

    // Spends the first charge there is; false when there is none.
    static bool BreakOneShield(std::span<CounterShield> shieldBuffer) {
        for (CounterShield& element : shieldBuffer) {
            if (element.shield < 1) continue;
            --element.shield;
            return true;
        }
        return false;
    }
};

// How many enemies may target the character, and how many do.
struct AggroInfo {
    static constexpr int32_t kUnlimited = std::numeric_limits<int32_t>::max();

    int32_t maxAggro = kUnlimited;
    int32_t currentAggro = 0;
};

struct PlayerReviveMessage {
    int32_t index = 0;  // running index
    float lifePct = 0;  // the share of its hit points that it comes back with, in [0, 1]
};
static_assert(MessageBody<PlayerReviveMessage>);

}  // namespace rr
