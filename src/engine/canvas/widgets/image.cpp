/*
 * Turns pictures into textured quads for the draw list. An Image is fitted to its rectangle, cut
 * into patches, cropped to the filled part and, for a round fill, clipped to wedges and drawn as
 * triangles. Patch carries this work: each crop trims the rectangle and its texture coordinates
 * together, so the picture is cut and not squeezed. A RawImage is one quad, whose texture
 * coordinates are narrowed to a frame and then to the sprite.
 */
#include "engine/canvas/widgets/image.h"

#include <array>

#include "engine/math/scalar.h"

namespace rr {
namespace {

// A sprite of this density has one pixel to a canvas unit.
constexpr float kReferencePixelsPerUnit = 100;

// A rectangle of the widget and the texture coordinates of its corners.
struct Patch {
    Rect area;
    Rect uv;

    // The area must have width and height, since both are divided by.
    Vec2 UvAt(Vec2 point) const { return uv.PointAt((point - area.min) / area.Size()); }
    Patch Cropped(const Rect& to) const {
        const Rect kept = area.Intersection(to);
        return {kept, {UvAt(kept.min), UvAt(kept.max)}};
    }
};

// The smaller ratio wins, so the shape fits both ways: a 50 by 50 shape in a 200 by 100 room has
// ratios 4 and 2, and becomes 100 by 100.
Rect FitAspect(const Rect& room, Vec2 shape) {
    const Vec2 ratio = room.Size() / shape;
    return Rect::FromCenter(room.Center(), shape * std::min(ratio.x, ratio.y));
}

// Moves the edge that the fill grows towards. The round directions match no case and keep the
// whole rectangle.
Rect FilledPart(Rect rect, FillDirection direction, float amount) {
    const Vec2 missing = rect.Size() * (1 - amount);
    if (direction == FillDirection::Right) rect.max.x -= missing.x;
    if (direction == FillDirection::Left) rect.min.x += missing.x;
    if (direction == FillDirection::Up) rect.max.y -= missing.y;
    if (direction == FillDirection::Down) rect.min.y += missing.y;
    return rect;
}

// One patch for a plain sprite and up to nine for one with a border. Borders shrink together where they do not fit.
std::vector<Patch> SlicePatches(const Sprite& sprite, const Rect& rect, float borderScale) {
    const Vec2 low(sprite.border.left, sprite.border.bottom);
    const Vec2 high(sprite.border.right, sprite.border.top);
    // How many times over the borders would fit, on each axis; the epsilon avoids dividing by zero
    // without a border. Borders of 20 and 20 pixels in 20 units give 0.5, so each shrinks to 10
    // units.
    const Vec2 room = rect.Size() / glm::max(low + high, Vec2(kEpsilon));
    const Vec2 scale = glm::min(room, Vec2(borderScale * kReferencePixelsPerUnit / sprite.pixelsPerUnit));
    const std::array<Vec2, 4> cuts{Vec2(0), low, sprite.size - high, sprite.size};
    const std::array<Vec2, 4> edges{rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
    const Patch kept{sprite.KeptPart({Vec2(0), sprite.size}), sprite.Uv()};

    std::vector<Patch> patches;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cellOf = [&](const std::array<Vec2, 4>& lines) {
                return Rect{{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
            };
            // Here the area is in sprite pixels and the "uv" is in canvas units, so cropping to
            // the kept pixels yields the place to draw them.
            const Patch stretch{cellOf(cuts), cellOf(edges)};
            if (!stretch.area.Overlaps(kept.area)) continue;
            patches.push_back({stretch.Cropped(kept.area).uv, kept.Cropped(stretch.area).uv});
        }
    }
    return patches;
}

// What is left of a convex polygon on the side of a line through `center` that `inward` points to.
std::vector<Vec2> KeepSide(const std::vector<Vec2>& polygon, Vec2 center, Vec2 inward) {
    std::vector<Vec2> kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        // Depth is positive on the kept side. An edge from depth 3 to -1 is cut at 3 / 4 of its
        // length; a corner right on the line has depth 0 and is added just once.
        const float fromDepth = glm::dot(from - center, inward);
        const float toDepth = glm::dot(to - center, inward);
        if (fromDepth >= 0) kept.push_back(from);
        if (fromDepth * toDepth < 0) kept.push_back(Lerp(from, to, fromDepth / (fromDepth - toDepth)));
    }
    return kept;
}

// The part of `area` that a clock hand sweeps between two fractions of a turn, at most half a turn apart.
std::vector<Vec2> Wedge(const Rect& area, Vec2 center, float from, float to) {
    // Points to the clockwise side of the hand: right at 0, down at a quarter turn. Two such
    // half-planes can't enclose more than half a turn, hence the limit.
    const auto sweep = [](float turn) { return Vec2(std::cos(turn * kTwoPi), -std::sin(turn * kTwoPi)); };
    const std::vector<Vec2> corners{area.min, {area.min.x, area.max.y}, area.max, {area.max.x, area.min.y}};
    return KeepSide(KeepSide(corners, center, sweep(from)), center, -sweep(to));
}

void AddFan(DrawQuad quad, const std::vector<Vec2>& polygon, const Patch& patch, const Placement& placement,
            DrawList& list) {
    // Each triangle is a quad with its last corner doubled. Fewer than three points add nothing.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        const Vec2 points[] = {polygon[0], polygon[i], polygon[i + 1], polygon[i + 1]};
        for (size_t corner = 0; corner < std::size(points); ++corner) {
            quad.corners[corner] = placement.ToWindow(points[corner]);
            quad.uvs[corner] = patch.UvAt(points[corner]);
        }
        list.Add(quad);
    }
}

}  // namespace

