// A flat figure of stiff pieces on a tree of bones, and the clips that move it. content/README.md has the JSON.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math/curve.h"
#include "engine/render/rigs/rig_sheet.h"

namespace rr {

struct SkeletonBone {
    std::string name;
    std::string parent;  // an earlier bone, or empty
    // The set-up pose, relative to the parent.
    Vec2 position{0};  // x and z
    float turn = 0;    // degrees, clockwise
    Vec2 scale{1};
    RR_FIELDS(name, parent, position, turn, scale)

    int parentIndex = -1;
};

// In the set-up pose the picture has its pivot on the skeleton's origin, as the pieces cut from one drawing do.
struct SkeletonSlot {
    std::string name;
    std::string bone;
    AssetRef<Sprite> sprite;
    Color color{1};
    RR_FIELDS(name, bone, sprite, color)

    int boneIndex = 0;
};

// Curves over the clip's length, from 0 to 1, that add to the set-up pose or, for scales, multiply it. An empty curve
// keys nothing.
struct BoneKeys {
    Curve x, z, turn, scaleX, scaleZ;
    RR_FIELDS(x, z, turn, scaleX, scaleZ)

    int boneIndex = 0;
};

// Both multiply the slot's own colour.
struct SlotKeys {
    std::vector<Color> color;  // spread evenly over the clip
    Curve opacity;
    RR_FIELDS(color, opacity)

    int slotIndex = 0;
};

struct SkeletonClip {
    float seconds = 0;
    std::map<std::string, BoneKeys> bones;
    std::map<std::string, SlotKeys> slots;
    RR_FIELDS(seconds, bones, slots)
};

struct Skeleton : Asset {
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;  // from back to front
    std::map<std::string, SkeletonClip, std::less<>> clips;
    RR_FIELDS(bones, slots, clips)

    Mesh quads;  // one for each slot, in the space of its bone
    RigSheet sheet;

    // Null when there is none.
    const SkeletonClip* FindClip(std::string_view name) const;

    void ReadJson(const Json& json, JsonReader& reader);
};

// How far clips have moved a skeleton from its set-up pose.
class SkeletonPose {
public:
    // Starts again from the set-up pose. The skeleton must outlive the calls that follow.
    void Reset(const Skeleton& skeleton);
    // Overrides what the clip keys, by `weight`, and leaves the rest. `progress` is in [0, 1].
    void Apply(const SkeletonClip& clip, float progress, float weight);

    // For each bone, from its space to the skeleton's.
    const std::vector<Mat4>& ComposeBones();
    // Moves and colours a copy of the skeleton's quads.
    void Shape(Mesh& mesh);

private:
    struct BoneChange {
        float x = 0, z = 0, turn = 0, scaleX = 1, scaleZ = 1;
    };
    struct SlotChange {
        Color color{1};
        float opacity = 1;
    };

    const Skeleton* skeleton_ = nullptr;
    std::vector<BoneChange> bones_;
    std::vector<SlotChange> slots_;
    std::vector<Mat4> matrices_;
};

}  // namespace rr
