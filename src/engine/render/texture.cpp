#include "engine/render/texture.h"

#include <algorithm>
#include <cassert>

#include "engine/io/asset_types.h"

namespace rr {

RR_REGISTER_ASSET(Texture);

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes, const AssetResolver&) {
    auto bitmap = DecodePng(bytes);
    if (!bitmap) throw DataError("not a readable PNG picture");
    return std::make_shared<Texture>(std::move(*bitmap));
}

void Texture::Write(int x, int y, const Bitmap& patch) {
    assert(x >= 0 && y >= 0 && x + patch.width <= Width() && y + patch.height <= Height());
    if (patch.pixels.empty()) return;
    for (int row = 0; row < patch.height; ++row) std::copy_n(&patch.At(0, row), patch.width, &bitmap_.At(x, y + row));
    staleTop_ = staleTop_ == staleBottom_ ? y : std::min(staleTop_, y);
    staleBottom_ = std::max(staleBottom_, y + patch.height);
}

}  // namespace rr
