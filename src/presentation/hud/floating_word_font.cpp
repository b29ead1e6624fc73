/*
 * Cuts a strip into glyph quads when the font asset is read, and joins such quads into one mesh
 * for a text. ReadJson fills `characters` with sizes in units and texture coordinates within the
 * strip's kept pixels; CreateMesh only reads them. A character is one byte, in the authored text
 * as in the text to show.
 */
#include "presentation/hud/floating_word_font.h"

#include <algorithm>

#include "engine/io/asset_types.h"

namespace rr {
namespace {

constexpr float kAuthoredPixelsPerUnit = 100;

struct AuthoredCells {
    std::string text;  // one cell for each character
    float advance = 0;
    RR_FIELDS(text, advance)
};

struct AuthoredFont {
    AssetRef<Sprite> fontTexture;
    float bleed = 0;
    std::vector<AuthoredCells> cells;
    RR_FIELDS(fontTexture, bleed, cells)
};

// A quad that ends where the sprite's kept pixels do, because beyond them lie its neighbours in the atlas.
FloatingUpWordFontCharacter CutGlyph(const Sprite& strip, char character, size_t cell, float advance, float bleed) {
    const Vec2 kept = strip.rect.max - strip.rect.min;
    // Cells are as wide as the strip is high, and trim.x shifts them onto the kept pixels: with a
    // height of 64 and a trim of 5, cell 3 begins at 187 and cell 0 at -5, which `left` raises to
    // 0.
    const float cellLeft = static_cast<float>(cell) * strip.size.y - strip.trim.x;
    // At 100 pixels per unit, an advance of 42 with a bleed of 6 asks for 54 pixels.
    const float wanted = (advance + 2 * bleed) / kAuthoredPixelsPerUnit * strip.pixelsPerUnit;
    const float left = std::max(cellLeft, 0.0f);
    const float right = std::min(cellLeft + wanted, kept.x);
    const Vec2 size = Vec2(right - left, kept.y) / strip.pixelsPerUnit;
    return {.unicode = static_cast<uint8_t>(character),
            .uvTopLeft = {left / kept.x, 0},
            .uvTopRight = {right / kept.x, 0},
            .uvBottomLeft = {left / kept.x, 1},
            .uvBottomRight = {right / kept.x, 1},
            .posTopLeft = {0, size.y},
            .posTopRight = size,
            .posBottomLeft = {0, 0},
            .posBottomRight = {size.x, 0},
            .advance = advance / kAuthoredPixelsPerUnit};
}

void AddGlyph(Mesh& mesh, const FloatingUpWordFontCharacter& glyph, float x, float scale) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {{x + glyph.posBottomLeft.x, glyph.posBottomLeft.y, 0},
                                                 {x + glyph.posTopLeft.x, glyph.posTopLeft.y * scale, 0},
                                                 {x + glyph.posTopRight.x * scale, glyph.posTopRight.y * scale, 0},
                                                 {x + glyph.posBottomRight.x * scale, glyph.posBottomRight.y, 0}});
    mesh.uvs.insert(mesh.uvs.end(), {glyph.uvBottomLeft, glyph.uvTopLeft, glyph.uvTopRight, glyph.uvBottomRight});
    // Both triangles wind clockwise when y points up. The second glyph of a mesh has `first` at 4
    // and adds 4, 5, 7 and 6, 7, 5.
    for (const uint32_t corner : {0, 1, 3, 2, 3, 1}) mesh.submeshes[0].push_back(first + corner);
}

}  // namespace

RR_REGISTER_ASSET(FloatingUpWordFont);

void FloatingUpWordFont::ReadJson(const Json& json, JsonReader& reader) {
    const auto authored = reader.Read<AuthoredFont>(json);
    fontTexture = authored.fontTexture;
    if (!fontTexture) return;
    for (const AuthoredCells& run : authored.cells) {
        for (const char character : run.text) {
            // The count so far is the cell number, so cells run on from one entry to the next:
            // after ten digits the next entry starts at cell 10.
            characters.push_back(CutGlyph(*fontTexture, character, characters.size(), run.advance, authored.bleed));
        }
    }
}

std::shared_ptr<Mesh> FloatingUpWordFont::CreateMesh(std::string_view text, float scale, float xPading) const {
    std::vector<const FloatingUpWordFontCharacter*> glyphs;
    float advances = 0;
    for (const uint8_t character : text) {
        const auto glyph = std::ranges::find(characters, character, &FloatingUpWordFontCharacter::unicode);
        if (glyph == characters.end()) continue;
        glyphs.push_back(&*glyph);
        advances += glyph->advance;
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->submeshes.resize(1);
    // With xPading 0 and scale 0.5, two glyphs of advance 0.42 start at -0.21 and the pen ends at
    // 0.21.
    float pen = -((static_cast<float>(text.size()) - 1) * xPading + advances * 0.5f * scale);
    for (const FloatingUpWordFontCharacter* glyph : glyphs) {
        AddGlyph(*mesh, *glyph, pen, scale);
        pen += xPading + glyph->advance * scale;
    }
    return mesh;
}

}  // namespace rr
