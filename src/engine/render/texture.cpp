/*
 * Holds a picture as its file's bytes until its pixels are needed, and tracks which rows have
 * changed. Decode reads only the size and the kind of colours, Pixels unpacks on demand, and both
 * forms of Write widen a single range of stale rows.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/io/asset_types.h"

namespace rr {

RR_REGISTER_ASSET(Texture);

Texture::Texture(Coverage coverage) : coverage_(std::move(coverage)), isCoverage_(true) {
    bitmap_.width = coverage_.width;
    bitmap_.height = coverage_.height;
    premultiplied_ = true;  // white at any opacity is its own premultiplied colour
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, const AssetResolver&) {
    const auto size = PictureFileSize(bytes);
    if (!size) throw DataError("not a readable picture");
    auto texture = std::make_shared<Texture>(Bitmap());
    texture->bitmap_.width = size->x;
    texture->bitmap_.height = size->y;
    texture->file_ = bytes;
    texture->premultiplied_ = IsPremultipliedFile(bytes);
    return texture;
}

const Bitmap& Texture::Pixels() const {
    if (file_.empty() || !bitmap_.pixels.empty()) return bitmap_;
    std::optional<Bitmap> decoded = DecodePictureFile(file_);
    if (!decoded) LogError("A picture of {} x {} is damaged", Width(), Height());
    // A damaged file yields blank pixels of the full size, so callers can still index every
    // position.
    bitmap_.pixels = decoded ? std::move(decoded->pixels) : std::vector<Pixel>(Width() * Height());
    return bitmap_;
}

void Texture::Write(int x, int y, const Bitmap& patch) {
    assert(!IsCoverage() && x >= 0 && y >= 0 && x + patch.width <= Width() && y + patch.height <= Height());
    if (patch.pixels.empty()) return;
    // The patch may cover only a part, so the rest must be unpacked first. The file must then go,
    // because unpacking it again would lose the patch.
    Pixels();
    file_.clear();
    for (int row = 0; row < patch.height; ++row) {
        Pixel* const to = std::copy_n(&patch.At(0, row), patch.width, &bitmap_.At(x, y + row));
        if (premultiplied_) std::for_each(to - patch.width, to, Premultiply);
    }
    MarkStale(y, y + patch.height);
}

void Texture::Write(int x, int y, const Coverage& patch) {
    assert(IsCoverage() && x >= 0 && y >= 0 && x + patch.width <= Width() && y + patch.height <= Height());
    if (patch.opacity.empty()) return;
    for (int row = 0; row < patch.height; ++row) std::copy_n(&patch.At(0, row), patch.width, &coverage_.At(x, y + row));
    MarkStale(y, y + patch.height);
}

void Texture::MarkStale(int top, int bottom) {
    // Equal ends mean that nothing is stale, so the old top must not count. From 0 and 0, writing
    // rows 10 to 20 gives [10, 20), and then rows 40 to 50 give [10, 50).
    staleTop_ = staleTop_ == staleBottom_ ? top : std::min(staleTop_, top);
    staleBottom_ = std::max(staleBottom_, bottom);
}

}  // namespace rr
