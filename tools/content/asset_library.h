#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "content/built_asset.h"
#include "engine/core/asset.h"

namespace rr {

// Everything built so far, decoded on demand as the game will decode it. That proves each asset readable, and shows
// what it depends on. Any thread may ask.
class AssetLibrary {
public:
    // `trusted` assets come from slow importers, which list their dependencies themselves. They are decoded only when
    // something refers to them, and then without those.
    void Add(BuiltAsset asset, bool trusted);

    // Throws DataError when there is no such asset or it cannot be decoded.
    std::shared_ptr<Asset> Load(const std::string& path);
    AssetResolver Resolver() {
        return [this](const std::string& path) { return Load(path); };
    }

    void DecodeAll();

    // By path.
    std::vector<BuiltAsset> Assets() const;
    const std::vector<ContentError>& Errors() const { return errors_; }

private:
    enum class State { Waiting, Decoding, Decoded, Broken };

    struct Entry {
        BuiltAsset built;
        bool trusted = false;
        State state = State::Waiting;
        std::shared_ptr<Asset> asset;
    };

    void Decode(Entry& entry);

    std::recursive_mutex mutex_;
    std::map<std::string, Entry> entries_;
    std::vector<ContentError> errors_;
};

}  // namespace rr
