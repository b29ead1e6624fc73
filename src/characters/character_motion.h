// Where a character is, which way it faces and where it is going.
#pragma once

#include <cstdint>

#include "engine/math/vector.h"

namespace rr {

enum class SpaceType : int32_t { Ground, Sky, Underfoot };

struct SpaceLocation {
    SpaceType spaceType = SpaceType::Ground;
};

// A character on the wall is never an AI's target.
struct OnTheWall {
    bool value = false;
};

// The facing that skills aim by, which the drawn rotation need not follow.
struct LogicRotation {
    Quat rotation{1, 0, 0, 0};
};

// False for a unit that is drawn with its carriage's rotation.
struct EnableSelfRot {
    bool value = true;
};

struct LocalmotionSpeed {
    float avgSpeed = 0;   // the MoveSpeed attribute at which the run animation plays as authored
    float value = 1;      // speed of the run animation
    float lastValue = 1;  // the speed last asked for
};

enum class Cha2DMirror : int32_t { None, Right, Left };

struct Character2DMirror {
    static constexpr float coldTime = 0.5f;  // seconds between two flips, so that a jostled sprite does not flicker

    Cha2DMirror mirror = Cha2DMirror::None;
    float lastTime = 0;  // world seconds

    constexpr void SetMirror(float currentTime, Cha2DMirror value) {
        if (currentTime - lastTime < coldTime || value == mirror) return;
        lastTime = currentTime;
        mirror = value;
    }
};

// Whoever wants the character somewhere writes `targetPos`; the move system walks it there.
struct MonsterMove {
    Vec3 targetPos{0};
    Vec3 lastPos{0};        // on the ground after the last step; one unit behind the character while it may not move
    float distance = 0.1f;  // it has arrived within this radius
};

struct CharacterPathID {
    int32_t id = -1;  // the level path it follows; -1 for none yet
};

struct CharacterPathPointIndex {
    int32_t value = -1;  // the point it heads for; -1 for none yet
};

}  // namespace rr
