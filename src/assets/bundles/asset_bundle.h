// A bundle is a zip file: one entry for each asset, named by its project path, and an index that gives each its short
// name and its type.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/io/zip.h"

namespace rr {

struct BundledAsset {
    std::string_view path;
    std::string_view shortName;
    std::string_view type;  // a registered asset type
    std::string_view bytes;
};

std::string WriteAssetBundle(std::span<const BundledAsset> assets);

// An open bundle. It decodes each asset once, and owns it from then on. Whatever is damaged is logged with the
// bundle's address and answered with null.
class AssetBundle {
public:
    static std::shared_ptr<AssetBundle> Open(const std::string& address, std::string bytes);
    // `address` is a path or a file URL. The file is read as its assets are asked for, so the bundle holds little more
    // than its index.
    static std::shared_ptr<AssetBundle> OpenFile(const std::string& address);

    // Throws when the bytes are no bundle.
    AssetBundle(std::string address, std::string bytes);
    AssetBundle(std::string address, const std::filesystem::path& file);

    // `name` is a short name or a project path; an unknown one gives null in silence.
    std::shared_ptr<Asset> LoadAsset(const std::string& name, const AssetResolver& dependencies);
    void Unload(const Asset& asset);

private:
    struct Entry {
        std::string path;
        std::string type;
        std::shared_ptr<Asset> asset;
        bool decoding = false;
    };

    void ReadIndex();
    std::shared_ptr<Asset> Decode(const Entry& entry, const AssetResolver& dependencies) const;

    std::string address_;
    ZipReader zip_;
    std::vector<Entry> entries_;
    std::map<std::string, size_t> positions_;  // by short name and by path
};

}  // namespace rr
