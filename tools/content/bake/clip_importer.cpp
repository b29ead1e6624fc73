// A ".clips.json" file plays motions on a drawing and becomes a FrameSheet.
#include "content/bake/atlas.h"
#include "content/bake/drawings.h"
#include "content/bake/motion.h"
#include "engine/jobs/jobs.h"

namespace rr {
namespace {

// How far a frame may reach beyond the drawing on each side, as a fraction of its size.
constexpr float kReach = 0.5f;

struct ClipsFile {
    std::string svg;  // named from art/; by default the drawing of the same name
    std::map<std::string, std::string> colors;
    float frameRate = 20;
    // Characters ask for a clip by its name and their facing suffix. Each clip also answers to these.
    std::vector<std::string> suffixes{"_M"};
    Json clips;  // by name, in the order of their frames
    RR_FIELDS(svg, colors, frameRate, suffixes, clips)
};

// A shared motion may move groups that this drawing lacks.
void LaySharedMotion(Import& import, const std::string& name, Motion& motion) {
    const std::string file = "art/Motions/" + name + ".json";
    if (!import.Exists(file)) throw DataError("there is no motion \"" + file + "\"");
    JsonReader::Within(file, [&] { JsonReader{}.Read(Json::Parse(import.Read(file)), motion); });
}

void LayOwnMotion(const Json& json, const SvgDocument& drawing, Motion& motion) {
    for (const auto& group : JsonReader{}.Read<Motion>(json).groups) RequireGroup(drawing, group.first);
    JsonReader{}.Read(json, motion);
}

// A clip is a shared motion's name, a motion written out, or a list of those, each laid over the ones before.
Motion ReadClip(Import& import, const Json& clip, const SvgDocument& drawing) {
    Motion motion;
    for (const Json& layer : clip.IsArray() ? clip.AsArray() : Json::Array{clip}) {
        if (layer.IsString()) {
            LaySharedMotion(import, layer.AsString(), motion);
        } else {
            LayOwnMotion(layer, drawing, motion);
        }
    }
    return motion;
}

FixedText32 ClipName(const std::string& name) {
    if (name.size() > FixedText32::kCapacity) throw DataError("the clip name \"" + name + "\" is too long");
    return name;
}

void AddSuffixedClips(const ClipsFile& file, std::vector<FrameAnimationClip>& clips) {
    for (const FrameAnimationClip& clip : std::vector(clips)) {
        for (const std::string& suffix : file.suffixes) {
            const std::string name = clip.animationName.Str() + suffix;
            if (!file.clips.Find(name))
                clips.push_back({ClipName(name), clip.startFrame, clip.endFrame, clip.wrapType});
        }
    }
}

// Frames that look the same share one picture.
void RenderFrames(const SvgDocument& drawing, const std::vector<Pose>& poses, float density, RenderedArt& sheet) {
    std::map<std::string, int> pictureOfText;
    std::vector<const Pose*> distinct;
    for (const Pose& pose : poses) {
        const auto [picture, isNew] = pictureOfText.emplace(drawing.Posed(pose), static_cast<int>(distinct.size()));
        if (isNew) distinct.push_back(&pose);
        sheet.frames.push_back(picture->second);
    }
    sheet.pictures.resize(distinct.size());
    ParallelFor(distinct.size(),
                [&](size_t i) { sheet.pictures[i] = RenderPicture(drawing, *distinct[i], density, kReach); });
}

void ImportClips(Import& import) {
    const auto file = JsonReader{}.Read<ClipsFile>(Json::Parse(import.Text()));
    if (!file.clips.IsObject() || file.clips.AsObject().empty()) throw DataError("clips: there must be at least one");
    const SvgDocument drawing =
        ReadDrawing(import, file.svg.empty() ? NamesakeDrawing(import.File()) : file.svg, file.colors);

    RenderedArt sheet;
    sheet.path = import.ProjectPath(".clips");
    sheet.frameRate = file.frameRate;
    std::vector<Pose> poses;
    for (const auto& clip : file.clips.AsObject()) {
        JsonReader::Within("clips." + clip.first, [&] {
            const Motion motion = ReadClip(import, clip.second, drawing);
            const int start = static_cast<int>(poses.size());
            std::ranges::move(motion.Frames(file.frameRate), std::back_inserter(poses));
            sheet.clips.push_back({ClipName(clip.first), start, static_cast<int>(poses.size()) - 1, motion.wrap});
        });
    }
    AddSuffixedClips(file, sheet.clips);

    const Atlas atlas = AtlasOf(import);
    RenderFrames(drawing, poses, atlas.density, sheet);
    AddToAtlas(import, atlas, {sheet});
}

// A motion is no asset. It is read here so that a fault shows even while no clip uses it.
void CheckMotion(Import& import) { JsonReader{}.Read<Motion>(Json::Parse(import.Text())); }

}  // namespace

RR_REGISTER_IMPORTER(
    {.name = "clips", .folder = "art/", .suffix = ".clips.json", .run = ImportClips, .version = kArtVersion});
RR_REGISTER_IMPORTER({.name = "motion", .folder = "art/Motions/", .suffix = ".json", .run = CheckMotion});

}  // namespace rr
