#pragma once

#include <map>
#include <span>
#include <string>

#include "content/built_asset.h"

namespace rr {

// The game reads catalog.txt, which has the binary form. This one is for people, and works in its place.
inline constexpr std::string_view kTextCatalogFile = "catalog_json.txt";

// The files that the game loads, by their names in the output folder: a bundle for each folder two levels below
// "Assets/Bundles/", the catalog in both forms, the sizes and checksums of the bundles, and the built-in bundle. The
// assets must be sorted by path, and all their dependencies among them.
std::map<std::string, std::string> PackBundles(std::span<const BuiltAsset> assets);

}  // namespace rr
