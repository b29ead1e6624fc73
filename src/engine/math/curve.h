#pragma once

#include <vector>

#include "engine/core/fields.h"

namespace rr {

class Json;
class JsonReader;

// The cubic between two keys `span` seconds apart, at fraction `t`. Slopes are in value per second.
template <class T>
T Hermite(const T& from, const T& fromSlope, const T& to, const T& toSlope, float span, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return from + (to - from) * (3 * t2 - 2 * t3) + (fromSlope * (t3 - 2 * t2 + t) + toSlope * (t3 - t2)) * span;
}

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slopes, in value per unit of time
    float outTangent = 0;
    RR_FIELDS(time, value, inTangent, outTangent)
};

// A value that changes over time, and holds still before its first key and after its last. In JSON:
//
//     1.5                                      a constant
//     [[0, 1], [0.2, 1.4], [0.4, 1]]           [time, value]: straight lines
//     [[0, 0, 4], [1, 1, 0, 0]]                [time, value, slope] or [time, value, slope in, slope out]
//     {"smooth": [[0, 1], [0.2, 1.4], [1, 1]]} eases in and out and never overshoots a key
//     [1, 1.4, 1]                              values spread evenly from 0 to 1: eased, or for two a straight line
//
// Two keys at one time make a jump.
struct Curve {
    std::vector<CurveKey> keys;  // times never decrease
    RR_FIELDS(keys)

    static Curve Constant(float value) { return {{{0, value}}}; }
    // Both work out the keys' tangents.
    static Curve Linear(std::vector<CurveKey> keys);
    static Curve Smooth(std::vector<CurveKey> keys);

    bool IsEmpty() const { return keys.empty(); }
    // Both are 0 without keys.
    float Duration() const { return keys.empty() ? 0 : keys.back().time; }
    float Evaluate(float time) const;

    void ReadJson(const Json& json, JsonReader& reader);
};

}  // namespace rr
