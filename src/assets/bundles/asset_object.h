#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/scene/object_template.h"

namespace rr {

class AssetBundleManager;
struct AssetBundleShortData;

template <class T>
using OnLoadedCallback = std::function<void(std::shared_ptr<T>)>;

// Whether the asset can answer for a T: it is one, or, for a part type, it is an object template.
template <class T>
bool AnswersAs(const std::shared_ptr<Asset>& asset) {
    if constexpr (std::derived_from<T, Part>) {
        return dynamic_cast<const ObjectTemplate*>(asset.get()) != nullptr;
    } else {
        return dynamic_cast<const T*>(asset.get()) != nullptr;
    }
}

// Null unless the asset is a T or, for a part type, an object template whose root has that part.
template <class T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Asset>& asset) {
    if constexpr (std::derived_from<T, Part>) {
        const auto objects = std::dynamic_pointer_cast<ObjectTemplate>(asset);
        T* part = objects ? objects->Root().Get<T>() : nullptr;
        return part ? std::shared_ptr<T>(objects, part) : nullptr;
    } else {
        return std::dynamic_pointer_cast<T>(asset);
    }
}

enum class LoadSceneMode {
    Single,  // first destroys every root object that is not kept across scene loads
    Additive,
};

// The manager's record of one project path: its asset once that is loaded, what it depends on and who uses it.
class AssetObject : public std::enable_shared_from_this<AssetObject> {
public:
    static constexpr double kMinLifeTime = 5;  // seconds

    AssetObject(AssetBundleManager& manager, const AssetBundleShortData& data, std::string bundleName);

    // Null until it is loaded. The asset belongs to its bundle.
    std::shared_ptr<Asset> LoadedAsset() const { return asset_.lock(); }

    // Calls back once, at once when the asset is loaded already as something that answers for a T, and with null
    // when it cannot be had as a T. Loaded as another type, it is loaded again as a T, which finds nothing.
    template <class T>
    void LoadAssetAsync(OnLoadedCallback<T> callback) {
        const bool asAnotherType = !asset_.expired() && !AnswersAs<T>(LoadedAsset());
        LoadUntypedAsync(
            [callback = std::move(callback)](const std::shared_ptr<Asset>& asset) {
                if (callback) callback(AssetAs<T>(asset));
            },
            asAnotherType);
    }

    template <class T>
    std::shared_ptr<T> LoadAsset() {
        return AssetAs<T>(LoadUntyped(!asset_.expired() && !AnswersAs<T>(LoadedAsset())));
    }

    // A copy of the loaded object template, which becomes an owner. Null when no template is loaded.
    SceneObject* Instantiate();

    // Put an object template into the scene, unless a scene of that path is there already or its bundle is not open.
    void LoadScene(const std::string& scenePath, LoadSceneMode mode);
    void LoadSceneAsync(const std::string& scenePath, std::function<void(bool loaded)> callback, LoadSceneMode mode);

    // The asset objects that depend on this one, plus the holds taken with Retain().
    int RefCount() const { return refCount_; }
    void Retain() { ++refCount_; }
    void Release() { --refCount_; }

    // An owner is held weakly. A null one throws.
    void Retain(const std::shared_ptr<const void>& owner);
    void Retain(const SceneObject& owner);
    void Release(const void* owner);
    // Forgets the dead owners and counts the rest.
    size_t UpdateReference();

    void AddDependency(AssetObject& target);
    bool IsAllDependenciesLoaded() const;

    // A loaded asset owns itself, so it is in use until Unload.
    bool IsUnused();
    void ResetLifeTime();

    // Abandons a load that waits only to be decoded from the open bundle, and forgets the owners. The asset object
    // stays cached.
    void Unload();

private:
    friend class AssetBundleManager;

    // Gives an owner's address for as long as it lives, then null.
    using WeakOwner = std::function<const void*()>;

    void AddOwner(WeakOwner owner);
    bool MayLoadScene(const std::string& scenePath);
    bool ShowScene(const std::shared_ptr<ObjectTemplate>& scene, LoadSceneMode mode);
    void LoadUntypedAsync(OnLoadedCallback<Asset> callback, bool asAnotherType);
    std::shared_ptr<Asset> LoadUntyped(bool asAnotherType);
    // Decodes the asset from the open bundle, once its dependencies are loaded.
    std::shared_ptr<Asset> Decode();
    // Ends the load in flight, and tells those who wait for it.
    void Answer(const std::shared_ptr<Asset>& asset);
    bool HasFailedDependency() const;
    void Dispose();

    AssetBundleManager& manager_;
    const AssetBundleShortData& data_;
    std::string bundleName_;
    std::weak_ptr<Asset> asset_;
    int refCount_ = 0;
    std::vector<std::shared_ptr<AssetObject>> deps_;
    std::vector<WeakOwner> references_;
    double readyTime_ = 0;
    std::vector<OnLoadedCallback<Asset>> waiting_;  // not empty exactly while a load is in flight
    bool disposed_ = false;
};

}  // namespace rr
