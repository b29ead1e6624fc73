// The bitmap font of the floating numbers.
#pragma once

#include <string_view>

#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace rr {

class Json;
class JsonReader;

struct FloatingUpWordFontCharacter {
    uint32_t unicode = 0;
    Vec2 uvTopLeft, uvTopRight, uvBottomLeft, uvBottomRight;
    Vec2 posTopLeft, posTopRight, posBottomLeft, posBottomRight;  // from the pen, y up
    float advance = 0;
};

// It is authored as a strip of square cells with one glyph at the left of each, and lengths in the strip's own pixels:
//     {"fontTexture": "…/digits.png", "bleed": 6, "cells": [{"text": "0123456789", "advance": 42}, …]}
// `bleed` is how far a glyph's outline reaches beyond its advance on either side.
struct FloatingUpWordFont : Asset {
    AssetRef<Sprite> fontTexture;
    std::vector<FloatingUpWordFontCharacter> characters;

    void ReadJson(const Json& json, JsonReader& reader);

    // In the x-y plane, centred on x = 0; characters that the font lacks are skipped. `scale` does not reach the left
    // and the bottom of a glyph, so those are best left at 0.
    std::shared_ptr<Mesh> CreateMesh(std::string_view text, float scale, float xPading) const;
};

}  // namespace rr
