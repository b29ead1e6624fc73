/*
 * Decodes baked clips, samples their curves and builds the project paths of clips and masks.
 * Interpolate finds the two keys around a time and leaves the mix to the Hermite helper.
 */
#include "presentation/animation/skinned/skinned_clip.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/io/asset_types.h"
#include "engine/io/binary.h"
#include "engine/math/curve.h"

namespace rr {

RR_REGISTER_ASSET(SkinnedMeshAnimationClip);
RR_REGISTER_ASSET(SkinnedMeshBoneMask);

namespace {

Vec4 HermiteInterpolate(float time, const Keyframe& lhs, const Keyframe& rhs) {
    // This is above zero, since Interpolate passes one key at or before the time and one strictly
    // after it.
    const float span = rhs.time - lhs.time;
    return Hermite(lhs.value, lhs.outTangent, rhs.value, rhs.inTangent, span, (time - lhs.time) / span);
}

}  // namespace

Vec4 Interpolate(std::span<const Keyframe> keyframes, float span) {
    if (keyframes.empty()) return Vec4{0};
    // Finds the first key later than the time. With keys at 0, 0.5 and 1, a time of 0.5 yields the
    // key at 1, and the mix starts at fraction 0, on the middle key.
    const auto next = std::ranges::upper_bound(keyframes, span, {}, &Keyframe::time);
    if (next == keyframes.begin()) return keyframes.front().value;
    if (next == keyframes.end()) return keyframes.back().value;
    return HermiteInterpolate(span, *(next - 1), *next);
}

std::shared_ptr<SkinnedMeshAnimationClip> SkinnedMeshAnimationClip::Decode(std::string_view bytes,
                                                                           const AssetResolver&) {
    return std::make_shared<SkinnedMeshAnimationClip>(BinaryReader(bytes).Read<SkinnedMeshAnimationClip>());
}

std::string SkinnedClipPath(std::string_view character, std::string_view clip) {
    // The character stands in it twice: "a" and "b" give
    // Assets/Bundles/AnimationAssets/a/a&b.asset.
    return fmt::format("Assets/Bundles/AnimationAssets/{0}/{0}&{1}.asset", character, clip);
}

std::string BoneMaskPath(std::string_view character, std::string_view mask) {
    return fmt::format("Assets/Bundles/AnimationMasks/{0}/{0}&{1}.asset", character, mask);
}

}  // namespace rr
