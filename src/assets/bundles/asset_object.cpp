/*
 * Loads one asset out of its bundle, blocking or through the manager's queues, and tracks who
 * still uses it. Both ways end in Decode, which keeps a weak pointer to the asset and enters it in
 * the manager's index. Use is measured twice: by weak owners, which drop out when they die, and by
 * a plain count that dependent objects hold. IsUnused combines the two with a minimum lifetime for
 * the manager's sweep.
 */
#include "assets/bundles/asset_object.h"

#include <algorithm>
#include <stdexcept>

#include "app/util/application_singleton.h"
#include "assets/bundles/asset_bundle_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace rr {

AssetObject::AssetObject(AssetBundleManager& manager, const AssetBundleShortData& data, std::string bundleName)
    : manager_(manager), data_(data), bundleName_(std::move(bundleName)) {
    ResetLifeTime();
}

void AssetObject::LoadUntypedAsync(OnLoadedCallback<Asset> callback, bool asAnotherType) {
    if (const auto asset = LoadedAsset(); (asset && !asAnotherType) || disposed_) return callback(asset);

    if (asAnotherType) manager_.obj2AseetObj_.erase(asset_);
    waiting_.push_back(std::move(callback));
    // The first callback starts the load and later ones join it, so an object is queued once
    // however many wait.
    if (waiting_.size() == 1) manager_.StartLoad(shared_from_this());
}

std::shared_ptr<Asset> AssetObject::LoadUntyped(bool asAnotherType) {
    if (const auto asset = LoadedAsset(); (asset && !asAnotherType) || disposed_) return asset;

    if (asAnotherType) manager_.obj2AseetObj_.erase(asset_);
    if (!manager_.LoadAssetBundle(bundleName_)) {
        LogError("[AssetObject.LoadAsset] AssetBundle is null! ABName: {}", bundleName_);
        return nullptr;
    }
    for (const auto& dependency : deps_) dependency->LoadUntyped(false);
    // The bundle holds one asset under each name, so the one that is loaded already is all there is.
    if (!asAnotherType && IsAllDependenciesLoaded()) return Decode();
    LogError("{}加载失败！", data_.assetPath);
    return nullptr;
}

// The bundle must be open already, as its pointer is used unchecked: FinishLoads looks for it
// first, and LoadUntyped opens it.
std::shared_ptr<Asset> AssetObject::Decode() {
    if (const auto asset = LoadedAsset()) return asset;  // a blocking load overtook the one in flight

    const auto findDependency = [this](const std::string& path) -> std::shared_ptr<Asset> {
        const auto found = std::ranges::find_if(deps_, [&](const auto& dep) { return dep->data_.assetPath == path; });
        return found == deps_.end() ? nullptr : (*found)->LoadedAsset();
    };
    const auto asset = manager_.LoadAssetBundle(bundleName_)->LoadAsset(data_.shortFileName, findDependency);
    if (!asset) {
        LogError("{}加载失败！", data_.assetPath);
        return nullptr;
    }
    asset_ = asset;
    // The asset counts as an owner of its own object, which therefore stays in use until the asset
    // is gone or Unload clears the owners.
    Retain(asset);
    manager_.IndexAsset(*this);
    return asset;
}

void AssetObject::Answer(const std::shared_ptr<Asset>& asset) {
    // The list is emptied before anyone is called. A callback that asks again after a failure is
    // then the first in a new list and starts a new load.
    for (const auto& callback : std::exchange(waiting_, {})) {
        Guarded("an asset's callback", [&] { callback(asset); });
    }
}

SceneObject* AssetObject::Instantiate() {
    const auto objects = AssetAs<ObjectTemplate>(LoadedAsset());
    if (!objects) return nullptr;
    SceneObject& instance = objects->Instantiate();
    Retain(instance);
    return &instance;
}

void AssetObject::LoadScene(const std::string& scenePath, LoadSceneMode mode) {
    if (MayLoadScene(scenePath)) ShowScene(LoadAsset<ObjectTemplate>(), mode);
}

void AssetObject::LoadSceneAsync(const std::string& scenePath, std::function<void(bool)> callback, LoadSceneMode mode) {
    if (!MayLoadScene(scenePath)) return;
    LoadAssetAsync<ObjectTemplate>([this, callback = std::move(callback), mode](const auto& scene) {
        const bool loaded = ShowScene(scene, mode);
        if (callback) callback(loaded);
    });
}

bool AssetObject::MayLoadScene(const std::string& scenePath) {
    // The bundle is tested first, so a refusal for a closed bundle does not mark the scene as
    // current. A marked scene is refused until OnChangeScene clears the set.
    return manager_.LoadedAssetBundles().contains(bundleName_) && manager_.currentScenes_.insert(scenePath).second;
}

bool AssetObject::ShowScene(const std::shared_ptr<ObjectTemplate>& scene, LoadSceneMode mode) {
    if (!scene) return false;
    if (mode == LoadSceneMode::Single) Scene::Current().Unload();
    scene->Instantiate();
    if (SingletonRoot::root) Retain(*SingletonRoot::root);
    return true;
}

void AssetObject::Retain(const std::shared_ptr<const void>& owner) {
    if (!owner) throw std::invalid_argument("Please set the user!");
    AddOwner([weak = std::weak_ptr(owner)] { return weak.lock().get(); });
}

void AssetObject::Retain(const SceneObject& owner) {
    AddOwner([handle = Handle<const SceneObject>(owner)] { return handle.get(); });
}

void AssetObject::AddOwner(WeakOwner owner) {
    // Drops an earlier entry for the same owner, so retaining twice counts once.
    Release(owner());
    references_.push_back(std::move(owner));
}

void AssetObject::Release(const void* owner) {
    std::erase_if(references_, [&](const WeakOwner& held) { return held() == owner; });
}

size_t AssetObject::UpdateReference() {
    // Owners that have died answer null, so releasing null sweeps them out.
    Release(nullptr);
    return references_.size();
}

void AssetObject::AddDependency(AssetObject& target) {
    auto shared = target.shared_from_this();
    // A repeated dependency must not be counted again, because Dispose releases one count for each
    // entry in deps_.
    if (std::ranges::count(deps_, shared) > 0) return;
    deps_.push_back(std::move(shared));
    target.Retain();
}

bool AssetObject::IsAllDependenciesLoaded() const {
    return std::ranges::none_of(deps_, [](const auto& dep) { return dep->asset_.expired(); });
}

bool AssetObject::HasFailedDependency() const {
    // An expired asset that still has callbacks waiting is merely on its way; without them its
    // load has ended, and nothing will bring it.
    return std::ranges::any_of(deps_, [](const auto& dep) { return dep->asset_.expired() && dep->waiting_.empty(); });
}

bool AssetObject::IsUnused() {
    return UpdateReference() == 0 && refCount_ <= 0 && Time::Elapsed() - readyTime_ > kMinLifeTime;
}

void AssetObject::ResetLifeTime() { readyTime_ = Time::Elapsed(); }

void AssetObject::Unload() {
    if (!manager_.LoadedAssetBundles().contains(bundleName_)) return;
    // A load still waiting for its bundle or its dependencies is left to go on.
    if (manager_.IsDecoding(*this)) manager_.CancelLoad(*this);
    references_.clear();
}

void AssetObject::Dispose() {
    disposed_ = true;
    asset_.reset();
    // Emptying deps_ first makes a second Dispose release nothing.
    for (const auto& dependency : std::exchange(deps_, {})) dependency->Release();
}

}  // namespace rr
