/*
 * Holds a content folder in memory and answers lookups, listings and digests from those bytes. The
 * constructor fills a sorted map through Add and then fixes the digest of the whole tree, so files
 * added later can be found and listed but leave that digest alone.
 */
#include "content/source_tree.h"

#include <stdexcept>

#include "engine/io/crypto.h"
#include "engine/io/file.h"

namespace rr {

SourceTree::SourceTree(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || path.extension() == ".md" || path.filename().string().starts_with('.'))
            continue;
        const auto bytes = ReadFile(path);
        if (!bytes) throw std::runtime_error("cannot read " + path.string());
        Add(path.lexically_relative(folder).generic_string(), *bytes);
    }
    // Map order keeps the result independent of the order in which the directory is walked.
    std::string all;
    for (const auto& [name, file] : files_) all += name + '\n' + file.digest;
    digest_ = Sha1Hex(all);
}

void SourceTree::Add(const std::string& file, std::string bytes) {
    std::string digest = Sha1Hex(bytes);
    files_[file] = {std::move(bytes), std::move(digest)};
}

const std::string* SourceTree::Find(const std::string& file) const {
    const auto found = files_.find(file);
    return found == files_.end() ? nullptr : &found->second.bytes;
}

std::vector<std::string> SourceTree::List(const std::string& prefix) const {
    std::vector<std::string> names;
    // Names with a common prefix are neighbours in the sorted map, so the first one without it
    // ends the search.
    for (auto file = files_.lower_bound(prefix); file != files_.end() && file->first.starts_with(prefix); ++file) {
        names.push_back(file->first);
    }
    return names;
}

std::string SourceTree::DigestOf(const std::string& input) const {
    if (input.ends_with('*')) {
        std::string listing;
        for (const std::string& name : List(input.substr(0, input.size() - 1))) listing += name + '\n';
        return Sha1Hex(listing);
    }
    const auto found = files_.find(input);
    return found == files_.end() ? std::string() : found->second.digest;
}

}  // namespace rr
