/*
 * Renders a posed SVG drawing with librsvg and Cairo into a PNG, together with the measurements
 * that place the cropped pixels within the full picture. RenderPicture settles the pixel size,
 * Rasterize draws, and PaintedArea and Crop cut off the clear surroundings. Pivot and borders are
 * then worked out against the uncropped picture.
 */
#include "content/bake/picture.h"

#include <algorithm>
#include <memory>

#include <fmt/core.h>
#include <librsvg/rsvg.h>

#include "content/bake/atlas_packer.h"
#include "engine/io/data_error.h"

namespace rr {
namespace {

template <class T, auto Release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

// Takes over the error, which may be null, and frees it on the way out.
[[noreturn]] void Refuse(GError* error) {
    const Owned<GError, g_error_free> fault(error);
    throw DataError(fault ? fault->message : "the drawing cannot be rendered");
}

// Cairo's pixels are ARGB words whose colours are multiplied by alpha.
Pixel Straightened(uint32_t argb) {
    const uint32_t alpha = argb >> 24;
    if (alpha == 0) return {};
    const auto channel = [&](int shift) {
        // Adding half of alpha rounds to the nearest: alpha 128 and a stored 64 give (16320 + 64)
        // / 128 = 128.
        return static_cast<uint8_t>(((argb >> shift & 255) * 255 + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<uint8_t>(alpha)};
}

Bitmap Rasterize(const std::string& svg, int width, int height) {
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) Refuse(error);

    // Cairo draws straight into this buffer, so it is declared before the surface and outlives it.
    // Its zeros are transparent pixels.
    std::vector<uint32_t> argb(width * height);
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, width, height, width * sizeof(uint32_t)));
    const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) Refuse(error);
    // Cairo may hold back drawing until it is flushed, and the buffer is read directly below.
    cairo_surface_flush(surface.get());

    Bitmap bitmap(width, height);
    std::ranges::transform(argb, bitmap.pixels.begin(), Straightened);
    return bitmap;
}

struct Area {
    glm::ivec2 min;
    glm::ivec2 max;  // exclusive
};

// With one clear pixel round it, so that its edge stays smooth when it is turned. One pixel of a blank picture.
Area PaintedArea(const Bitmap& bitmap) {
    const glm::ivec2 size{bitmap.width, bitmap.height};
    // Starts inside out, so that the first painted pixel sets both corners. If max.x is still 0
    // after the loops, nothing was painted.
    Area area{size, {0, 0}};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (bitmap.At(x, y).a == 0) continue;
            area = {glm::min(area.min, {x, y}), glm::max(area.max, {x + 1, y + 1})};
        }
    }
    if (area.max.x == 0) return {{0, 0}, {1, 1}};
    return {glm::max(area.min - 1, 0), glm::min(area.max + 1, size)};
}

Bitmap Crop(const Bitmap& bitmap, const Area& area) {
    Bitmap part(area.max.x - area.min.x, area.max.y - area.min.y);
    for (int y = 0; y < part.height; ++y)
        std::copy_n(&bitmap.At(area.min.x, area.min.y + y), part.width, &part.At(0, y));
    return part;
}

}  // namespace

Picture RenderPicture(const SvgDocument& drawing, const Pose& pose, float density, float margin) {
    const SvgLayout& layout = drawing.Layout();
    const float widening = 1 + 2 * margin;

    Picture picture;
    picture.size = glm::max(glm::round(layout.size * widening * density), 1.0f);
    // Leaves room for the gutter, as PackAtlas requires: 4096 - 8 = 4088.
    constexpr int kLargest = kAtlasPageSize - 2 * kAtlasGutter;
    if (std::max(picture.size.x, picture.size.y) > kLargest) {
        throw DataError(
            fmt::format("it would be {} by {} pixels, and {} is the most", picture.size.x, picture.size.y, kLargest));
    }
    const Bitmap whole =
        Rasterize(drawing.Posed(pose, margin), static_cast<int>(picture.size.x), static_cast<int>(picture.size.y));
    // A nine-slice stays whole because its borders are measured from the picture's outer edges.
    const Area kept = layout.slice ? Area{{0, 0}, picture.size} : PaintedArea(whole);
    picture.png = EncodePng(Crop(whole, kept));
    picture.trim = kept.min;

    // A pivot at the bottom centre is (0.5, 1) of the drawing. With a margin of 0.5 that is (0.5,
    // 0.75) of the widened picture, and counted from the bottom (0.5, 0.25).
    const Vec2 fromTopLeft = ((layout.pivot - layout.origin) / layout.extent + margin) / widening;
    picture.pivot = {fromTopLeft.x, 1 - fromTopLeft.y};
    picture.pixelsPerUnit = kArtUnitsPerWorldUnit * density;
    if (layout.slice) {
        // Slices are in units of the extent: 200 pixels across an extent of 50 turn a slice of 5
        // into 20 pixels.
        const Vec2 pixels = picture.size / layout.extent;
        const Vec4 slice = *layout.slice;
        picture.border = {slice.x * pixels.x, slice.y * pixels.y, slice.z * pixels.x, slice.w * pixels.y};
    }
    return picture;
}

}  // namespace rr
