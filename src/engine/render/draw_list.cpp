/*
 * Records quads in call order, each with the intersection of the clips open at that moment, so a
 * later PopClip leaves it unchanged. Quads added under an empty clip are dropped.
 */
#include "engine/render/draw_list.h"

namespace rr {

DrawQuad DrawQuad::Of(const Texture* texture, const Rect& area, const Rect& uv, Color color) {
    return {texture, CornersOf(area), CornersOf(uv), color};
}

void DrawList::Add(const DrawQuad& quad) {
    if (clips_.empty()) {
        entries_.push_back({quad, std::nullopt});
    } else if (!clips_.back().IsEmpty()) {
        entries_.push_back({quad, clips_.back()});
    }
}

void DrawList::PushClip(const Rect& area) {
    clips_.push_back(clips_.empty() ? area : area.Intersection(clips_.back()));
}

void DrawList::PopClip() { clips_.pop_back(); }

void DrawList::Clear() {
    entries_.clear();
    clips_.clear();
}

}  // namespace rr
