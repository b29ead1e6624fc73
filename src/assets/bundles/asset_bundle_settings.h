#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/fields.h"

namespace rr {

enum class PathType { LocalBuildPath, LocalLoadPath, RemoteBuildPath, RemoteLoadPath };
RR_ENUM(PathType, LocalBuildPath, LocalLoadPath, RemoteBuildPath, RemoteLoadPath)
inline constexpr size_t kPathTypeCount = 4;

enum class RuntimeLoadMode { AssetDatabaseMode, AssetBundleMode };
RR_ENUM(RuntimeLoadMode, AssetDatabaseMode, AssetBundleMode)

// Where the bundles are. Each location is a template that may hold "{StreamingPath}", "{ProjectPath}",
// "{PersistentPath}" and "{BundleURL}".
class AssetBundleSettings : public Asset {
public:
    static constexpr std::string_view kResourceName = "Settings/AssetBundle/AssetBundleSettings";
    static constexpr std::string_view kPlatform = "Android";  // the folder of the bundles on every platform

    RuntimeLoadMode runtimeLoadMode = RuntimeLoadMode::AssetBundleMode;
    PathType catalogPathType = PathType::LocalLoadPath;
    std::string bundleURL;
    std::array<std::string, kPathTypeCount> bundlePathList;  // by PathType
    std::string hotfixPublicKey;                             // Ed25519, in hex; without one no patch is applied
    RR_FIELDS(runtimeLoadMode, catalogPathType, bundleURL, bundlePathList, hotfixPublicKey)

    // The built-in settings. Null, with an error logged, when they cannot be read.
    static std::shared_ptr<AssetBundleSettings> Load();

    // A placeholder whose value is empty stays in the text. Empty for a number that is no location.
    std::string GetBundlePath(PathType pathType) const;
    // Stores a concrete path as a template. An empty one changes nothing.
    void SetBundlePath(PathType pathType, std::string value);
    bool IsStreamingAssetPath(PathType pathType) const;

    // "{StreamingPath}" stands for the persistent directory until InitPathVariable(true).
    void ReplaceStreamingAssetByPersistent() { streamingIsPersistent_ = true; }
    void InitPathVariable(bool force);

private:
    struct PathVariable {
        std::string_view placeholder;
        std::string value;
    };

    std::array<PathVariable, 4> PathVariables() const;
    std::string Template(PathType pathType) const;

    bool streamingIsPersistent_ = false;
};

struct ABUtilities {
    static std::string ToUNIXStyle(std::string path);
    static std::string ProjectPath();
    static std::string GetPathFromProject(std::string_view part);
};

}  // namespace rr
