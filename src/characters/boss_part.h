// A boss of several parts, each a character of its own that follows a slot of the boss.
#pragma once

#include <cstdint>

#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"

namespace rr {

struct BossPart {
    int32_t partID = 0;    // its place in the boss's list of parts, from 0
    FixedText64 slotName;  // empty from the fifth part on
    Entity bossEntity;
    bool sharedHP = false;  // its damage goes to the boss
};

// On a boss while parts have yet to arrive.
struct BossPartCount {
    int32_t count = 0;
};

// Buffer element on a boss, in order of arrival.
struct BossPartElement {
    Entity partEntity;
};

}  // namespace rr
