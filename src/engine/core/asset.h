#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rr {

// Anything that is loaded from content and shared by its users. Register a type with RR_REGISTER_ASSET
// (engine/io/asset_types.h).
class Asset {
public:
    virtual ~Asset() = default;
};

// Answers a project path with its loaded asset, or with null.
using AssetResolver = std::function<std::shared_ptr<Asset>(const std::string& path)>;

// What every AssetRef has, whatever it refers to.
class AssetRefBase {
public:
    const std::string& Path() const { return target_ ? target_->path : kNoPath; }
    std::shared_ptr<Asset> Untyped() const { return target_ ? target_->asset : nullptr; }
    explicit operator bool() const { return asset_ != nullptr; }

protected:
    void Bind(std::string path, std::shared_ptr<Asset> asset) {
        asset_ = asset.get();
        target_ = std::make_shared<const Target>(Target{std::move(path), std::move(asset)});
    }

    Asset* asset_ = nullptr;

private:
    // Shared, so that copying a component does not copy a path.
    struct Target {
        std::string path;
        std::shared_ptr<Asset> asset;
    };
    static inline const std::string kNoPath;
    std::shared_ptr<const Target> target_;
};

// A field that refers to an asset and keeps it alive. Data holds the project path; reading the data resolves it.
template <class T>
class AssetRef : public AssetRefBase {
public:
    using AssetType = T;

    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset) { Bind({}, std::move(asset)); }

    // Keeps the path in any case. False when `asset` is of another type; null leaves the reference unresolved.
    bool Resolve(std::string path, const std::shared_ptr<Asset>& asset) {
        Bind(std::move(path), std::dynamic_pointer_cast<T>(asset));
        return asset_ || !asset;
    }

    T* get() const { return static_cast<T*>(asset_); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    std::shared_ptr<T> Shared() const { return std::static_pointer_cast<T>(Untyped()); }

    friend bool operator==(const AssetRef& a, const AssetRef& b) {
        return a.asset_ == b.asset_ && (a.asset_ || a.Path() == b.Path());
    }
};

}  // namespace rr
