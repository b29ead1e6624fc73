#include "assets/builtin_resources.h"

#include "assets/bundles/asset_bundle.h"
#include "engine/core/log.h"
#include "engine/io/directories.h"

namespace rr {

std::shared_ptr<Asset> LoadBuiltinAsset(std::string_view name) {
    const auto bundle = AssetBundle::OpenFile((Directories::Current().streaming / kBuiltinBundleFile).string());
    if (!bundle) return nullptr;

    // The builder copies whatever a built-in resource refers to into the same bundle.
    const AssetResolver load = [&](const std::string& path) {
        auto asset = bundle->LoadAsset(path, load);
        if (!asset) LogError("Cannot load the built-in resource {}", path);
        return asset;
    };
    return load(fmt::format("{}{}", kBuiltinPathPrefix, name));
}

}  // namespace rr
