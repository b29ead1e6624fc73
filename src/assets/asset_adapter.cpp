#include "assets/asset_adapter.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "engine/core/log.h"

namespace rr {

void AssetAdapter::Unload(const Asset& asset) {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager) return;
    for (const auto& [name, bundle] : manager->LoadedAssetBundles()) bundle->Unload(asset);
}

AssetObject* AssetAdapter::Find(std::string_view path, std::string_view typeName) {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    AssetObject* object = manager ? manager->GetAssetObject(std::string(path), true) : nullptr;
    if (!object) LogError("[AssetAdapter.Load<{}>] Could not find AssetObject at {}", typeName, path);
    return object;
}

}  // namespace rr
