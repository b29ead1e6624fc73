// What the importers hand to the checks and to the bundle writer.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace rr {

struct BuiltAsset {
    std::string path;  // "Assets/Bundles/..."
    std::string type;  // the name of a registered asset type
    std::string bytes;
    std::vector<std::string> dependencies;  // project paths
    std::string source;                     // the file it was made from, named from the content folder
    // Members of the top level that come unchanged from a file that the source extends, and that file. Only settings
    // have them, and those are never kept in the build cache.
    std::map<std::string, std::string> memberSources;
    RR_FIELDS(path, type, bytes, dependencies, source)

    // The file that wrote the member at the head of `place` ("levelEvents[3]", "sceneBytesPath").
    const std::string& SourceOf(std::string_view place) const {
        const auto found = memberSources.find(std::string(place.substr(0, place.find_first_of("[."))));
        return found == memberSources.end() ? source : found->second;
    }
};

struct ContentError {
    std::string file;
    std::string place;  // may be empty
    std::string message;

    friend std::ostream& operator<<(std::ostream& out, const ContentError& error) {
        return out << error.file << ": error: " << error.place << (error.place.empty() ? "" : ": ") << error.message;
    }
};

struct ImportResult {
    std::vector<BuiltAsset> assets;
    std::vector<ContentError> errors;
    // Each file (or listing, marked by a final "*") that the import asked for, and the digest of what it was told.
    std::map<std::string, std::string> inputs;
    std::map<std::string, std::string> left;  // see Import::Leave
};

}  // namespace rr
