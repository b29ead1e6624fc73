// Zip archives held in memory.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct zip;

namespace rr {

struct ZipEntry {
    std::string_view name;
    std::string_view bytes;
};

// The same entries always give the same bytes. They are stored as they are: what is big is compressed already.
std::string WriteZip(std::span<const ZipEntry> entries);

// A damaged archive, a missing entry and a wrong checksum all throw std::runtime_error. One thread at a time.
class ZipReader {
public:
    explicit ZipReader(std::string archive);
    // The same, read from the file as each entry is asked for, so that only the index stays in memory. The file must
    // not be written in place while it is open; one replaced by another keeps serving what was opened.
    explicit ZipReader(const std::filesystem::path& file);
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    std::string Read(const std::string& name) const;

private:
    std::string bytes_;  // unless it is read from a file
    size_t size_;
    std::unique_ptr<zip, void (*)(zip*)> archive_;
};

}  // namespace rr
