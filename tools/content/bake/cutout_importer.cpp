// A ".pieces.json" file cuts a drawing into a sprite for each listed group, for a rig to put together again.
#include "content/bake/atlas.h"
#include "content/bake/drawings.h"
#include "engine/io/json_fields.h"

namespace rr {
namespace {

// Room for the clear rim of a piece at the drawing's edge, as a fraction of the drawing's size.
constexpr float kRim = 0.05f;

struct PiecesFile {
    std::vector<std::string> groups;
    float zoom = 1;  // times the atlas's density
    RR_FIELDS(groups, zoom)
};

void ImportPieces(Import& import) {
    const auto file = JsonReader{}.Read<PiecesFile>(Json::Parse(import.Text()));
    const SvgDocument drawing = ReadDrawing(import, NamesakeDrawing(import.File()), {});
    Atlas atlas = AtlasOf(import);
    atlas.separate = true;  // a rig is drawn from one texture

    std::vector<RenderedArt> pieces;
    for (const std::string& group : file.groups) {
        RequireGroup(drawing, group);
        RenderedArt& piece = pieces.emplace_back();
        piece.path = import.ProjectPath("/" + group + ".png");
        piece.pictures = {RenderPicture(drawing.Piece(group, file.groups), {}, atlas.density * file.zoom, kRim)};
    }
    AddToAtlas(import, atlas, pieces);
}

}  // namespace

RR_REGISTER_IMPORTER(
    {.name = "pieces", .folder = "art/", .suffix = ".pieces.json", .run = ImportPieces, .version = kArtVersion});

}  // namespace rr
