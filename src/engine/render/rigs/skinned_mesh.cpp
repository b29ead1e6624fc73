/*
 * Builds a mesh from sprites that follow named joints, and bends it by a weighted sum of bone
 * transforms. ReadJson takes the joints first, since pieces refer to them by name, and gives one
 * set of weights to each vertex it adds. Deform depends on that pairing, and on `skin` being in
 * the order of the authored bones.
 */
#include "engine/render/rigs/skinned_mesh.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/io/asset_types.h"
#include "engine/math/matrix.h"

namespace rr {

RR_REGISTER_ASSET(SkinnedMesh);

namespace {

constexpr int kCellsOfABendingPiece = 6;  // along each side

struct AuthoredJoint {
    std::string name;
    Vec3 position{0};  // in the mesh's space
    RR_FIELDS(name, position)
};

struct AuthoredPiece {
    AssetRef<Sprite> sprite;
    std::vector<std::string> bones;
    RR_FIELDS(sprite, bones)
};

struct AuthoredSkin {
    std::vector<AuthoredJoint> bones;
    std::vector<std::vector<AuthoredPiece>> submeshes;
    RR_FIELDS(bones, submeshes)
};

std::vector<size_t> BonesOf(const AuthoredPiece& piece, const std::vector<std::string>& boneNames) {
    // WeighByNearness writes one entry for each bone into an array of kMaxBonesPerVertex, and with
    // no bones it would divide by a total of zero.
    if (piece.bones.empty() || piece.bones.size() > kMaxBonesPerVertex) {
        throw DataError(fmt::format("{} must follow 1 to {} bones", piece.sprite.Path(), kMaxBonesPerVertex));
    }
    std::vector<size_t> bones;
    for (const std::string& name : piece.bones) {
        const auto found = std::ranges::find(boneNames, name);
        if (found == boneNames.end()) throw DataError(fmt::format("there is no bone \"{}\"", name));
        bones.push_back(found - boneNames.begin());
    }
    return bones;
}

// A joint's pull falls with the fourth power of the distance, so that a piece bends only between its joints.
VertexWeights WeighByNearness(Vec3 vertex, std::span<const size_t> bones, std::span<const AuthoredJoint> joints) {
    // A vertex that lies on a joint would otherwise divide by zero.
    constexpr float kNearestSq = 1e-6f;
    VertexWeights weights{};
    float total = 0;
    for (size_t i = 0; i < bones.size(); ++i) {
        const float distanceSq = std::max(LengthSq(vertex - joints[bones[i]].position), kNearestSq);
        // Joints at distances 1 and 2 get 1 and 1/16, which become about 0.94 and 0.06 once
        // divided by the total.
        weights[i] = {bones[i], 1 / (distanceSq * distanceSq)};
        total += weights[i].weight;
    }
    for (BoneWeight& share : weights) share.weight /= total;
    return weights;
}

}  // namespace

void SkinnedMesh::Deform(std::span<const Mat4> skin, std::vector<Vec3>& positions) const {
    positions.assign(rest.positions.size(), Vec3{0});
    for (size_t i = 0; i < positions.size(); ++i) {
        for (const auto [bone, weight] : weights[i]) {
            // Entries beyond a piece's own bones name bone 0 with weight 0 and add nothing.
            if (weight != 0) positions[i] += TransformPoint(skin[bone], rest.positions[i]) * weight;
        }
    }
}

void SkinnedMesh::ReadJson(const Json& json, JsonReader& reader) {
    const auto authored = reader.Read<AuthoredSkin>(json);
    if (authored.submeshes.size() > kMaxMaterialSlots) {
        throw DataError(fmt::format("a mesh has at most {} submeshes", kMaxMaterialSlots));
    }
    for (const AuthoredJoint& joint : authored.bones) {
        boneNames.push_back(joint.name);
        // Joints are authored without rotation, so moving by the negated position is enough to put
        // the joint at its bone's origin.
        bindPoses.push_back(Trs(-joint.position, kNoRotation));
    }
    for (const std::vector<AuthoredPiece>& pieces : authored.submeshes) {
        rest.submeshes.emplace_back();
        for (const AuthoredPiece& piece : pieces) {
            const std::vector<size_t> bones = BonesOf(piece, boneNames);
            if (!piece.sprite) continue;
            sheet.Add(*piece.sprite);
            AddPiece(rest, *piece.sprite, bones.size() == 1 ? 1 : kCellsOfABendingPiece);
            // Vertices that already have weights come from earlier pieces, so the new piece starts
            // at index weights.size().
            for (const Vec3& vertex : std::span(rest.positions).subspan(weights.size())) {
                weights.push_back(WeighByNearness(vertex, bones, authored.bones));
            }
        }
    }
}

}  // namespace rr
