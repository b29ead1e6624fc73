// Art is baked in two steps. Each source is rendered on its own, and only again when it changes; then each atlas packs
// what its sources rendered, and emits the pages and the sprites and sheets that point into them.
#pragma once

#include <string>
#include <vector>

#include "content/bake/picture.h"
#include "content/importer.h"
#include "presentation/animation/frame_sheet.h"

namespace rr {

// Raise this when any of the art importers would give other bytes for the same source.
constexpr int kArtVersion = 3;

// A Sprite, or with clips a FrameSheet, that waits for its place in an atlas.
struct RenderedArt {
    std::string path;
    std::vector<Picture> pictures;
    std::vector<int> frames;  // positions in `pictures`
    float frameRate = 0;
    std::vector<FrameAnimationClip> clips;
    RR_FIELDS(path, pictures, frames, frameRate, clips)
};

// A file of art/Atlases/.
struct Atlas {
    std::string name;
    std::vector<std::string> folders;  // below art/; of several atlases, the one with the longest match takes a file
    float density = 1;                 // pixels for each unit of a drawing's width and height
    bool separate = false;             // every source gets pages of its own
    RR_FIELDS(folders, density, separate)
};

// The atlas that takes the file being imported. Throws DataError when there is none.
Atlas AtlasOf(Import& import);

void AddToAtlas(Import& import, const Atlas& atlas, const std::vector<RenderedArt>& art);

}  // namespace rr
