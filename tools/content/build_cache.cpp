/*
 * Remembers finished work between builds: one record per slow import, and one for the last build's
 * output files. Each record starts with the SHA-1 of its own bytes, so a missing, cut short or
 * damaged one reads as an empty record, and the work is done again. Sources are compared by
 * digest, outputs by a cheaper stamp of size and time.
 */
#include "content/build_cache.h"

#include <algorithm>

#include <fmt/core.h>

#include "content/source_tree.h"
#include "engine/io/binary.h"
#include "engine/io/crypto.h"
#include "engine/io/file.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLastBuildFile = "last_build";
// SHA-1 is 20 bytes, written as two hex digits each.
constexpr size_t kDigestLength = 40;

struct CachedImport {
    std::string importer;
    int version = 0;
    // Each file the import read, with the digest it had then.
    std::map<std::string, std::string> inputs;
    std::vector<BuiltAsset> assets;
    std::map<std::string, std::string> left;
    RR_FIELDS(importer, version, inputs, assets, left)
};

struct LastBuild {
    std::string digest;
    std::map<std::string, std::string> outputs;  // each file's stamp
    RR_FIELDS(digest, outputs)
};

// Changes when the file is written; empty when it is missing.
std::string StampOf(const fs::path& file) {
    std::error_code error;
    const auto written = fs::last_write_time(file, error);
    return error ? std::string() : fmt::format("{} {}", fs::file_size(file, error), written.time_since_epoch().count());
}

void Write(const fs::path& file, std::string_view bytes) {
    if (const auto error = ReplaceFile(file, bytes)) throw std::system_error(error, "cannot write " + file.string());
}

template <class Record>
void WriteRecord(const fs::path& file, const Record& record) {
    BinaryWriter writer;
    writer.Write(record);
    Write(file, Sha1Hex(writer.Bytes()) + writer.Bytes());
}

template <class Record>
Record ReadRecordOrEmpty(const fs::path& file) {
    // The min keeps substr from throwing on a file shorter than the digest.
    const std::string bytes = ReadFile(file).value_or("");
    const std::string_view body = std::string_view(bytes).substr(std::min(kDigestLength, bytes.size()));
    try {
        return bytes.starts_with(Sha1Hex(body)) ? BinaryReader(body).Read<Record>() : Record{};
    } catch (const DataError&) {
        return {};  // written by a builder with other records
    }
}

}  // namespace

BuildCache::BuildCache(fs::path out, const SourceTree& sources)
    : out_(std::move(out)), folder_(out_ / ".cache"), sources_(sources) {}

// Name and version are compared first, so a mismatch there saves the digests. The result carries
// no errors, because the builder stores error-free imports alone.
std::optional<ImportResult> BuildCache::FindImport(const Importer& importer, const std::string& file) const {
    auto cached = ReadRecordOrEmpty<CachedImport>(ImportFile(file));
    const auto unchanged = [this](const auto& input) { return sources_.DigestOf(input.first) == input.second; };
    if (cached.importer != importer.name || cached.version != importer.version ||
        !std::ranges::all_of(cached.inputs, unchanged)) {
        return std::nullopt;
    }
    return ImportResult{
        .assets = std::move(cached.assets), .inputs = std::move(cached.inputs), .left = std::move(cached.left)};
}

void BuildCache::StoreImport(const Importer& importer, const std::string& file, const ImportResult& result) const {
    WriteRecord(ImportFile(file),
                CachedImport{std::string(importer.name), importer.version, result.inputs, result.assets, result.left});
}

bool BuildCache::IsUpToDate() const {
    const auto last = ReadRecordOrEmpty<LastBuild>(folder_ / kLastBuildFile);
    const auto untouched = [this](const auto& output) { return StampOf(out_ / output.first) == output.second; };
    return last.digest == BuildDigest() && std::ranges::all_of(last.outputs, untouched);
}

void BuildCache::WriteOutputs(const std::map<std::string, std::string>& files) const {
    // Removes just the files that the last record names, so others in the folder are left alone.
    for (const auto& [name, stamp] : ReadRecordOrEmpty<LastBuild>(folder_ / kLastBuildFile).outputs) {
        if (!files.contains(name)) fs::remove(out_ / name);
    }
    LastBuild build{BuildDigest()};
    for (const auto& [name, bytes] : files) {
        // A file with the same bytes is not rewritten and keeps its time.
        if (ReadFile(out_ / name) != bytes) Write(out_ / name, bytes);
        build.outputs[name] = StampOf(out_ / name);
    }
    // Written last: if a write above throws, the old record stays and does not vouch for the new
    // files.
    WriteRecord(folder_ / kLastBuildFile, build);
}

// Hashed, so that a path with slashes becomes one flat file name.
fs::path BuildCache::ImportFile(const std::string& file) const { return folder_ / Sha1Hex(file); }

// On Linux this path is the running program, so rebuilding the builder also makes the last build
// out of date.
std::string BuildCache::BuildDigest() const { return StampOf("/proc/self/exe") + sources_.Digest(); }

}  // namespace rr
