// The assets that a skinned character's requests name by path.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/math/vector.h"
#include "presentation/animation/animation_wrap_type.h"

namespace rr {

struct Keyframe {
    float time = 0;  // seconds
    Vec4 value{0};   // a position and a uniform scale, or a quaternion's x, y, z and w
    Vec4 inTangent{0};
    Vec4 outTangent{0};
    RR_FIELDS(time, value, inTangent, outTangent)
};

// The value `span` seconds in, component by component. It holds before the first key and after the last, and is zero
// without keys.
Vec4 Interpolate(std::span<const Keyframe> keyframes, float span);

struct BakedCurve {
    int32_t boneIndex = 0;
    std::string boneName;
    std::vector<Keyframe> keyframes;  // in order of time
    RR_FIELDS(boneIndex, boneName, keyframes)
};

struct SkinnedMeshAnimationClip : Asset {
    float length = 0;  // seconds
    AnimationWrapType wrapType = AnimationWrapType::Clamp;
    // One of each for every bone, in the bones' order.
    std::vector<BakedCurve> posAndSclCurves;
    std::vector<BakedCurve> rotCurves;
    RR_FIELDS(length, wrapType, posAndSclCurves, rotCurves)

    // Its bytes are BinaryWriter's.
    static std::shared_ptr<SkinnedMeshAnimationClip> Decode(std::string_view bytes, const AssetResolver& assets);
};

struct SkinnedMeshBoneMask : Asset {
    std::vector<int32_t> mask;  // the bones that a masked request moves
    RR_FIELDS(mask)
};

// Project paths. `character` is the folderName of its CharacterList row.
std::string SkinnedClipPath(std::string_view character, std::string_view clip);
std::string BoneMaskPath(std::string_view character, std::string_view mask);

}  // namespace rr