RR_REGISTER_PART(Image);
RR_REGISTER_PART(RawImage);

void Image::Paint(const Placement& placement, DrawList& list) {
    const float amount = Clamp01(fillAmount);
    if ((!sprite && !solid) || !(amount > 0) || color.w <= 0 || placement.rect.IsEmpty()) return;

    const Rect whole = sprite && preserveAspect ? FitAspect(placement.rect, sprite->size) : placement.rect;
    const Rect filled = FilledPart(whole, fill, amount);
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    // A bordered sprite is sliced to the filled size, so both ends survive; a plain one is laid
    // over the whole and cropped below.
    const std::vector<Patch> patches = sprite
                                           ? SlicePatches(*sprite, sprite->border.Any() ? filled : whole, borderScale)
                                           : std::vector<Patch>{{whole, kWholeTexture}};
    const bool swept = amount < 1 && (fill == FillDirection::Clockwise || fill == FillDirection::Anticlockwise);
    // An anticlockwise fill must end at twelve o'clock: a quarter runs from 0.75 to 1.
    const float start = fill == FillDirection::Clockwise ? 0 : 1 - amount;
    for (const Patch& uncropped : patches) {
        if (!uncropped.area.Overlaps(filled)) continue;
        const Patch patch = uncropped.Cropped(filled);
        const DrawQuad quad = MakeQuad(placement, texture, patch.area, patch.uv);
        if (!swept) {
            list.Add(quad);
            continue;
        }
        // Two halves keep each wedge within half a turn, so 0.75 is drawn as two of 0.375. They
        // turn about the whole image's centre, so that all patches share one hand.
        for (const float from : {start, start + amount / 2}) {
            AddFan(quad, Wedge(patch.area, whole.Center(), from, from + amount / 2), patch, placement, list);
        }
    }
}

Rect RawImage::ShownPart() const {
    const std::optional<Vec4> sheet = material ? material->properties.Get(kAnimSizeProperty) : std::nullopt;
    if (!sheet || !(sheet->x >= 1 && sheet->y >= 1)) return uvRect;

    const int columns = static_cast<int>(sheet->x);
    const int rows = static_cast<int>(sheet->y);
    const Vec4 clock = material->properties.Get(kAnimTimeAndLenProperty).value_or(Vec4(0));
    // Clamping keeps the cell on the sheet whatever the clock gives.
    const int frame = Clamp(FrameAt(clock), 0, columns * rows - 1);
    // Frames count from the top but coordinates from the bottom: with 4 columns and 2 rows, frame
    // 5 is cell (1, 0).
    const Vec2 cell(frame % columns, rows - 1 - frame / columns);
    const Vec2 cells(columns, rows);
    return {uvRect.PointAt(cell / cells), uvRect.PointAt((cell + 1.0f) / cells)};
}

void RawImage::Paint(const Placement& placement, DrawList& list) {
    if ((!texture && !sprite) || placement.rect.IsEmpty()) return;
    // The texture wins if both are set. The shown part is a fraction of this picture, so it is
    // mapped through it once more.
    const Rect picture = texture ? kWholeTexture : sprite->Uv();
    const Rect part = ShownPart();
    const Rect uv{picture.PointAt(part.min), picture.PointAt(part.max)};
    list.Add(MakeQuad(placement, texture ? texture.get() : sprite->texture.get(), placement.rect, uv));
}

}  // namespace rr
