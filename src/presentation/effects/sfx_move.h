// How an effect moves: each move type has one of these components. Speeds are world units a second.
#pragma once

#include <cmath>

#include "characters/character_view.h"
#include "engine/core/fixed_list.h"
#include "engine/ecs/world.h"
#include "engine/math/geometry.h"

namespace rr {

struct SFXNoMoveTag {};

struct SFXBindEntity {
    Entity entity;
    bool bindRot = false;
    int32_t angleOffset = 0;  // degrees of yaw on top of the bound rotation
};

// What the DestroyOnArrive rule measures against.
struct SFXArriveTargetPos {
    Vec3 value{0};
};

struct SFXFlight {
    float speed = 0;
    Vec3 lastPos{0};    // the effect faces away from it
    float offsetY = 0;  // it aims this far above its goal
};
struct SFXFlyToTarget : SFXFlight {};
struct SFXFlyToTargetPos : SFXFlight {};

struct SFXSteeredFlight {
    Vec3 velocity{0};
    Vec3 lastPos{0};    // the effect faces away from it
    float offsetY = 0;  // the height it flies at
    float force = 0;    // speed gained toward the goal in each frame, however long the frame is
};
struct SFXAccelerateToTarget : SFXSteeredFlight {};
struct SFXAccelerateToTargetPos : SFXSteeredFlight {};

struct SFXParabolaToTargetPos {
    Vec3 startPos{0};
    Vec2 v0{0};  // along the ground, and upward
    float g = 0;
    float time = 0;  // seconds of the whole flight
    float curTime = 0;
};

// Circles counter-clockwise from +x.
struct SFXRotateFollowTarget {
    float radius = 0;
    float timePerRound = 0;  // seconds
    float curTime = 0;
};

// The effect stays where it is, and its visual draws the arc of a throw from there to a target.
struct SFXCurve {
    static constexpr int CurvePointCount = 16;

    Vec3 startPos{0};
    Entity target;
    FixedText64 slotName;  // empty for the target's own position
    float h = 0;           // of the apex above the higher end
    float offsetY = 0;     // added to the end's height
    float time = 0;        // seconds that the throw would take; above 0
};

// Buffer element of a curve effect.
struct SFXCurvePoint {
    Vec3 position{0};
};

// On a visual with lines: its effect's arc, the first list continued by the second.
struct SFXInstCurvePoints {
    FixedList128<Vec3> points1;
    FixedList128<Vec3> points2;
    RR_FIELDS(points1, points2)
};

// Buffer element of a visual: a line that shows the arc.
struct SFXLineRenderer {
    Entity entity;
    RR_FIELDS(entity)
};

inline const SlotEntity* FindSlot(const World& world, Entity character, std::string_view name) {
    const auto* slots = world.FindBuffer<SlotEntity>(character);
    return slots ? GetSlotEntity(slots->Items(), name) : nullptr;
}

// Or straight below: either way there is no heading from one to the other.
inline bool IsStraightAbove(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < kEpsilon && std::abs(a.z - b.z) < kEpsilon; }

}  // namespace rr
