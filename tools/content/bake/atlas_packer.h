// Finds room for pictures on as few pages as it can.
#pragma once

#include <span>
#include <vector>

#include "engine/render/texture.h"

namespace rr {

constexpr int kAtlasPageSize = 4096;  // the most that a page measures either way
// Kept free on every side of a picture, so that its neighbours stay out of its smaller mip levels.
constexpr int kAtlasGutter = 4;

struct AtlasPlace {
    int page = 0;
    int x = 0;  // of the picture's top left
    int y = 0;
};

struct PackedAtlas {
    std::vector<Bitmap> pages;
    std::vector<AtlasPlace> places;  // one for each picture, in their order
};

// Every picture must fit on a page with its gutter. A picture's edge is repeated into the gutter, so that one that is
// opaque to its edge stretches and tiles without a seam.
PackedAtlas PackAtlas(std::span<const Bitmap> pictures);

}  // namespace rr
