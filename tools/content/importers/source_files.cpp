/*
 * Turns a reference written in one JSON source into the path of another; the files still open
 * decide the starting folder and whether the reference would close a circle.
 */
#include "content/importers/source_files.h"

#include <algorithm>
#include <filesystem>

#include <fmt/core.h>

namespace rr {

bool IsBaseFile(const std::string& file) { return std::filesystem::path(file).filename().string().starts_with('_'); }

std::string SourceFiles::Resolve(const std::string& reference) const {
    const auto folder = reference.starts_with('.') ? std::filesystem::path(open_.back()).parent_path() : "";
    // From "a/c.json", "./b.json" becomes "a/b.json"; without normalising, another spelling of an
    // open file would slip past the comparison below.
    const std::string file = (folder / reference).lexically_normal().generic_string();
    if (std::ranges::count(open_, file) > 0) throw DataError(fmt::format("\"{}\" leads back to itself", file));
    return file;
}

}  // namespace rr
