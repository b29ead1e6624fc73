/*
 * Builds curves from JSON and evaluates them. ReadJson picks a form by the shape of the value; for
 * rows of keys, Linear or Smooth works out the slopes and any written ones then replace them.
 * Evaluate finds the keys around a time by binary search, which relies on the order that ReadJson
 * checks last.
 */
#include "engine/math/curve.h"

#include <algorithm>

#include "engine/io/json_fields.h"

namespace rr {
namespace {

using KeyRows = std::vector<std::vector<float>>;

float Slope(const CurveKey& from, const CurveKey& to) {
    // Two keys at one time form a jump, where the division would be by zero.
    return to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
}

std::vector<CurveKey> PointsOf(const KeyRows& rows) {
    std::vector<CurveKey> keys;
    for (const auto& row : rows) {
        if (row.size() < 2 || row.size() > 4) throw DataError("a key is a time, a value and up to two slopes");
        keys.push_back({row[0], row[1]});
    }
    return keys;
}

Curve WithWrittenSlopes(Curve curve, const KeyRows& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() == 2) continue;
        curve.keys[i].inTangent = rows[i][2];
        // With three numbers back() is row[2] again, one slope for both sides; with four it is
        // row[3].
        curve.keys[i].outTangent = rows[i].back();
    }
    return curve;
}

Curve SpreadEvenly(const std::vector<float>& values) {
    // Three values give 2 steps and times 0, 0.5 and 1. `values` must not be empty, as size() - 1
    // would wrap.
    const auto steps = static_cast<float>(std::max<size_t>(values.size() - 1, 1));
    std::vector<CurveKey> keys;
    for (const float value : values) keys.push_back({static_cast<float>(keys.size()) / steps, value});
    return keys.size() == 2 ? Curve::Linear(keys) : Curve::Smooth(keys);
}

}  // namespace

Curve Curve::Linear(std::vector<CurveKey> keys) {
    for (size_t i = 1; i < keys.size(); ++i) keys[i - 1].outTangent = keys[i].inTangent = Slope(keys[i - 1], keys[i]);
    return {std::move(keys)};
}

Curve Curve::Smooth(std::vector<CurveKey> keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        // An end key's missing side counts as 0, which makes its slope 0. Slopes 1 and 3 give 2 *
        // 3 / 4 = 1.5; 2 and -0.5 meet at a peak and give 0.
        const float before = i > 0 ? Slope(keys[i - 1], keys[i]) : 0;
        const float after = i + 1 < keys.size() ? Slope(keys[i], keys[i + 1]) : 0;
        // The harmonic mean is gentle enough to keep both stretches monotonic.
        keys[i].inTangent = keys[i].outTangent = before * after > 0 ? 2 * before * after / (before + after) : 0;
    }
    return {std::move(keys)};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;

    // The first key later than `time`, so at a jump the last key of that time wins, and `span` is
    // above 0.
    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const CurveKey& last = *(next - 1);
    const float span = next->time - last.time;
    return Hermite(last.value, last.outTangent, next->value, next->inTangent, span, (time - last.time) / span);
}

void Curve::ReadJson(const Json& json, JsonReader& reader) {
    if (json.IsNumber()) {
        *this = Constant(reader.Read<float>(json));
    } else if (json.IsArray() && !json.AsArray().empty() && json.AsArray()[0].IsNumber()) {
        *this = SpreadEvenly(reader.Read<std::vector<float>>(json));
    } else if (json.IsArray()) {
        const auto rows = reader.Read<KeyRows>(json);
        *this = WithWrittenSlopes(Linear(PointsOf(rows)), rows);
    } else if (const Json* smooth = json.Find("smooth")) {
        const auto rows = reader.Read<KeyRows>(*smooth);
        *this = WithWrittenSlopes(Smooth(PointsOf(rows)), rows);
    } else {
        reader.ReadFields(json, *this);
    }
    if (!std::ranges::is_sorted(keys, {}, &CurveKey::time)) throw DataError("a curve's keys go in order of time");
}

}  // namespace rr
