/*
 * Keeps built assets by path and decodes them on demand, following the references between them.
 * Decoding takes an entry from Waiting through Decoding to Decoded or Broken, and calls back into
 * Load for each path that the asset asks for, unless it was added as trusted. Failures are
 * collected in errors_, so one bad asset does not stop the rest. Call DecodeAll before Assets, so
 * that the copies carry the dependencies that decoding found.
 */
#include "content/asset_library.h"

#include <fmt/core.h>

#include "engine/io/asset_types.h"

namespace rr {

void AssetLibrary::Add(BuiltAsset asset, bool trusted) {
    // The first asset to claim a path keeps it. A later one is dropped and reported against its
    // own source.
    const auto [entry, isNew] = entries_.try_emplace(asset.path);
    if (isNew) {
        entry->second = {std::move(asset), trusted};
    } else {
        errors_.push_back({asset.source, "", fmt::format("{} also makes {}", entry->second.built.source, asset.path)});
    }
}

std::shared_ptr<Asset> AssetLibrary::Load(const std::string& path) {
    // Decoding can lead back here on the same thread, so the mutex must allow the same thread to
    // lock it again.
    const std::scoped_lock lock(mutex_);
    const auto found = entries_.find(path);
    if (found == entries_.end()) throw DataError(fmt::format("there is no asset \"{}\"", path));

    Entry& entry = found->second;
    if (entry.state == State::Waiting) Decode(entry);
    // Still Decoding means that a caller further up is at work on this entry. If A needs B and B
    // needs A, B breaks on this line, and then A on the next.
    if (entry.state == State::Decoding) throw DataError(fmt::format("\"{}\" leads back to this file", path));
    if (entry.state == State::Broken) throw DataError(fmt::format("\"{}\" has errors of its own", path));
    return entry.asset;
}

void AssetLibrary::Decode(Entry& entry) {
    BuiltAsset& built = entry.built;
    std::set<std::string> dependencies(built.dependencies.begin(), built.dependencies.end());
    const AssetResolver record = [&](const std::string& path) {
        // Noted before loading. The set also removes duplicates and sorts the paths.
        dependencies.insert(path);
        return entry.trusted ? nullptr : Load(path);
    };

    // Set before decoding starts, as Load recognizes a cycle by it.
    entry.state = State::Decoding;
    try {
        const AssetType* type = AssetTypes::Find(built.type);
        if (!type) throw DataError(fmt::format("there is no asset type \"{}\"", built.type));
        entry.asset = type->decode(built.bytes, record);
        if (!entry.asset) throw DataError(fmt::format("{} is no {}", built.path, built.type));
        if (!entry.trusted) built.dependencies.assign(dependencies.begin(), dependencies.end());
        entry.state = State::Decoded;
    } catch (const std::exception& error) {
        errors_.push_back({built.source, "", error.what()});
        entry.state = State::Broken;
    }
}

void AssetLibrary::DecodeAll() {
    for (auto& [path, entry] : entries_) {
        // Entries that an earlier one already loaded are skipped. Those added as trusted are not
        // decoded here, but their listed dependencies are still checked below.
        if (entry.state == State::Waiting && !entry.trusted) Decode(entry);
        for (const std::string& dependency : entry.built.dependencies) {
            if (entries_.contains(dependency)) continue;
            errors_.push_back({entry.built.source, "", fmt::format("there is no asset \"{}\"", dependency)});
        }
    }
}

std::vector<BuiltAsset> AssetLibrary::Assets() const {
    std::vector<BuiltAsset> assets;
    for (const auto& [path, entry] : entries_) assets.push_back(entry.built);
    return assets;
}

}  // namespace rr
