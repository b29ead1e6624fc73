/*
 * Routes asset lookups and unloading to the bundle manager, and copes with its absence: Unload
 * then does nothing and Find returns null.
 */
#include "assets/asset_adapter.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "engine/core/log.h"
#include "engine/render/renderer_parts.h"

namespace rr {

void AssetAdapter::Unload(const Asset& asset) {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    if (!manager) return;
    // No owner is looked up: each loaded bundle is asked, and one that does not hold this very
    // asset changes nothing.
    for (const auto& [name, bundle] : manager->LoadedAssetBundles()) bundle->Unload(asset);
}

SceneObject& AssetAdapter::CreateSpriteObject(std::shared_ptr<Sprite> sprite, std::string name) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.Add<SpritePart>().sprite = std::move(sprite);
    return object;
}

AssetObject* AssetAdapter::Find(std::string_view path, std::string_view typeName) {
    AssetBundleManager* manager = AssetBundleManager::Instance();
    AssetObject* object = manager ? manager->GetAssetObject(std::string(path), true) : nullptr;
    // Logged for a missing manager as well as an unknown path; typeName serves only this message.
    if (!object) LogError("[AssetAdapter.Load<{}>] Could not find AssetObject at {}", typeName, path);
    return object;
}

}  // namespace rr
