// A mesh whose vertices follow bones.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/render/rigs/rig_sheet.h"

namespace rr {

class Json;
class JsonReader;

constexpr size_t kMaxBonesPerVertex = 4;

struct BoneWeight {
    size_t bone = 0;
    float weight = 0;
};
using VertexWeights = std::array<BoneWeight, kMaxBonesPerVertex>;  // they add up to 1

// In JSON a submesh is a list of pieces, from back to front. A piece with several bones bends: each of its vertices
// leans towards the joints that are nearest to it.
//
//     {"bones": [{"name": "hip", "position": [0, 0, 0.5]}, {"name": "foot", "position": [0, 0, 0]}],
//      "submeshes": [[{"sprite": "…/leg.png", "bones": ["hip", "foot"]}]]}
struct SkinnedMesh : Asset {
    Mesh rest;                           // as it is in the bind pose
    std::vector<VertexWeights> weights;  // one for each position
    std::vector<std::string> boneNames;
    std::vector<Mat4> bindPoses;  // for each bone, from the mesh's space to the bone's
    RigSheet sheet;

    // `skin` holds, for each bone, its pose in the mesh's space times its bind pose.
    void Deform(std::span<const Mat4> skin, std::vector<Vec3>& positions) const;

    void ReadJson(const Json& json, JsonReader& reader);
};

}  // namespace rr
