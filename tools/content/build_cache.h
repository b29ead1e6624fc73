#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "content/importer.h"

namespace rr {

// What one build leaves for the next, in the hidden folder of its output. Anything missing or damaged there only
// means that the work is done again.
class BuildCache {
public:
    BuildCache(std::filesystem::path out, const SourceTree& sources);

    // A slow import's result, unless something it read has changed since.
    std::optional<ImportResult> FindImport(const Importer& importer, const std::string& file) const;
    void StoreImport(const Importer& importer, const std::string& file, const ImportResult& result) const;

    // The last build was made by this very program from these sources, and its files are as it left them.
    bool IsUpToDate() const;
    // Writes the files that differ, and removes those that only the last build made. Throws when it cannot.
    void WriteOutputs(const std::map<std::string, std::string>& files) const;

private:
    std::filesystem::path ImportFile(const std::string& file) const;
    std::string BuildDigest() const;

    std::filesystem::path out_;
    std::filesystem::path folder_;
    const SourceTree& sources_;
};

}  // namespace rr
