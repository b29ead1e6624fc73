/*
 * Loads the two assets of each request and holds the request until both are answered. Start shares
 * one record between the queue and its callbacks, which fill it in and raise its flags; TakeLoaded
 * hands over the records with both flags up. A failed load raises its flag too, so a missing bytes
 * asset surfaces only when Bytes throws.
 */
#include "assets/entities/world_load_queue.h"

#include <algorithm>

#include "assets/asset_adapter.h"
#include "assets/bundles/asset_bundle_manager.h"
#include "engine/core/log.h"
#include "engine/io/data_error.h"

namespace rr {

std::string_view ResData::Bytes() const {
    if (!bytesAsset) throw DataError("its bytes did not load");
    return bytesAsset->bytes;
}

void WorldLoadQueue::Start(Entity requester, std::string path) {
    const auto record = std::make_shared<ResData>(ResData{requester, std::move(path)});
    loadingResData_.push_back(record);

    AssetAdapter::LoadAsync<TextAsset>(record->path + std::string(kWorldExtension), [record](auto bytes) {
        record->bytesAsset = bytes;
        record->loadedEntity = true;
        if (!bytes) LogError("Fail to load bytes asset: {}", record->path);
    });

    const std::string refsPath = record->path + std::string(kReferencesExtension);
    AssetBundleManager* manager = AssetBundleManager::Instance();
    // With no manager, or none of this asset in it, the references count as answered at once and
    // refs stays null.
    record->loadedRefs = !manager || !manager->GetAssetObject(refsPath, false);
    if (record->loadedRefs) return;
    AssetAdapter::LoadAsync<ReferencedObjects>(refsPath, [record](auto refs) {
        record->refs = refs;
        record->loadedRefs = true;
    });
}

std::vector<ResData> WorldLoadQueue::TakeLoaded() {
    std::vector<ResData> loaded;
    std::erase_if(loadingResData_, [&](const std::shared_ptr<ResData>& record) {
        if (!record->loadedEntity || !record->loadedRefs) return false;
        // Its callbacks have answered by now, so nothing writes to the emptied record later.
        loaded.push_back(std::move(*record));
        return true;
    });
    return loaded;
}

bool WorldLoadQueue::IsLoadingFor(Entity requester) const {
    return std::ranges::any_of(loadingResData_, [&](const auto& record) { return record->entity == requester; });
}

}  // namespace rr
