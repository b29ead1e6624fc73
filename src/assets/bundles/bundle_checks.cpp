/*
 * Turns a list of file sizes and CRC-32 checksums into text and back, and holds a file on disk
 * against its entry. The reader throws at the first malformed line, while FindDamage reports its
 * finding as text and leaves the decision to the caller. FindDamage does not run the two path
 * tests itself, so a caller that needs them has to ask first.
 */
#include "assets/bundles/bundle_checks.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>

#include <fmt/core.h>

#include "engine/io/crypto.h"
#include "engine/io/data_error.h"

namespace rr {
namespace {

constexpr int kHex = 16;
constexpr size_t kPieceBytes = 256 * 1024;

// Takes one number off the front of the line and leaves the blank behind it for the next call:
// from "12 0000000a" in base 10 it returns 12 and leaves " 0000000a".
template <class Number>
Number ReadNumber(std::string_view& line, int base, size_t lineNumber) {
    while (line.starts_with(' ')) line.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), number, base);
    // from_chars stops at the first character that is no digit, so without the second test "12x"
    // would pass as 12. An empty rest, or a value too large for Number, comes back as an error.
    if (error != std::errc() || (end != line.data() + line.size() && *end != ' ')) {
        throw DataError(fmt::format("line {} is not a name, a size and a checksum", lineNumber));
    }
    line.remove_prefix(static_cast<size_t>(end - line.data()));
    return number;
}

}  // namespace

BundleFileCheck CheckOf(std::string_view bytes) { return {bytes.size(), Crc32(bytes)}; }

std::string WriteBundleChecks(const BundleChecks& checks) {
    std::string text;
    // A name must hold no blank and no line break, because the reader ends it at the first blank
    // and the entry at the line break.
    for (const auto& [name, check] : checks) text += fmt::format("{} {} {:08x}\n", name, check.size, check.crc32);
    return text;
}

BundleChecks ReadBundleChecks(std::string_view text) {
    BundleChecks checks;
    for (size_t lineNumber = 1; !text.empty(); ++lineNumber) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break. Then end equals text.size(), and the smaller
        // value keeps the cut within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;

        const size_t blank = line.find(' ');
        if (blank == 0 || blank == line.npos) throw DataError(fmt::format("line {} names no file", lineNumber));
        std::string name(line.substr(0, blank));
        line.remove_prefix(blank);
        BundleFileCheck check;
        check.size = ReadNumber<uint64_t>(line, 10, lineNumber);
        check.crc32 = ReadNumber<uint32_t>(line, kHex, lineNumber);
        // Even a single blank behind the checksum is refused.
        if (!line.empty()) throw DataError(fmt::format("line {} goes on after the checksum", lineNumber));
        if (!checks.emplace(std::move(name), check).second) {
            throw DataError(fmt::format("line {} names a file a second time", lineNumber));
        }
    }
    return checks;
}

bool LeavesItsFolder(std::string_view bundleName) {
    if (bundleName.find("://") != bundleName.npos) return true;
    std::string name(bundleName);
    // Backslashes count as separators on every platform, so "a\..\..\x" normalises to "../x" and
    // is caught below.
    std::ranges::replace(name, '\\', '/');
    const std::filesystem::path path = std::filesystem::path(name).lexically_normal();
    // Normalising moves any ".." that leads out to the front, so the first part is enough to look
    // at: "a/../x" becomes "x" and stays inside. The empty test comes first because an empty path
    // has no first part to read.
    return path.empty() || path.has_root_path() || *path.begin() == "..";
}

bool IsThereSomethingElse(const std::filesystem::path& file) {
    std::error_code unknown;
    // Links are followed, so a link to a regular file counts as a file. A missing path gives false
    // instead of an exception.
    const std::filesystem::file_status status = std::filesystem::status(file, unknown);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

std::optional<std::string> FindDamage(const std::filesystem::path& file, const BundleFileCheck& expected) {
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(file, error);
    if (error) return error.message();
    if (size != expected.size) return fmt::format("it holds {} bytes instead of {}", size, expected.size);

    // In pieces, which is much quicker than taking in whole files.
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!stream) return std::generic_category().message(errno);
    // Each thread keeps its buffer between calls, so checking many files does not allocate it
    // anew.
    thread_local std::string piece(kPieceBytes, '\0');
    BundleFileCheck found;
    for (size_t read; (read = std::fread(piece.data(), 1, piece.size(), stream.get())) > 0; found.size += read) {
        // The checksum so far is carried into the next piece. Only the first read bytes are fresh;
        // after a short read the rest of the buffer is left from earlier.
        found.crc32 = Crc32(std::string_view(piece).substr(0, read), found.crc32);
    }
    // fread returns 0 at the end of the file and on an error alike, so the two are told apart
    // here.
    if (std::ferror(stream.get())) return "it cannot be read to the end";
    if (found != expected)
        return found.size == expected.size ? "its checksum is wrong" : "it changed while it was read";
    return std::nullopt;
}

}  // namespace rr
