// The loop that the train runs on: components of the level scene's track entity. A `t` is a fraction of the loop.
#pragma once

#include <cstdint>

#include "engine/core/fields.h"
#include "engine/math/vector.h"

namespace rr {

enum class TrainDirection : int32_t { Anticlockwise, Clockwise };
RR_ENUM(TrainDirection, Anticlockwise, Clockwise)

// A note for authors: the train always moves toward higher t.
struct TrainTrackDirection {
    TrainDirection dir = TrainDirection::Anticlockwise;
    RR_FIELDS(dir)
};

struct TrainTrackNodeRadius {
    float radius = 0;  // from a cell's centre to its corners
    RR_FIELDS(radius)
};

struct TrainTrackNodeTDiff {
    float tDiff = 0;  // from one cell, and so from one carriage, to the next
    RR_FIELDS(tDiff)
};

struct TrainTrackLength {
    float length = 0;  // world units
    RR_FIELDS(length)
};

// Buffer element: a cell's centre. The last repeats the first, at t = 1.
struct TrainTrackNode {
    Vec3 position{0};
    float t = 0;
    RR_FIELDS(position, t)
};

}  // namespace rr
