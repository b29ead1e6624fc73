// The components of an area, beside its PolygonAreaID.
#pragma once

#include "characters/character.h"
#include "level/scene/polygon_area_messages.h"

namespace rr {

// Buffer element: a vertex, from the area's position. The area's rotation and scale play no part.
struct PolygonAreaPoint {
    Vec2 point{0};
    RR_FIELDS(point)
};

// Only a character whose centre is within these counts, however large it is.
struct PolygonAreaBounds {
    Vec4 boundsLRTB{0};  // the least and greatest x, then z, of the points
    RR_FIELDS(boundsLRTB)
};

// Whom the area watches for.
struct PolygonAreaFlag {
    CharacterCamp flag = CharacterCamp::Friend;
    RR_FIELDS(flag)
};

// The stamp of this update. It flips after each.
struct PolygonAreaVisitFlag {
    bool visitFlag = true;
    RR_FIELDS(visitFlag)
};

// Buffer element: a character that is inside, with the stamp of the last update that saw it there.
struct PolygonAreaCharacter {
    Entity chaEntity;
    bool visitFlag = true;
    RR_FIELDS(chaEntity, visitFlag)
};

// The rest are on areas that a skill has made, and on the entities that wait for their templates.

struct PolygonAreaLifeTime {
    float lifeTime = -1;  // seconds left; negative for ever
};

struct PolygonFollowEntity {
    Entity followEntity;
};

struct PolygonAreaInitPos {
    Vec3 position{0};
};

// Keeps a destroyed area's handle alive, so that the triggers that hear of its exits can still read its id.
struct PolygonAreaDelayDelete {
    static constexpr bool kCleanup = true;

    int32_t delayFrame = 4;  // updates left
};

}  // namespace rr
