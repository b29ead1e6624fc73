/*
 * Keeps its own copy of a file's bytes, undecoded, so the asset outlives the buffer passed in.
 */
#include "assets/text_asset.h"

#include "engine/io/asset_types.h"

namespace rr {

RR_REGISTER_ASSET(TextAsset);

std::shared_ptr<TextAsset> TextAsset::Decode(std::string_view bytes, const AssetResolver&) {
    auto asset = std::make_shared<TextAsset>();
    asset->bytes = bytes;
    return asset;
}

}  // namespace rr
