// The catalog says which bundles exist and which asset of which bundle answers a project path. It has a binary form,
// marked "B", and a text form: a line marked "J", then JSON.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "assets/bundles/asset_bundle_settings.h"
#include "engine/core/fields.h"

namespace rr {

inline constexpr std::string_view kCatalogFile = "catalog.txt";

enum class AssetBundleExportType : int32_t { Asset = 1, Root = 2, RootAsset = 3, Standalone = 4 };

struct AssetBundleInfo {
    std::string bundleName;
    std::string loadType;  // the name or the number of a PathType
    RR_FIELDS(bundleName, loadType)
};

struct AssetDependencyInfo {
    std::string bundleName;
    std::string shortName;
    RR_FIELDS(bundleName, shortName)
    bool operator==(const AssetDependencyInfo&) const = default;
};

struct AssetObjectInfo {
    std::string assetPath;
    std::string bundleName;
    std::string shortName;
    std::string fileHash;
    AssetBundleExportType compositeType = AssetBundleExportType::Asset;
    std::vector<AssetDependencyInfo> dependencyInfos;
    RR_FIELDS(assetPath, bundleName, shortName, fileHash, compositeType, dependencyInfos)
};

// The file as it is written. The counts that both forms carry are the lengths of the lists.
struct CatalogObject {
    std::string version;
    std::string buildTarget;  // the folder of the bundle files
    std::vector<AssetBundleInfo> bundleInfos;
    std::vector<AssetObjectInfo> objectInfos;
    RR_FIELDS(version, buildTarget, bundleInfos, objectInfos)
};

std::string WriteBinaryCatalog(const CatalogObject& catalog);
std::string WriteJsonCatalog(const CatalogObject& catalog);
// Either form. Throws DataError.
CatalogObject ReadCatalog(std::string_view bytes);

// A bundle's file is its name in lower case.
std::string BundleFileName(std::string bundleName);

struct AssetBundleShortData {
    std::string assetPath;
    std::string shortFileName;
    std::string hash;
    AssetBundleExportType compositeType = AssetBundleExportType::Asset;
    std::vector<AssetDependencyInfo> dependencyInfos;
    bool operator==(const AssetBundleShortData&) const = default;
};

struct AssetBundleData {
    std::string bundleName;
    PathType loadPath = PathType::LocalLoadPath;
    std::map<std::string, AssetBundleShortData> shortDatas;
    bool operator==(const AssetBundleData&) const = default;
};

// The lookup tables of a catalog. Of two entries with one name or path, the first counts.
class AssetBundleDataReader {
public:
    struct Location {
        std::string bundleName;
        std::string shortName;
    };

    explicit AssetBundleDataReader(const CatalogObject& catalog);

    std::string platform;
    std::map<std::string, AssetBundleData> infoMap;  // only the bundles that hold a listed asset

    // Each is null when the catalog has no such thing.
    const Location* GetBunldeNameByAssetPath(const std::string& assetPath) const;
    const AssetBundleData* GetAssetBundleInfo(const std::string& bundleName) const;
    const AssetBundleShortData* GetAssetBundleShortInfo(const std::string& bundleName,
                                                        const std::string& shortName) const;

private:
    std::unordered_map<std::string, Location> locations_;
};

}  // namespace rr
