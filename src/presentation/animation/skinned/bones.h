// A skinned character's bones are entities below its animated entity, and each carries the curves that play on it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/fixed_text.h"
#include "engine/ecs/entity.h"
#include "engine/render/rigs/skinned_mesh.h"
#include "presentation/animation/skinned/skinned_clip.h"

namespace rr {

// Buffer element on the animated entity, by bone index.
struct BoneEntity {
    Entity entity;
    FixedText64 boneName;
    RR_FIELDS(entity, boneName)
};

// Likewise: from the mesh's space to the bone's.
struct BindPose {
    Mat4 value;
    RR_FIELDS(value)
};

// Likewise: a skin matrix, three rows of four. The mesh is bent from the bone transforms themselves, so nothing fills
// these in. When a loaded entity or its authored parent carries them, the entity is listed among the parent's children
// without following it.
struct BoneMatrix {
    std::array<Vec4, 3> Value{};
    RR_FIELDS(Value)
};

// On the animated entity: its root bone.
struct RootEntity {
    Entity value;
    RR_FIELDS(value)
};

// On the animated entity: the mesh that its MeshRenderer shows, bent by the bones.
struct MeshSkin {
    AssetRef<SkinnedMesh> sharedMesh;
    RR_FIELDS(sharedMesh)

    Entity meshOwner;  // another in a copy, which must not write to the original's mesh
};

struct RootTag {};
struct BoneTag {};

struct BoneIndex {
    int32_t value = 0;
    RR_FIELDS(value)
};

struct SkinnedMeshAnimationController {
    bool enable = false;       // from the first request on
    int32_t currentLayer = 0;  // the highest that has been asked for and has not run out
    RR_FIELDS(enable, currentLayer)
};

enum class KeyframePropertyType : uint8_t { PositionAndScale, Rotation };

// Shared by everyone who plays its clip.
struct AnimationCurve : BakedCurve {
    KeyframePropertyType propertyType = KeyframePropertyType::PositionAndScale;
};

// One run of a curve. Times are seconds of the animation clock.
struct CurvePlayback {
    FixedText128 animName;  // the clip's path
    float startTime = 0;
    float duration = 0;
    float speed = 0;
    AnimationWrapType wrapType = AnimationWrapType::Clamp;
    std::shared_ptr<const AnimationCurve> curveRef;
};

// The run that a curve is cross-fading into.
struct SkinnedMeshAninationFadeout : CurvePlayback {
    static constexpr float kNonePending = -999;

    float fadeOutTime = kNonePending;
};

// A layer fades in over those below it for `fadeoutTime`, and out again before `duration` is over. At 0 it covers them.
struct SkinnedMeshLayerFadeout {
    float startTime = 0;
    float duration = 0;
    float fadeoutTime = 0;
};

// Buffer element on a bone: rotations first, and within each kind the highest layer first.
struct SkinnedMeshAnimationCurve : CurvePlayback {
    int32_t layer = 0;
    FixedText64 boneName;
    SkinnedMeshLayerFadeout layerFadeout;
    SkinnedMeshAninationFadeout nextCurve;
    RR_FIELDS()  // the buffer is baked empty

    KeyframePropertyType PropertyType() const { return curveRef->propertyType; }
    CurvePlayback& Playback() { return *this; }
};

}  // namespace rr
