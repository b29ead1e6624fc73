/*
 * Turns the built assets into a map from output file name to bytes. Ordinary assets are grouped by
 * BundleName, and the catalog names the bundle of a dependency with that same function, so both
 * agree on where an asset lives. The order of packing matters: the bundles are listed in the
 * catalog before it is written, and a checksum is taken once its bytes exist. Built-in assets stay
 * out of the catalog and share one bundle, and the check registered here reports an ordinary asset
 * that depends on one.
 */
#include "content/bundle_writer.h"

#include <algorithm>
#include <set>

#include <fmt/core.h>

#include "assets/builtin_resources.h"
#include "assets/bundles/asset_bundle.h"
#include "assets/bundles/bundle_checks.h"
#include "assets/bundles/catalog.h"
#include "content/check.h"
#include "engine/io/crypto.h"

namespace rr {
namespace {

constexpr std::string_view kBundledPrefix = "Assets/Bundles/";
constexpr std::string_view kCatalogVersion = "1";
constexpr int kFoldersInBundleName = 2;

bool IsBuiltin(const BuiltAsset& asset) { return asset.path.starts_with(kBuiltinPathPrefix); }

// The rest of the path, which is unique whatever the bundle.
std::string_view ShortName(std::string_view path) {
    // A path without the prefix comes back whole. The result is a view into `path`, which must
    // outlive it.
    return path.substr(path.starts_with(kBundledPrefix) ? kBundledPrefix.size() : 0);
}

// "Assets/Bundles/Textures/Icons/Items/gold.png" is in "textures_icons.bundle".
std::string BundleName(std::string_view path) {
    std::string_view rest = ShortName(path);
    std::string name;
    // Stops early when no slash is left, so the file name stays out of the bundle's name. For
    // gold.png above, `name` becomes "Textures_Icons" and "Items/gold.png" remains.
    for (int folder = 0; folder < kFoldersInBundleName && rest.find('/') != rest.npos; ++folder) {
        name += fmt::format("{}{}", folder == 0 ? "" : "_", rest.substr(0, rest.find('/')));
        rest.remove_prefix(rest.find('/') + 1);
    }
    return BundleFileName(name) + ".bundle";
}

BundledAsset Bundled(const BuiltAsset& asset) { return {asset.path, ShortName(asset.path), asset.type, asset.bytes}; }

AssetObjectInfo CatalogEntry(const BuiltAsset& asset) {
    // The digest covers the asset's own bytes, so a change in a dependency alone leaves it as it
    // was.
    AssetObjectInfo entry{asset.path, BundleName(asset.path), std::string(ShortName(asset.path)), Sha1Hex(asset.bytes)};
    for (const std::string& path : asset.dependencies) {
        entry.dependencyInfos.push_back({BundleName(path), std::string(ShortName(path))});
    }
    return entry;
}

// There is no catalog yet when it is read, so it holds a copy of whatever its assets need.
std::string PackBuiltins(std::span<const BuiltAsset> assets) {
    const BuiltContent content(assets);
    std::vector<const BuiltAsset*> wanted;
    for (const BuiltAsset& asset : assets) {
        if (IsBuiltin(asset)) wanted.push_back(&asset);
    }
    std::vector<BundledAsset> bundled;
    // `wanted` grows during the walk, which is how dependencies of dependencies are reached. An
    // iterator would not survive the push_back, so the loop goes by index and asks for the size
    // again each time.
    for (size_t i = 0; i < wanted.size(); ++i) {
        bundled.push_back(Bundled(*wanted[i]));
        for (const std::string& path : wanted[i]->dependencies) {
            const BuiltAsset* dependency = content.Find(path);
            // Keeps an asset that several need from being packed twice, and ends the walk when two
            // assets refer to each other.
            if (std::ranges::count(wanted, dependency) == 0) wanted.push_back(dependency);
        }
    }
    return WriteAssetBundle(bundled);
}

void CheckBuiltinsAreNotReferredTo(BuiltContent& content) {
    for (const BuiltAsset& asset : content.Assets()) {
        for (const std::string& path : asset.dependencies) {
            if (IsBuiltin(asset) || !path.starts_with(kBuiltinPathPrefix)) continue;
            content.Error(asset.source, path, "only a built-in resource can refer to a built-in resource");
        }
    }
}
RR_REGISTER_CHECK("built-in resources", CheckBuiltinsAreNotReferredTo);

}  // namespace

std::map<std::string, std::string> PackBundles(std::span<const BuiltAsset> assets) {
    CatalogObject catalog{std::string(kCatalogVersion), std::string(AssetBundleSettings::kPlatform)};
    // Ordered by name, so the bundles come out in the same order each time. Within a bundle the
    // assets keep the order of `assets`.
    std::map<std::string, std::vector<BundledAsset>> bundles;
    for (const BuiltAsset& asset : assets) {
        if (IsBuiltin(asset)) continue;
        catalog.objectInfos.push_back(CatalogEntry(asset));
        bundles[BundleName(asset.path)].push_back(Bundled(asset));
    }

    const auto inPlatformFolder = [&](std::string_view name) {
        return fmt::format("{}/{}", catalog.buildTarget, name);
    };
    std::map<std::string, std::string> files;
    BundleChecks checks;
    for (const auto& [name, bundled] : bundles) {
        catalog.bundleInfos.push_back({name, std::string(EnumName(PathType::LocalLoadPath))});
        // The reference stays good while more files are added, because a std::map does not move
        // its elements.
        const std::string& bytes = files[inPlatformFolder(name)] = WriteAssetBundle(bundled);
        checks[name] = CheckOf(bytes);
    }
    const std::string& catalogBytes = files[inPlatformFolder(kCatalogFile)] = WriteBinaryCatalog(catalog);
    checks[std::string(kCatalogFile)] = CheckOf(catalogBytes);
    if (std::ranges::any_of(assets, IsBuiltin)) {
        const std::string& builtins = files[std::string(kBuiltinBundleFile)] = PackBuiltins(assets);
        checks[std::string(kBuiltinBundleFile)] = CheckOf(builtins);
    }
    // Written after the last CheckOf. It has no entry for itself or for the text catalog.
    files[inPlatformFolder(kBundleChecksFile)] = WriteBundleChecks(checks);
    files[inPlatformFolder(kTextCatalogFile)] = WriteJsonCatalog(catalog);
    return files;
}

}  // namespace rr
