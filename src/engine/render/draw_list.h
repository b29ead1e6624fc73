#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace rr {

// In the order of a DrawQuad's corners.
inline std::array<Vec2, 4> CornersOf(const Rect& rect) {
    return {rect.min, Vec2{rect.min.x, rect.max.y}, rect.max, Vec2{rect.max.x, rect.min.y}};
}

// A textured four-sided shape in window pixels, with the origin at the bottom left and y up. Corners go bottom left,
// top left, top right, bottom right; repeat the last one for a triangle.
struct DrawQuad {
    const Texture* texture = nullptr;  // none draws plain colour; must live until the list has been drawn
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uvs;
    Color color{1, 1, 1, 1};
    bool grey = false;
    bool additive = false;

    // `uv.min` goes to the bottom left corner and `uv.max` to the top right, as Sprite::Uv and Glyph::uv give them.
    static DrawQuad Of(const Texture* texture, const Rect& area, const Rect& uv, Color color = {1, 1, 1, 1});
};

// The texture coordinates that show a whole texture upright.
inline const Rect kWholeTexture{{0, 1}, {1, 0}};

// What is drawn over the world in one frame, back to front. Order the quads for the picture alone: the renderer
// regroups those that do not overlap, so alternating between an atlas and text costs no draw calls, nor does clipping.
class DrawList {
public:
    struct Entry {
        DrawQuad quad;
        std::optional<Rect> clip;
    };

    void Add(const DrawQuad& quad);

    // Until the matching PopClip, only what lies inside `area` and every enclosing clip is drawn.
    void PushClip(const Rect& area);
    void PopClip();

    void Clear();
    std::span<const Entry> Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::vector<Rect> clips_;
};

}  // namespace rr
