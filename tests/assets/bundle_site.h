/*
 * Gives a test its own streaming and persistent directories, with a built-in bundle that holds the
 * bundle settings.
 */
#pragma once

#include <fmt/core.h>

#include "assets/builtin_resources.h"
#include "assets/bundles/asset_bundle.h"
#include "assets/bundles/asset_bundle_settings.h"
#include "engine/io/directories.h"
#include "support/temp_dir.h"

namespace rr {

// A streaming folder of its own, whose settings say where the bundles are.
class BundleSite {
public:
    BundleSite() { PointAt("{StreamingPath}"); }

    // Rewrites the whole built-in bundle. The root becomes entry 1, the local load path.
    void PointAt(std::string_view root, std::string_view publicKey = "") const {
        const std::string path = fmt::format("{}{}", kBuiltinPathPrefix, AssetBundleSettings::kResourceName);
        const std::string json =
            fmt::format(R"({{"bundlePathList": ["", "{}"], "hotfixPublicKey": "{}"}})", root, publicKey);
        folder.Write(kBuiltinBundleFile, WriteAssetBundle({{{path, path, "AssetBundleSettings", json}}}));
    }

    TempDir folder;

private:
    // Built from the folder, so it must be declared after it.
    ScopedDirectories directories_{{.streaming = folder.Path(), .persistent = folder / "data"}};
};

}  // namespace rr
