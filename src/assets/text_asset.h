#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.h"

namespace rr {

// A file as it is, text or not: a table, a serialised world.
struct TextAsset : Asset {
    std::string bytes;

    static std::shared_ptr<TextAsset> Decode(std::string_view bytes, const AssetResolver& assets);
};

}  // namespace rr
