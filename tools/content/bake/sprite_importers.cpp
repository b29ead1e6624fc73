// Still pictures: every drawing is a sprite, and a ".variants.json" file makes more sprites out of drawings.
#include "content/bake/atlas.h"
#include "content/bake/drawings.h"
#include "engine/io/json_fields.h"

namespace rr {
namespace {

struct SpriteVariant {
    std::string svg;  // in place of the file's
    Pose groups;
    std::map<std::string, std::string> colors;  // each colour of the drawing that is replaced, and by what
    float zoom = 1;                             // times the atlas's density, for a picture shown larger than drawn
    RR_FIELDS(svg, groups, colors, zoom)
};

struct SpriteVariants {
    std::string svg;                               // named from art/
    std::map<std::string, SpriteVariant> sprites;  // by name; they appear beside this file
    RR_FIELDS(svg, sprites)
};

RenderedArt RenderSprite(std::string path, const SvgDocument& drawing, const Pose& pose, float density) {
    RenderedArt sprite;
    sprite.path = std::move(path);
    sprite.pictures = {RenderPicture(drawing, pose, density)};
    return sprite;
}

void ImportSprite(Import& import) {
    const Atlas atlas = AtlasOf(import);
    AddToAtlas(import, atlas,
               {RenderSprite(import.ProjectPath(".png"), SvgDocument(import.Text()), {}, atlas.density)});
}

void ImportVariants(Import& import) {
    const auto file = JsonReader{}.Read<SpriteVariants>(Json::Parse(import.Text()));
    const Atlas atlas = AtlasOf(import);
    const std::string folder = import.File().substr(0, import.File().rfind('/') + 1);

    std::vector<RenderedArt> sprites;
    for (const auto& entry : file.sprites) {
        const SpriteVariant& variant = entry.second;
        JsonReader::Within("sprites." + entry.first, [&] {
            const SvgDocument drawing =
                ReadDrawing(import, variant.svg.empty() ? file.svg : variant.svg, variant.colors);
            for (const auto& group : variant.groups) RequireGroup(drawing, group.first);
            const size_t dot = entry.first.find('.');
            const std::string extension = dot == std::string::npos ? ".png" : entry.first.substr(dot);
            const std::string path = ProjectPathOf(folder + entry.first + ".svg", extension);
            sprites.push_back(RenderSprite(path, drawing, variant.groups, atlas.density * variant.zoom));
        });
    }
    AddToAtlas(import, atlas, sprites);
}

}  // namespace

RR_REGISTER_IMPORTER(
    {.name = "sprite", .folder = "art/", .suffix = ".svg", .run = ImportSprite, .version = kArtVersion});
RR_REGISTER_IMPORTER(
    {.name = "variants", .folder = "art/", .suffix = ".variants.json", .run = ImportVariants, .version = kArtVersion});

}  // namespace rr
