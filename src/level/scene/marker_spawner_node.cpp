/*
 * Picks the position at which a marker spawns something. GetSpawnPosition chooses a helper by
 * shape; each helper returns the centre for a type that is not random, and otherwise draws from
 * the caller's Random a point inside the shape or on its edge. Only the circles are cut off at the
 * level's bounds, which they read from LevelGlobalData.
 */
#include "level/scene/marker_spawner_node.h"

#include "characters/character.h"
#include "engine/math/rotation.h"
#include "level/level_global_data.h"

namespace rr {

namespace {

// How far inside the bounds a cut-off edge point is placed, measured along its direction.
constexpr float kBoundsMargin = 0.2f;

bool IsRandom(MarkerSpawnerType type) {
    return type == MarkerSpawnerType::InnerRandom || type == MarkerSpawnerType::EdgeRandom;
}

Vec3 DrawDirection(Random& random) {
    const float x = random.NextFloat(-1, 1);
    const float z = random.NextFloat(-1, 1);
    return NormalizeSafe(Vec3(x, 0, z));
}

// Where the ray from `centre` leaves the level.
Vec3 GetCircleBoundsHitPos(Vec3 centre, Vec4 bounds, Vec3 direction) {
    // The bounds hold the centre in x and y and the full size in z and w.
    const Vec2 low = Vec2(bounds.x, bounds.y) - Vec2(bounds.z, bounds.w) / 2.0f;
    const Vec2 high = Vec2(bounds.x, bounds.y) + Vec2(bounds.z, bounds.w) / 2.0f;
    // Tries the side in x that the ray heads for, then the one in z. In a level of 20 by 10 round
    // the origin, direction (0.6, 0, 0.8) from the centre meets x = 10 at z = 13.3, beyond 5, so
    // the answer is (3.75, 0, 5). A direction.x of 0 gives a z that is infinite or not a number;
    // the range test fails and the side in z is used.
    const float sideX = direction.x > 0 ? high.x : low.x;
    const float z = centre.z + (sideX - centre.x) / direction.x * direction.z;
    if (z >= low.y && z <= high.y) return {sideX, 0, z};

    const float sideZ = direction.z > 0 ? high.y : low.y;
    return {centre.x + (sideZ - centre.z) / direction.z * direction.x, 0, sideZ};
}

Vec3 GetCircleSpawnPosition(const MarkerSpawnerNode& marker, Vec3 centre, Random& random) {
    if (!IsRandom(marker.spawnType)) return centre;
    const float radius = marker.vecData.x;
    const Vec3 direction = DrawDirection(random);
    const Vec3 hit = GetCircleBoundsHitPos(centre, LevelGlobalData::Instance().levelBounds, direction);
    const float toBoundsSq = DistanceSq(centre, hit);
    const bool cutOff = toBoundsSq < radius * radius;

    if (marker.spawnType == MarkerSpawnerType::EdgeRandom) {
        return cutOff ? hit - kBoundsMargin * direction : FlattenY(centre + radius * direction);
    }
    // Shortening the reach, rather than clamping the point, spreads the draws over the part of the
    // ray that lies within the level.
    const float reach = cutOff ? std::sqrt(toBoundsSq) : radius;
    return FlattenY(centre + reach * random.NextFloat() * direction);
}

Vec3 GetRectSpawnPosition(const MarkerSpawnerNode& marker, Random& random) {
    const Vec3 centre = marker.position;
    if (!IsRandom(marker.spawnType)) return centre;
    const Vec2 size(marker.vecData);
    const Vec2 half = size / 2.0f;

    if (marker.spawnType == MarkerSpawnerType::InnerRandom) {
        const float x = random.NextFloat(-half.x, half.x);
        const float z = random.NextFloat(-half.y, half.y);
        return centre + Vec3(x, 0, z);
    }
    // Each side is equally likely, whatever its length.
    const int side = random.NextInt(4);
    // One draw serves both axes, as each side uses just one of them. Centre (10, 20), size (4, 8)
    // and a draw of 0.25 give (9, 18); side 0 then yields x 9, z 16, and side 2 yields x 8, z 18.
    const Vec2 along = ToGround(centre) + random.NextFloat() * size - half;
    const Vec3 onSides[] = {
        {along.x, centre.y, centre.z - half.y},
        {along.x, centre.y, centre.z + half.y},
        {centre.x - half.x, centre.y, along.y},
        {centre.x + half.x, centre.y, along.y},
    };
    return onSides[side];
}

Vec3 GetEllipseSpawnPosition(const MarkerSpawnerNode& marker, Random& random) {
    if (!IsRandom(marker.spawnType)) return marker.position;
    // The root spreads inner points evenly over the area, since area grows with the square of the
    // scale; 1 puts the point on the outline.
    const float scale = marker.spawnType == MarkerSpawnerType::InnerRandom ? std::sqrt(random.NextFloat()) : 1;
    const float angle = random.NextFloat() * kTwoPi;
    const Vec2 local = Vec2(marker.vecData) * scale * Vec2(std::cos(angle), std::sin(angle));
    // Here vecData holds the half axes, not the full size as for the rectangle. Taking the yaw
    // from 360 reverses the sense of the turn: a yaw of 90 rotates by 270.
    return FromGround(ToGround(marker.position) + Rotate(local, (360 - YawOf(marker.rotation)) * kDegToRad));
}

}  // namespace

Vec3 MarkerSpawnerNode::GetSpawnPosition(Random& random) const {
    using enum MarkerShapeType;
    const Vec3& playerPos = CharacterSharedData::Instance().playerPos;
    switch (shape) {
        case CircleArea: return GetCircleSpawnPosition(*this, position, random);
        case RectArea: return GetRectSpawnPosition(*this, random);
        case Ellipse: return GetEllipseSpawnPosition(*this, random);
        case PointOnPlayer: return playerPos;
        // The marker gives the radius and the type, but the circle is drawn round the player's
        // position at the time of the call.
        case CircleAreaOnPlayer: return GetCircleSpawnPosition(*this, playerPos, random);
        default: return position;
    }
}

}  // namespace rr
