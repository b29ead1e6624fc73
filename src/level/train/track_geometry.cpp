/*
 * Finds the first segment of the polyline whose range of t holds the value and interpolates along
 * it.
 */
#include "level/train/track_geometry.h"

#include "engine/math/scalar.h"

namespace rr {

std::optional<TrackPoint> PointOnTrack(std::span<const TrainTrackNode> track, float t, AtCorner atCorner) {
    for (size_t k = 1; k < track.size(); ++k) {
        const TrainTrackNode& from = track[k - 1];
        const TrainTrackNode& to = track[k];
        if (!(from.t <= t && (atCorner == AtCorner::Arriving ? t <= to.t : t < to.t))) continue;

        const float span = to.t - from.t;
        // Two points at one t leave nothing to divide by, so the place is the segment's start.
        const float fraction = std::abs(span) < kEpsilon ? 0 : (t - from.t) / span;
        return TrackPoint{Lerp(from.position, to.position, fraction), to.position - from.position};
    }
    return std::nullopt;
}

}  // namespace rr
