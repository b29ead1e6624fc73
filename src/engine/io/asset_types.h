#pragma once

#include "engine/core/asset.h"
#include "engine/core/type_name.h"
#include "engine/core/type_registry.h"
#include "engine/io/json_fields.h"

// Makes a type loadable by its name. In a .cpp: RR_REGISTER_ASSET(LevelConfig);
// Its bytes are JSON, read by its field list, unless it defines
//     static std::shared_ptr<T> Decode(std::string_view bytes, const AssetResolver& assets);
#define RR_REGISTER_ASSET(Type) RR_AT_STARTUP(::rr::AssetTypes::Add(::rr::TypeName<Type>(), {&::rr::DecodeAsset<Type>}))

namespace rr {

struct AssetType {
    // Throws DataError. It asks `assets` for every asset it depends on, which is how the content builder finds them,
    // and accepts null for an answer.
    std::shared_ptr<Asset> (*decode)(std::string_view bytes, const AssetResolver& assets);
};

using AssetTypes = TypeRegistry<AssetType>;

template <std::derived_from<Asset> T>
std::shared_ptr<Asset> DecodeAsset(std::string_view bytes, const AssetResolver& assets) {
    if constexpr (requires { T::Decode(bytes, assets); }) {
        return T::Decode(bytes, assets);
    } else {
        auto asset = std::make_shared<T>();
        JsonReader{.assets = assets}.Read(Json::Parse(bytes), *asset);
        return asset;
    }
}

}  // namespace rr
