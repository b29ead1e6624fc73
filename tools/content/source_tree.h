#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rr {

// Every file of a content folder, read once. Files are named from that folder; hidden ones and notes (.md) are left
// out.
class SourceTree {
public:
    // Throws when the folder or one of its files cannot be read.
    explicit SourceTree(const std::filesystem::path& folder);

    // A file that an import has made. It is no part of Digest.
    void Add(const std::string& file, std::string bytes);

    // Null when there is no such file.
    const std::string* Find(const std::string& file) const;
    // Sorted.
    std::vector<std::string> List(const std::string& prefix) const;

    // Changes with the file's bytes; empty for a missing file. After a final "*" it is the digest of a listing.
    std::string DigestOf(const std::string& input) const;
    // Changes with any name or byte of the tree.
    const std::string& Digest() const { return digest_; }

private:
    struct File {
        std::string bytes;
        std::string digest;
    };

    std::map<std::string, File> files_;
    std::string digest_;
};

}  // namespace rr
