// The files of rigs/: a 2D skeleton, or a skinned mesh with its clips and masks.
#include <algorithm>
#include <cmath>

#include "content/importers/source_files.h"
#include "engine/io/binary.h"
#include "engine/math/rotation.h"
#include "engine/render/rigs/skeleton.h"
#include "engine/render/rigs/skinned_mesh.h"
#include "engine/scene/template_source.h"
#include "presentation/animation/skinned/skinned_clip.h"

namespace rr {
namespace {

// How densely SampleKeys samples a curve. A higher rate makes larger clips.
constexpr float kKeysPerSecond = 30;
constexpr float kLongestClip = 60;  // seconds

// `drawing` is named from art/, without an extension.
std::string PiecePath(const std::string& drawing, const std::string& piece) {
    // The piece goes in as if it were an extension: "Monsters/slime" and "head" give
    // "Assets/Bundles/Textures/Monsters/slime/head.png".
    return ProjectPathOf("art/" + drawing, "/" + piece + ".png");
}

// A slot shows the piece of its own name unless it names a sprite.
void ImportSkeleton(Import& import) {
    Json json = Json::Parse(import.Text());
    if (const Json* drawing = json.Find("pieces")) {
        // A copy, because `drawing` points into the member that the next line erases.
        const std::string name = drawing->AsString();
        json.Erase("pieces");
        for (Json& slot : json["slots"].AsArray()) {
            if (!slot.Find("sprite")) slot["sprite"] = PiecePath(name, slot["name"].AsString());
        }
    }
    import.Emit(import.ProjectPath(".skeleton"), TypeName<Skeleton>(), json.Dump());
}

// `local` is the offset from the parent bone, which the clips use. `inMesh` is the sum of the
// offsets from the root down, which the mesh uses.
struct RestingBone {
    std::string name;
    Vec3 local{0};
    Vec3 inMesh{0};
};

// Curves over the clip's length, from 0 to 1, that add to the resting pose.
struct BoneMotion {
    Curve x, z, turn;
    // Unlike the others this is not added to anything but used as it is, so a bone at rest needs 1
    // and not 0.
    Curve scale = Curve::Constant(1);
    RR_FIELDS(x, z, turn, scale)
};

// The default length of 0 is one that BakeClip refuses, so a clip has to state its own.
struct SkinClip {
    float seconds = 0;
    AnimationWrapType wrap = AnimationWrapType::Loop;
    std::map<std::string, BoneMotion> bones;  // the others rest
    RR_FIELDS(seconds, wrap, bones)
};

// A submesh is an object whose keys are pieces of the drawing and whose values are the bones they
// follow. A mask is a list of bone names.
struct SkinFile {
    std::string pieces;
    std::string bones;  // the file of nodes that the character's template extends
    std::vector<Json> submeshes;
    std::map<std::string, std::vector<std::string>> masks;
    std::map<std::string, SkinClip> clips;
    RR_FIELDS(pieces, bones, submeshes, masks, clips)
};

// Depth first, in written order.
void CollectBones(const Json& node, Vec3 origin, std::vector<RestingBone>& bones) {
    for (const auto& [key, child] : node.AsObject()) {
        if (KindOfKey(key) != TemplateKey::Child) continue;
        // Drops the one character that marks the key as a child.
        const std::string name = key.substr(1);
        // Clips and masks find bones by name, so a name must be unique in the whole tree and not
        // just among siblings.
        if (std::ranges::count(bones, name, &RestingBone::name) > 0) throw DataError("two bones are \"" + name + "\"");
        const Json* position = child.Find("position");
        const Vec2 ground = position ? JsonReader{}.Read<Vec2>(*position) : Vec2{0};
        // The written position lies on the ground, so its second number becomes z. A bone at (1,
        // 2) with a child at (0, 3) puts the child at (1, 0, 5) in the mesh.
        const Vec3 local{ground.x, 0, ground.y};
        // Added before its children, so a parent has a lower index than the bones below it.
        bones.push_back({name, local, origin + local});
        CollectBones(child, origin + local, bones);
    }
}

// The index is the bone's place in the order of CollectBones. Clips, masks and the mesh are all
// baked from one such list, so their indices agree.
int IndexOfBone(const std::vector<RestingBone>& bones, const std::string& name) {
    const auto found = std::ranges::find(bones, name, &RestingBone::name);
    if (found == bones.end()) throw DataError("there is no bone \"" + name + "\"");
    return static_cast<int>(found - bones.begin());
}

// Samples valueAt(progress) evenly, with the slopes between each key's neighbours. What never moves takes one key.
template <class Fn>
std::vector<Keyframe> SampleKeys(float seconds, Fn valueAt) {
    // Rounded up, so keys are never further apart than the rate asks, and one more key closes the
    // clip: 0.5 seconds take 15 steps and 16 keys. `seconds` must be above 0, or there would be no
    // step to divide by.
    const auto steps = static_cast<size_t>(std::ceil(seconds * kKeysPerSecond));
    std::vector<Keyframe> keys;
    for (size_t i = 0; i <= steps; ++i) {
        const float progress = static_cast<float>(i) / static_cast<float>(steps);
        keys.push_back({progress * seconds, valueAt(progress)});
    }
    // The comparison is exact, so the slightest movement keeps all the keys. The single key stands
    // at time 0.
    if (std::ranges::all_of(keys, [&](const Keyframe& key) { return key.value == keys[0].value; })) return {keys[0]};

    for (size_t i = 0; i <= steps; ++i) {
        // The first and last key have one neighbour and stand in for the other, so the times still
        // differ. With values 0, 1 and 4 at 30 keys a second, the slopes are 30, 60 and 90.
        const Keyframe& before = keys[i == 0 ? 0 : i - 1];
        const Keyframe& after = keys[std::min(i + 1, steps)];
        keys[i].inTangent = keys[i].outTangent = (after.value - before.value) / (after.time - before.time);
    }
    return keys;
}

std::string BakeClip(const SkinClip& source, const std::vector<RestingBone>& bones) {
    // Written as a negation so that a NaN is refused too. The upper limit keeps the number of keys
    // within bounds.
    if (!(source.seconds > 0 && source.seconds <= kLongestClip)) {
        throw DataError(fmt::format("seconds must be above 0 and at most {}", kLongestClip));
    }
    // A bone that the clip does not name keeps the default motion. A name that is not in the
    // skeleton throws in IndexOfBone.
    std::vector<BoneMotion> motions(bones.size());
    for (const auto& [name, motion] : source.bones) motions[IndexOfBone(bones, name)] = motion;

    SkinnedMeshAnimationClip clip;
    clip.length = source.seconds;
    clip.wrapType = source.wrap;
    // Each bone gets an entry in both lists, even one that rests, so an entry's place is the
    // bone's index.
    for (int32_t i = 0; i < std::ssize(bones); ++i) {
        const BoneMotion& motion = motions[i];
        const auto positionAndScale = [&](float t) {
            // Position and scale share one curve, with the scale in w. No curve moves y, so the
            // bones stay on the ground.
            return Vec4{bones[i].local + Vec3{motion.x.Evaluate(t), 0, motion.z.Evaluate(t)}, motion.scale.Evaluate(t)};
        };
        // The four parts of the quaternion are sampled as plain numbers, and so are their slopes.
        const auto rotation = [&](float t) {
            const Quat turn = Yaw(motion.turn.Evaluate(t));
            return Vec4{turn.x, turn.y, turn.z, turn.w};
        };
        clip.posAndSclCurves.push_back({i, bones[i].name, SampleKeys(source.seconds, positionAndScale)});
        clip.rotCurves.push_back({i, bones[i].name, SampleKeys(source.seconds, rotation)});
    }
    BinaryWriter writer;
    writer.Write(clip);
    return writer.Bytes();
}

std::string BakeMask(const std::vector<std::string>& names, const std::vector<RestingBone>& bones) {
    Json::Array indices;
    // The indices keep the order of the names, and an empty list gives an empty mask.
    for (const std::string& name : names) indices.emplace_back(IndexOfBone(bones, name));
    return Json(Json::Object{{"mask", indices}}).Dump();
}

std::string BakeMesh(const SkinFile& file, const std::vector<RestingBone>& bones) {
    Json::Array joints, submeshes;
    // `at` is the position in the mesh, not the offset from the parent that the clips are built
    // on.
    for (const auto& [name, local, at] : bones) {
        joints.emplace_back(Json::Object{{"name", name}, {"position", Json::Array{at.x, at.y, at.z}}});
    }
    for (const Json& submesh : file.submeshes) {
        Json::Array pieces;
        for (const auto& [piece, followed] : submesh.AsObject()) {
            pieces.emplace_back(Json::Object{{"sprite", PiecePath(file.pieces, piece)}, {"bones", followed}});
        }
        submeshes.emplace_back(std::move(pieces));
    }
    return Json(Json::Object{{"bones", joints}, {"submeshes", submeshes}}).Dump();
}

// The clips and masks are loaded with the mesh, so that no request has to wait for a bundle.
void ImportSkin(Import& import) {
    const auto file = JsonReader{}.Read<SkinFile>(Json::Parse(import.Text()));
    // The bones come from the file that `file.bones` refers to, and must be known before any clip,
    // mask or mesh can be baked.
    const std::vector<RestingBone> bones = SourceFiles(import).Follow(file.bones, [](const Json& tree) {
        std::vector<RestingBone> found;
        CollectBones(tree, Vec3{0}, found);
        return found;
    });

    const std::string stem = import.ProjectPath("");
    // The file name without its folders: "rigs/Heroes/knight.skin.json" gives "knight". The paths
    // of clips and masks are made from this name alone, so two rigs in different folders need
    // different names.
    const std::string character = stem.substr(stem.rfind('/') + 1);
    // Filled as the clips and masks are emitted and handed over as the mesh's dependencies, so the
    // mesh must be emitted last.
    std::vector<std::string> made;
    for (const auto& clip : file.clips) {
        JsonReader::Within("clips." + clip.first, [&] {
            import.Emit(made.emplace_back(SkinnedClipPath(character, clip.first)), TypeName<SkinnedMeshAnimationClip>(),
                        BakeClip(clip.second, bones));
        });
    }
    for (const auto& mask : file.masks) {
        JsonReader::Within("masks." + mask.first, [&] {
            import.Emit(made.emplace_back(BoneMaskPath(character, mask.first)), TypeName<SkinnedMeshBoneMask>(),
                        BakeMask(mask.second, bones));
        });
    }
    import.Emit(stem + ".skin", TypeName<SkinnedMesh>(), BakeMesh(file, bones), made);
}

RR_REGISTER_IMPORTER({"skeleton", "rigs/", ".skeleton.json", ImportSkeleton});
RR_REGISTER_IMPORTER({"skin", "rigs/", ".skin.json", ImportSkin});

}  // namespace
}  // namespace rr
