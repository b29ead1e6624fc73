/*
 * Loads skeletons and poses them. Reading resolves names to indices, then stores each slot's quad
 * in its bone's own space. A SkeletonPose is Reset to a skeleton, takes any number of clips
 * through Apply, and then Shape composes the bones and writes the moved, tinted corners into a
 * mesh. Slot i owns corners 4i to 4i + 3 throughout, which is how a corner finds its slot.
 */
#include "engine/render/rigs/skeleton.h"

#include <algorithm>
#include <span>

#include <fmt/core.h>

#include "engine/io/asset_types.h"
#include "engine/math/matrix.h"

namespace rr {

RR_REGISTER_ASSET(Skeleton);

namespace {

constexpr size_t kQuadCorners = 4;

template <class Named>
int IndexOf(const std::vector<Named>& items, const std::string& name, std::string_view kind) {
    const auto found = std::ranges::find(items, name, &Named::name);
    if (found == items.end()) throw DataError(fmt::format("there is no {} \"{}\"", kind, name));
    return static_cast<int>(found - items.begin());
}

void LinkBones(std::vector<SkeletonBone>& bones) {
    for (int i = 0; i < std::ssize(bones); ++i) {
        SkeletonBone& bone = bones[i];
        // The search returns the first match, so a repeated name gives an earlier index than i.
        if (IndexOf(bones, bone.name, "bone") != i) throw DataError(fmt::format("two bones are \"{}\"", bone.name));
        if (!bone.parent.empty()) bone.parentIndex = IndexOf(bones, bone.parent, "bone");
        // ComposeBones works in one pass and needs the parent's matrix done first. This also
        // catches a bone that is its own parent.
        if (bone.parentIndex >= i) throw DataError(fmt::format("\"{}\" must come after its parent", bone.name));
        // A zero scale would flatten the bone's matrix, which BuildQuads has to invert.
        if (bone.scale.x * bone.scale.y == 0) throw DataError(fmt::format("\"{}\" has a scale of 0", bone.name));
    }
}

void LinkClip(SkeletonClip& clip, const Skeleton& skeleton) {
    // Written as a negation so that NaN is refused too.
    if (!(clip.seconds > 0)) throw DataError("seconds must be above 0");
    for (auto& [name, keys] : clip.bones) keys.boneIndex = IndexOf(skeleton.bones, name, "bone");
    for (auto& [name, keys] : clip.slots) keys.slotIndex = IndexOf(skeleton.slots, name, "slot");
}

// A slot without a picture keeps its four corners, and has no triangles.
void BuildQuads(Skeleton& skeleton) {
    // With no clip applied, the pose is the skeleton's set-up, in which the pictures are laid out.
    SkeletonPose setUp;
    setUp.Reset(skeleton);
    const std::vector<Mat4>& bones = setUp.ComposeBones();

    Mesh& quads = skeleton.quads;
    quads.submeshes.resize(1);
    for (const SkeletonSlot& slot : skeleton.slots) {
        const size_t first = quads.positions.size();
        if (slot.sprite) {
            skeleton.sheet.Add(*slot.sprite);
            AddPiece(quads, *slot.sprite);
        }
        // AddPiece has already added four positions and uvs for a slot with a picture, so these
        // two only pad one without. Colours are added here for both.
        quads.positions.resize(first + kQuadCorners);
        quads.uvs.resize(first + kQuadCorners);
        quads.colors.resize(first + kQuadCorners, slot.color);
        // Undoes the set-up pose, so that Shape multiplying by the same bone matrix puts the
        // corner back where it was.
        const Mat4 toBone = glm::inverse(bones[slot.boneIndex]);
        for (Vec3& corner : std::span(quads.positions).subspan(first)) corner = TransformPoint(toBone, corner);
    }
}

// Keys are evenly spaced: with three, progress 0.75 is position 1.5, halfway between keys 1 and 2.
// At progress 1 the next key is clamped to the last. Needs at least one key and progress from 0 to
// 1.
Color ColorAt(const std::vector<Color>& keys, float progress) {
    const float position = progress * static_cast<float>(keys.size() - 1);
    const auto before = static_cast<size_t>(position);
    return Lerp(keys[before], keys[std::min(before + 1, keys.size() - 1)], position - static_cast<float>(before));
}

}  // namespace

const SkeletonClip* Skeleton::FindClip(std::string_view name) const {
    const auto found = clips.find(name);
    return found == clips.end() ? nullptr : &found->second;
}

// The order matters: slots and clips look bones up by index, and BuildQuads needs the parent and
// slot indices in place.
void Skeleton::ReadJson(const Json& json, JsonReader& reader) {
    reader.ReadFields(json, *this);
    LinkBones(bones);
    for (SkeletonSlot& slot : slots) slot.boneIndex = IndexOf(bones, slot.bone, "bone");
    for (auto& clip : clips) JsonReader::Within("clips." + clip.first, [&] { LinkClip(clip.second, *this); });
    BuildQuads(*this);
}

void SkeletonPose::Reset(const Skeleton& skeleton) {
    // Only a pointer is kept, so the skeleton must stay in place while the pose is used.
    skeleton_ = &skeleton;
    bones_.assign(skeleton.bones.size(), {});
    slots_.assign(skeleton.slots.size(), {});
}

// Each call blends from what earlier calls left: weight 1 replaces a value, 0.5 goes halfway.
// Empty curves leave it alone. The clip must belong to the skeleton given to Reset, since its
// indices are used unchecked.
void SkeletonPose::Apply(const SkeletonClip& clip, float progress, float weight) {
    const auto apply = [&](const Curve& keys, float& value) {
        if (!keys.IsEmpty()) value = Lerp(value, keys.Evaluate(progress), weight);
    };
    for (const auto& [name, keys] : clip.bones) {
        BoneChange& bone = bones_[keys.boneIndex];
        apply(keys.x, bone.x);
        apply(keys.z, bone.z);
        apply(keys.turn, bone.turn);
        apply(keys.scaleX, bone.scaleX);
        apply(keys.scaleZ, bone.scaleZ);
    }
    for (const auto& [name, keys] : clip.slots) {
        SlotChange& slot = slots_[keys.slotIndex];
        apply(keys.opacity, slot.opacity);
        if (!keys.color.empty()) slot.color = Lerp(slot.color, ColorAt(keys.color, progress), weight);
    }
}

const std::vector<Mat4>& SkeletonPose::ComposeBones() {
    matrices_.clear();
    for (size_t i = 0; i < bones_.size(); ++i) {
        const SkeletonBone& bone = skeleton_->bones[i];
        const BoneChange& change = bones_[i];
        // Changes in position and turn add to the set-up, while scales multiply it.
        const Mat4 local =
            Trs({bone.position.x + change.x, 0, bone.position.y + change.z}, Yaw(bone.turn + change.turn),
                Vec3{bone.scale.x * change.scaleX, 1, bone.scale.y * change.scaleZ});
        matrices_.push_back(bone.parentIndex < 0 ? local : matrices_[bone.parentIndex] * local);
    }
    // The next call overwrites these matrices, so the reference holds one pose at a time.
    return matrices_;
}

// The mesh must already have at least as many positions and colours as the skeleton's quads;
// nothing is resized here.
void SkeletonPose::Shape(Mesh& mesh) {
    const std::vector<Mat4>& bones = ComposeBones();
    const Mesh& quads = skeleton_->quads;
    for (size_t corner = 0; corner < quads.positions.size(); ++corner) {
        const size_t slot = corner / kQuadCorners;
        mesh.positions[corner] = TransformPoint(bones[skeleton_->slots[slot].boneIndex], quads.positions[corner]);
        mesh.colors[corner] = quads.colors[corner] * slots_[slot].color;
        // Opacity comes on top of the alpha already multiplied in from both colours.
        mesh.colors[corner].w *= slots_[slot].opacity;
    }
}

}  // namespace rr
