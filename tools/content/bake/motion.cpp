/*
 * Samples keyframes into one pose for each frame: Motion::Frames picks the times, PoseAt goes
 * through a group's channels, and Keys::At interpolates.
 */
#include "content/bake/motion.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

namespace rr {
namespace {

constexpr int kMostFrames = 120;

// A channel without keys keeps GroupPose's default, which is passed as its rest value.
GroupPose PoseAt(const GroupMotion& motion, float t) {
    GroupPose pose;
    pose.x = motion.x.At(t, pose.x);
    pose.y = motion.y.At(t, pose.y);
    pose.turn = motion.turn.At(t, pose.turn);
    pose.scale = motion.scale.At(t, pose.scale);
    pose.scaleX = motion.scaleX.At(t, pose.scaleX);
    pose.scaleY = motion.scaleY.At(t, pose.scaleY);
    pose.opacity = motion.opacity.At(t, pose.opacity);
    return pose;
}

}  // namespace

float Keys::At(float t, float rest) const {
    if (values.size() < 2) return values.empty() ? rest : values[0];
    const float position = t * static_cast<float>(values.size() - 1);
    // The cap keeps t = 1 within the last pair. For values 0, 10, 20 and t = 0.625 the position is
    // 1.25, so the pair is 10 and 20, and the part of 0.25 eases to 0.156, giving about 11.56.
    const size_t before = std::min(static_cast<size_t>(position), values.size() - 2);
    const float part = position - static_cast<float>(before);
    return glm::mix(values[before], values[before + 1], values.size() == 2 ? part : glm::smoothstep(0.0f, 1.0f, part));
}

void Keys::ReadJson(const Json& json, JsonReader& reader) {
    reader.Read(json.IsNumber() ? Json(Json::Array{json}) : json, values);
}

std::vector<Pose> Motion::Frames(float frameRate) const {
    const float length = std::round(seconds * frameRate);
    if (!(length >= 1 && length <= kMostFrames)) {
        throw DataError(fmt::format("{} seconds make {} frames; a clip has 1 to {}", seconds, length, kMostFrames));
    }
    // Ten frames of a loop sample t from 0 to 0.9; otherwise they reach 1 in nine steps. The lower
    // bound avoids dividing by 0 for a single frame.
    const float steps = wrap == AnimationWrapType::Loop ? length : std::max(length - 1, 1.0f);
    std::vector<Pose> frames(static_cast<size_t>(length));
    for (size_t i = 0; i < frames.size(); ++i) {
        for (const auto& [id, motion] : groups) frames[i][id] = PoseAt(motion, static_cast<float>(i) / steps);
    }
    return frames;
}

}  // namespace rr
