/*
 * Writes and reads bundles: zip archives with one entry per asset and an index of paths, short
 * names and types. Opening reads the index into entries_ and positions_ but decodes no asset.
 * LoadAsset decodes one when it is first asked for and keeps it in its entry, so later calls share
 * it until Unload. A bundle that cannot be opened or an asset that cannot be decoded is logged and
 * becomes null.
 */
#include "assets/bundles/asset_bundle.h"

#include "assets/bundles/bundle_checks.h"
#include "engine/core/log.h"
#include "engine/io/asset_types.h"
#include "engine/io/binary.h"

namespace rr {
namespace {

constexpr const char* kIndexEntry = "index";
constexpr std::string_view kFileScheme = "file://";

// WriteAssetBundle and ReadIndex share this field list, so a change to it changes the format of
// the bundles.
struct IndexRow {
    std::string path;
    std::string shortName;
    std::string type;
    RR_FIELDS(path, shortName, type)
};

}  // namespace

std::string WriteAssetBundle(std::span<const BundledAsset> assets) {
    std::vector<IndexRow> rows;
    std::vector<ZipEntry> entries;
    for (const BundledAsset& asset : assets) {
        rows.push_back({std::string(asset.path), std::string(asset.shortName), std::string(asset.type)});
        entries.push_back({asset.path, asset.bytes});
    }
    BinaryWriter index;
    index.Write(rows);
    entries.push_back({kIndexEntry, index.Bytes()});
    return WriteZip(entries);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& address, std::string bytes) {
    try {
        return std::make_shared<AssetBundle>(address, std::move(bytes));
    } catch (const std::runtime_error& error) {
        LogError("Cannot open the bundle {}: {}", address, error.what());
        return nullptr;
    }
}

std::shared_ptr<AssetBundle> AssetBundle::OpenFile(const std::string& address) {
    const std::filesystem::path file = address.substr(address.starts_with(kFileScheme) ? kFileScheme.size() : 0);
    try {
        if (IsThereSomethingElse(file)) {
            LogError("Cannot open the bundle {}: it is not a regular file", address);
            return nullptr;
        }
        return std::make_shared<AssetBundle>(address, file);
    } catch (const std::filesystem::filesystem_error& error) {
        // A filesystem_error is itself a runtime_error, so it has to be caught ahead of the
        // handler below.
        LogError("Cannot open the bundle {}: {}", address, error.code().message());
    } catch (const std::runtime_error& error) {
        LogError("Cannot open the bundle {}: {}", address, error.what());
    }
    return nullptr;
}

AssetBundle::AssetBundle(std::string address, std::string bytes)
    : address_(std::move(address)), zip_(std::move(bytes)) {
    ReadIndex();
}

AssetBundle::AssetBundle(std::string address, const std::filesystem::path& file)
    : address_(std::move(address)), zip_(file) {
    ReadIndex();
}

void AssetBundle::ReadIndex() {
    const std::string index = zip_.Read(kIndexEntry);
    for (IndexRow& row : BinaryReader(index).Read<std::vector<IndexRow>>()) {
        // Both names lead to the position that the push_back below fills. The path has to be used
        // here before it is moved from.
        positions_.emplace(row.shortName, entries_.size());
        positions_.emplace(row.path, entries_.size());
        entries_.push_back({std::move(row.path), std::move(row.type)});
    }
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& name, const AssetResolver& dependencies) {
    const auto position = positions_.find(name);
    if (position == positions_.end()) return nullptr;

    Entry& entry = entries_[position->second];
    if (!entry.asset && !entry.decoding) {  // an asset that refers to itself gets null
        // Decoding may come back into LoadAsset through the resolver: if A refers to B and B to A,
        // B gets null for A. Decode reports a std::exception as null, so the flag is cleared after
        // such a failure too, and the next request tries again.
        entry.decoding = true;
        entry.asset = Decode(entry, dependencies);
        entry.decoding = false;
    }
    return entry.asset;
}

void AssetBundle::Unload(const Asset& asset) {
    for (Entry& entry : entries_) {
        // Matches by identity and drops only the bundle's own reference; other holders keep the
        // asset alive.
        if (entry.asset.get() == &asset) entry.asset.reset();
    }
}

std::shared_ptr<Asset> AssetBundle::Decode(const Entry& entry, const AssetResolver& dependencies) const {
    try {
        const AssetType* type = AssetTypes::Find(entry.type);
        if (!type) throw DataError("there is no asset type " + entry.type);
        auto asset = type->decode(zip_.Read(entry.path), dependencies);
        if (!asset) throw DataError("it is no " + entry.type);
        return asset;
    } catch (const std::exception& error) {
        LogError("Cannot read {} from the bundle {}: {}", entry.path, address_, error.what());
        return nullptr;
    }
}

}  // namespace rr
