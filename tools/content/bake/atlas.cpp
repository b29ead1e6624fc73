/*
 * Packs rendered pictures into texture pages and emits the sprites and frame sheets that point
 * into them. Source importers call AtlasOf to choose an atlas, render at its density, and hand the
 * result to AddToAtlas. That either packs at once or leaves the art in a folder of the atlas,
 * where ImportAtlas later finds it and packs it all together. Both ways end in PackAndEmit, which
 * relies on the pictures keeping one flat order from decoding to placement.
 */
#include "content/bake/atlas.h"

#include <set>

#include <fmt/core.h>

#include "content/bake/atlas_packer.h"
#include "engine/io/binary.h"
#include "engine/io/json_fields.h"
#include "engine/jobs/jobs.h"

namespace rr {
namespace {

const std::string kArtFolder = "art/";
const std::string kAtlasFolder = "art/Atlases/";
// Anything larger would take a great part of a shared page, and be loaded with screens that never show it.
constexpr float kLargestSharedSide = 1200;

std::string RenderedFolder(const Atlas& atlas) { return "rendered/" + atlas.name + "/"; }

Atlas ReadAtlas(Import& import, const std::string& file) {
    Atlas atlas;
    JsonReader::Within(file, [&] {
        JsonReader{}.Read(Json::Parse(import.Read(file)), atlas);
        if (!(atlas.density > 0)) throw DataError("density must be above 0");
    });
    // The name is no JSON field but comes from the path: "art/Atlases/ui.atlas.json" gives "ui".
    atlas.name = file.substr(kAtlasFolder.size(), file.find('.') - kAtlasFolder.size());
    return atlas;
}

Json ToJson(Vec2 value) { return Json::Array{value.x, value.y}; }

Json SpriteJson(const Picture& picture, const std::string& texture, const Rect& rect) {
    const SpriteBorder& border = picture.border;
    return Json::Object{
        {"texture", texture},
        {"rect", Json::Object{{"min", ToJson(rect.min)}, {"max", ToJson(rect.max)}}},
        {"size", ToJson(picture.size)},
        {"trim", ToJson(picture.trim)},
        {"pivot", ToJson(picture.pivot)},
        {"pixelsPerUnit", picture.pixelsPerUnit},
        {"border",
         Json::Object{{"left", border.left}, {"top", border.top}, {"right", border.right}, {"bottom", border.bottom}}},
    };
}

Json SheetJson(const RenderedArt& art, const Json::Array& sprites) {
    Json::Array frames, clips;
    // Frames are positions in `pictures`, so a picture shown twice has its sprite written twice
    // here, though it takes room on a page once.
    for (const int picture : art.frames) frames.push_back(sprites[picture]);
    for (const FrameAnimationClip& clip : art.clips) {
        clips.emplace_back(Json::Object{{"animationName", clip.animationName.Str()},
                                        {"startFrame", clip.startFrame},
                                        {"endFrame", clip.endFrame},
                                        {"wrapType", static_cast<int>(clip.wrapType)}});
    }
    return Json::Object{{"frames", frames}, {"frameRate", art.frameRate}, {"clips", clips}};
}

std::vector<Bitmap> DecodePictures(const std::vector<RenderedArt>& art) {
    std::vector<const Picture*> pictures;
    for (const RenderedArt& piece : art) {
        for (const Picture& picture : piece.pictures) pictures.push_back(&picture);
    }
    std::vector<Bitmap> bitmaps(pictures.size());
    // Each job writes its own slot, so no lock is needed and the order of pieces and their
    // pictures is kept.
    ParallelFor(pictures.size(), [&](size_t i) { bitmaps[i] = DecodePng(pictures[i]->png).value(); });
    return bitmaps;
}

// The pages are named after the file being imported.
void PackAndEmit(Import& import, const std::vector<RenderedArt>& art) {
    const std::vector<Bitmap> bitmaps = DecodePictures(art);
    const PackedAtlas atlas = PackAtlas(bitmaps);
    // Everything from the first dot on, so that sources differing only in suffix get different
    // pages: slime.svg gives ".svg.page0" and slime.clips.json ".clips.json.page0".
    const std::string kind = import.File().substr(import.File().find('.'));
    const auto pagePath = [&](size_t page) { return import.ProjectPath(fmt::format("{}.page{}", kind, page)); };
    for (size_t page = 0; page < atlas.pages.size(); ++page) {
        import.Emit(pagePath(page), "Texture", EncodePackedPicture(atlas.pages[page]));
    }

    // Runs on across pieces, in step with DecodePictures; a skipped picture would shift the places
    // of those after it.
    size_t next = 0;
    for (const RenderedArt& piece : art) {
        Json::Array sprites;
        std::set<std::string> pages;
        for (const Picture& picture : piece.pictures) {
            const AtlasPlace& place = atlas.places[next];
            // Covers the cropped bitmap without its gutter, while the sprite's "size" stays that
            // of the uncropped picture.
            const Rect rect = Rect::FromSize({place.x, place.y}, {bitmaps[next].width, bitmaps[next].height});
            sprites.push_back(SpriteJson(picture, *pages.insert(pagePath(place.page)).first, rect));
            ++next;
        }
        const bool isSheet = !piece.clips.empty();
        // Without clips only the first picture counts, so a piece has to bring at least one.
        const Json json = isSheet ? SheetJson(piece, sprites) : sprites.front();
        import.Emit(piece.path, isSheet ? "FrameSheet" : "Sprite", json.Dump(), {pages.begin(), pages.end()});
    }
}

// Judged by the size before trimming. Exactly 1200 still shares, and so do sheets of any size.
bool IsTooLargeToShare(const RenderedArt& art) {
    const Vec2 size = art.pictures.front().size;
    return art.clips.empty() && std::max(size.x, size.y) > kLargestSharedSide;
}

void ImportAtlas(Import& import) {
    std::vector<RenderedArt> art;
    for (const std::string& file : import.List(RenderedFolder(ReadAtlas(import, import.File())))) {
        std::ranges::move(BinaryReader(import.Read(file)).Read<std::vector<RenderedArt>>(), std::back_inserter(art));
    }
    PackAndEmit(import, art);
}

}  // namespace

Atlas AtlasOf(Import& import) {
    std::optional<Atlas> best;
    size_t bestLength = 0;
    for (const std::string& file : import.List(kAtlasFolder)) {
        const Atlas atlas = ReadAtlas(import, file);
        for (const std::string& folder : atlas.folders) {
            // Folders match as plain prefixes and the longest wins; on a tie the one met first
            // stays. Testing `best` lets an empty folder, of length 0, match as a fallback for all
            // of art/.
            if (!import.File().starts_with(kArtFolder + folder) || (best && folder.size() <= bestLength)) continue;
            best = atlas;
            bestLength = folder.size();
        }
    }
    if (!best) throw DataError("no file of " + kAtlasFolder + " lists this folder");
    return *best;
}

void AddToAtlas(Import& import, const Atlas& atlas, const std::vector<RenderedArt>& art) {
    // One oversized sprite takes its whole source out of the shared atlas, not just itself.
    if (atlas.separate || std::ranges::any_of(art, IsTooLargeToShare)) return PackAndEmit(import, art);
    BinaryWriter writer;
    writer.Write(art);
    import.Leave(RenderedFolder(atlas) + import.File(), writer.Bytes());
}

RR_REGISTER_IMPORTER({.name = "atlas",
                      .folder = "art/Atlases/",
                      .suffix = ".atlas.json",
                      .run = ImportAtlas,
                      .version = kArtVersion,
                      .gathers = true});

}  // namespace rr
