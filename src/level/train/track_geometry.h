// Places on the loop, as fractions and as points of the track's polyline.
#pragma once

#include <optional>
#include <span>

#include "level/train/track.h"

namespace rr {

// Brings a fraction that is less than a lap outside into [0, 1).
constexpr float WrapT(float t) {
    if (t <= 0) t += 1;
    return t >= 1 ? t - 1 : t;
}

// Where carriage number `index` belongs: that many cells behind the head.
constexpr float SlotT(float headT, float tDiff, int32_t index) {
    return WrapT(headT - tDiff * static_cast<float>(index));
}

// `to`, moved by a lap when the short way there from `from` crosses the seam of the loop.
constexpr float AcrossSeam(float from, float to) {
    if (to < 0.25f && from > 0.75f) return to + 1;
    if (to > 0.75f && from < 0.25f) return to - 1;
    return to;
}

struct TrackPoint {
    Vec3 position{0};
    Vec3 direction{0};  // the whole segment
};

// Which of its two segments a cell's centre counts to.
enum class AtCorner { Arriving, Leaving };

// Nothing when `t` lies outside the track's points.
std::optional<TrackPoint> PointOnTrack(std::span<const TrainTrackNode> track, float t, AtCorner atCorner);

}  // namespace rr
