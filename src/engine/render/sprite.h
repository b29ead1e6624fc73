#pragma once

#include <memory>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace rr {

// The margins of a nine-slice picture that keep their size when it is stretched, in its pixels.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    RR_FIELDS(left, top, right, bottom)

    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
};

// A picture inside an atlas. The atlas holds only the part that is not transparent; the sprite remembers the rest,
// so trimming never moves anything.
struct Sprite : Asset {
    AssetRef<Texture> texture;
    Rect rect;                  // the kept pixels in the atlas, measured from its top left
    Vec2 size{0};               // of the whole picture before trimming, in pixels
    Vec2 trim{0};               // pixels cut from the picture's left and top
    Vec2 pivot{0.5f};           // fraction of the whole picture, from its bottom left
    float pixelsPerUnit = 100;  // per world unit, or for a widget per canvas unit
    SpriteBorder border;
    RR_FIELDS(texture, rect, size, trim, pivot, pixelsPerUnit, border)

    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);

    // Texture coordinates of the kept pixels: `min` at their bottom left, `max` at their top right.
    Rect Uv() const;
    // Where the kept pixels lie when the whole picture is stretched over `whole` (y up).
    Rect KeptPart(const Rect& whole) const;
    // Where the kept pixels lie round the pivot, in units (y up).
    Rect Bounds() const;
};

// The numbered frames of every clip of a frame-animated picture.
struct Flipbook : Asset {
    std::vector<Sprite> frames;
    RR_FIELDS(frames)
};

// The frame that an animation clock (time, signed length, start frame, end frame) shows.
int FrameAt(Vec4 timeAndLen);

}  // namespace rr
