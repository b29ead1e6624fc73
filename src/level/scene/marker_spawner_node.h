// The places of a level at which characters and props appear.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/core/int_map.h"
#include "engine/math/random.h"
#include "engine/math/vector.h"

namespace rr {

enum class MarkerShapeType : int32_t {
    PointMarker = 0,
    CircleArea = 1,  // vecData.x is the radius
    RectArea = 2,    // vecData.x and y are the full sizes along world x and z, whatever the rotation
    Ellipse = 3,     // vecData.x and y are the semi-axes along the marker's own x and z
    PointOnPlayer = 9998,
    CircleAreaOnPlayer = 9999,
};
RR_ENUM(MarkerShapeType, PointMarker, CircleArea, RectArea, Ellipse, PointOnPlayer, CircleAreaOnPlayer)

enum class MarkerSpawnerType : int32_t { Center, InnerRandom, EdgeRandom };
RR_ENUM(MarkerSpawnerType, Center, InnerRandom, EdgeRandom)

// Also the buffer element in which a scene brings its markers.
struct MarkerSpawnerNode {
    int32_t id = 0;
    MarkerShapeType shape = MarkerShapeType::PointMarker;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec4 vecData{0};
    MarkerSpawnerType spawnType = MarkerSpawnerType::Center;
    RR_FIELDS(id, shape, position, rotation, vecData, spawnType)

    // Points and centres draw nothing. A circle is cut off at the level's bounds.
    Vec3 GetSpawnPosition(Random& random) const;
};

// The markers of the running level, by id. The marker system fills it once the scene has loaded.
struct MarkerSpawnerSharedData {
    static MarkerSpawnerSharedData& Instance() {
        static MarkerSpawnerSharedData instance;
        return instance;
    }
    void Dispose() { *this = {}; }

    IntMap<int32_t, MarkerSpawnerNode> spawnedNodes;
    bool isCreated = false;  // while the marker system exists
};

}  // namespace rr
