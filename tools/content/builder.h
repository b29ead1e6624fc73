// Turns a content folder into the bundles and the catalog that the game loads: import every source file, decode what
// came out, run the checks, pack. The same sources always give the same bytes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/check.h"

namespace rr {

struct BuildOptions {
    std::filesystem::path source;
    std::filesystem::path out;
    bool checkOnly = false;          // the bundles are left as they are
    ContentCheck check = RunChecks;  // null for a fragment: the checks expect a whole game's content
    // Told of each slow import as it begins, from any thread but never from two at once.
    std::function<void(size_t number, size_t total, const std::string& file)> onBaking;
};

struct BuildReport {
    std::vector<ContentError> errors;  // when there is one, no bundle has been touched
    bool upToDate = false;             // nothing had changed, so nothing was done
    size_t assets = 0;
    size_t baked = 0;  // slow imports that the cache could not answer
};

// Throws when a folder cannot be read or written.
BuildReport BuildContent(const BuildOptions& options);

}  // namespace rr
