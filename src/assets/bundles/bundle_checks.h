// What the content build records beside the catalog of each bundle file and of the catalog itself: its size and
// checksum. The game compares the files with it before it loads anything, so that a damaged install stops at once with
// one clear message, instead of showing blank screens and empty stages later.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rr {

inline constexpr std::string_view kBundleChecksFile = "bundle_checks.txt";

struct BundleFileCheck {
    uint64_t size = 0;  // bytes
    uint32_t crc32 = 0;
    bool operator==(const BundleFileCheck&) const = default;
};

// By file name, such as "scenes.bundle". The bundle of built-in resources, beside the folder of bundles rather than in
// it, goes by its own name.
using BundleChecks = std::map<std::string, BundleFileCheck>;

BundleFileCheck CheckOf(std::string_view bytes);
// One line for each file: its name, its size and its checksum in hex.
std::string WriteBundleChecks(const BundleChecks& checks);
// Throws DataError.
BundleChecks ReadBundleChecks(std::string_view text);

// Whether a bundle's name, as a path below the folder of bundles, reaches out of it: "../x", "/x", "a/../../x", or
// names a place of its own, as "http://host/x" and "file:///x" do. A list of checks edited to match must not let the
// install read a file from anywhere else.
bool LeavesItsFolder(std::string_view bundleName);

// Whether something other than a file, such as a folder or a pipe, stands at the path. Reading a pipe that nobody
// writes to would wait for ever.
bool IsThereSomethingElse(const std::filesystem::path& file);

// Why the file does not match, or nothing when it does. Reads the whole file unless its size is wrong already.
std::optional<std::string> FindDamage(const std::filesystem::path& file, const BundleFileCheck& expected);

}  // namespace rr
