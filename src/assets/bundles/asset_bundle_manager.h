// Turns project paths into loaded assets. It reads the catalog, keeps one AssetObject for each path that was asked
// for, downloads bundles when they are needed and loads each asset after those it depends on. Main thread only.
//
// Local bundles take the same number of ticks on every machine: one, and one more for each level of dependencies.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "assets/bundles/asset_bundle.h"
#include "assets/bundles/asset_bundle_settings.h"
#include "assets/bundles/asset_object.h"
#include "assets/bundles/catalog.h"
#include "engine/core/routine.h"
#include "engine/io/web_request.h"

namespace rr {

class AssetBundleManager {
public:
    using Bundles = std::map<std::string, std::shared_ptr<AssetBundle>>;

    // The newest manager, or null.
    static AssetBundleManager* Instance() { return instance_; }

    AssetBundleManager();
    AssetBundleManager(const AssetBundleManager&) = delete;
    AssetBundleManager& operator=(const AssetBundleManager&) = delete;
    ~AssetBundleManager();

    // Fetches the catalog and calls back in a later frame. When it cannot be read, or a local bundle that it lists
    // differs from what the content build recorded, the errors are logged, InitFailed becomes true and nobody is
    // called.
    void Init(std::function<void()> callback);
    // Takes a catalog that is at hand; four bytes or fewer leave the manager without one. Throws DataError.
    void Init(std::string_view catalog, const std::function<void()>& callback);
    bool InitFailed() const { return initFailed_; }
    // The first file that made it fail, to name to the player.
    const std::string& FailedFile() const { return failedFile_; }

    // Null until the catalog is read.
    const AssetBundleDataReader* Config() const { return catalogReader_.get(); }
    const Bundles& LoadedAssetBundles() const { return loadedAssetBundles_; }

    // Null when the catalog cannot answer the path. The pointer is good until the asset object is removed.
    AssetObject* GetAssetObject(const std::string& path, bool withErrorMsg);
    // The bundle, opened from its file unless it is open already. Null when that fails.
    AssetBundle* LoadAssetBundle(const std::string& bundleName);

    void Tick();

    // Removes up to twenty unused asset objects.
    void CheckUnuseAssetObjects();
    // Whoever still waits for a removed asset object is never called.
    void RemoveAssetObject(const std::string& path);
    // Removes every asset object. The bundles stay open.
    void OnChangeScene();
    void RemoveAll();
    void Shutdown() { RemoveAll(); }

private:
    friend class AssetObject;
    using AssetObjects = std::vector<std::shared_ptr<AssetObject>>;

    // One download serves every asset that waits for its bundle; the first of them to hear it opens the bundle.
    struct BundleDownload {
        WebRequest request;
        bool settled = false;
        uint64_t walk = 0;  // the last walk of the downloads that polled it
    };

    // One entry for each asset that waits, in the order they asked.
    struct AssetBundleLoadRequest {
        std::string assetBundleName;
        std::shared_ptr<BundleDownload> download;
        std::shared_ptr<AssetObject> assetObj;
    };

    Routine FetchCatalog(std::function<void()> initCallback);
    bool ReadCatalogResponse(const WebRequest& response);
    bool CheckLocalBundles(const std::string& catalogAddress);
    const AssetBundleShortData* FindShortData(const std::string& path, bool withErrorMsg) const;
    // False when the dependencies run in a circle.
    bool AddDepends(AssetObject& parent, bool withErrorMsg);
    std::string BundleAddress(const std::string& bundleName);

    // A load goes through three queues: for its bundle, for its dependencies, and to be decoded.
    void StartLoad(std::shared_ptr<AssetObject> object);
    void LoadDependencies(std::shared_ptr<AssetObject> object);
    void CancelLoad(AssetObject& object);
    // Whether its load has all it depends on, and waits only to be decoded.
    bool IsDecoding(const AssetObject& object) const;
    void FinishDownloads();
    void OpenDownloadedBundle(const std::string& name, WebRequest& request);
    void FinishDependencyWaits();
    void FinishLoads();
    void IndexAsset(AssetObject& object);

    static inline AssetBundleManager* instance_ = nullptr;

    std::shared_ptr<AssetBundleSettings> assetBundleSettings_;
    std::unique_ptr<AssetBundleDataReader> catalogReader_;
    bool initFailed_ = false;
    std::string failedFile_;

    std::map<std::string, std::shared_ptr<AssetObject>> loadedAssetObjects_;
    Bundles loadedAssetBundles_;
    std::map<std::weak_ptr<Asset>, AssetObject*, std::owner_less<>> obj2AseetObj_;
    std::set<std::string> currentScenes_;
    std::set<std::string> registering_;  // the paths whose dependencies are being registered
    bool foundCycle_ = false;

    std::vector<AssetBundleLoadRequest> assetBundleLoadRequests_;
    AssetObjects loadDependenciesRequests_;
    AssetObjects loadRequests_;
    AssetObjects finishing_;  // the part of loadRequests_ that this tick answers
    uint64_t walk_ = 0;       // of the downloads, one a tick

    RoutineHost routines_;
};

}  // namespace rr
