// Whole files. Their bytes are held in std::string.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace rr {

// Nothing unless the whole file could be read. `error` tells a missing file from an unreadable one.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::error_code& error);

// Creates or replaces a file, and any folders above it. Whenever the program or the machine stops, the file holds
// either all of its old bytes or all of the new ones. Returns what went wrong, and then the old file is untouched:
//
//     if (const auto error = ReplaceFile(path, bytes)) LogError("Cannot save: {}", error.message());
[[nodiscard]] std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace rr
