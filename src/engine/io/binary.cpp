/*
 * Turns asset paths into table positions when writing, and checks sizes against the remaining
 * bytes when reading.
 */
#include "engine/io/binary.h"

#include <algorithm>

namespace rr {

void BinaryWriter::WriteAssetPath(const std::string& path) {
    constexpr uint32_t kNoAsset = 0xFFFFFFFF;
    if (path.empty()) return Write(kNoAsset);

    // A new path gets the index it is about to occupy: writing a, b, a stores 0, 1, 0.
    const auto position = static_cast<uint32_t>(std::ranges::find(assetPaths_, path) - assetPaths_.begin());
    if (position == assetPaths_.size()) assetPaths_.push_back(path);
    Write(position);
}

size_t BinaryReader::ReadCount() {
    const auto count = Read<uint32_t>();
    if (count > rest_.size()) throw DataError("a count is larger than the data that follows it");
    return count;
}

std::string_view BinaryReader::Take(size_t size) {
    if (size > rest_.size()) throw DataError("the data ends too early");
    const std::string_view taken = rest_.substr(0, size);
    rest_.remove_prefix(size);
    return taken;
}

}  // namespace rr
