// The few assets that the game needs before it has a catalog. They come from content/builtin/ and are loaded by name,
// at once, from a bundle of their own beside the others.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/asset.h"

namespace rr {

inline constexpr std::string_view kBuiltinBundleFile = "builtin.bundle";  // in the streaming directory
inline constexpr std::string_view kBuiltinPathPrefix = "Builtin/";

// `name` is the file's name below content/builtin/ without its extensions: "Settings/AssetBundle/AssetBundleSettings".
// Each call decodes a fresh asset. Null, with an error logged, when it is missing or damaged.
std::shared_ptr<Asset> LoadBuiltinAsset(std::string_view name);

// Null also when the asset is not a T.
template <class T>
std::shared_ptr<T> LoadBuiltin(std::string_view name) {
    return std::dynamic_pointer_cast<T>(LoadBuiltinAsset(name));
}

}  // namespace rr
