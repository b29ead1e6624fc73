#include "progress/save_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "engine/core/format.h"
#include "engine/io/crypto.h"
#include "engine/io/file.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kChecksSuffix = ".check";   // the checksums, beside the save
constexpr std::string_view kLastGoodSuffix = ".last";  // the save before the present one

class SaveFileErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "save file"; }
    std::string message(int) const override { return "not a regular file"; }
};

// Never over an earlier damaged file.
std::string UnusedAsideName(const std::string& path) {
    std::string aside = path + ".damaged";
    std::error_code unknown;
    for (int n = 2; fs::exists(aside, unknown); ++n) aside = fmt::format("{}.damaged{}", path, n);
    return aside;
}

}  // namespace

bool SaveChecks::VouchForSave(std::string_view bytes) const {
    return std::ranges::find(save, Crc32(bytes)) != save.end();
}

bool SaveChecks::VouchForLast(std::string_view bytes) const { return lastGood == Crc32(bytes); }

std::string WriteChecks(const SaveChecks& checks) {
    std::string text = checks.lastGood ? fmt::format("last {:08x}\n", *checks.lastGood) : "";
    for (const uint32_t check : checks.save) text += fmt::format("save {:08x}\n", check);
    return text;
}

std::optional<SaveChecks> ReadChecks(std::string_view text) {
    if (!text.ends_with('\n')) return std::nullopt;
    SaveChecks checks;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        constexpr size_t kNameSize = 5;  // "last " or "save "
        uint32_t check = 0;
        const char* digits = line.data() + std::min(line.size(), kNameSize);
        const auto [stop, error] = std::from_chars(digits, line.data() + line.size(), check, 16);
        if (error != std::errc() || stop != line.data() + line.size()) return std::nullopt;
        if (line.starts_with("last ")) {
            checks.lastGood = check;
        } else if (line.starts_with("save ")) {
            checks.save.push_back(check);
        } else {
            return std::nullopt;
        }
    }
    return checks.save.empty() ? std::nullopt : std::optional(checks);
}

std::optional<std::string> ReadSaveFile(const std::string& path, std::error_code& error) {
    std::error_code unknown;
    const fs::file_type type = fs::status(path, unknown).type();
    if (type != fs::file_type::regular && type != fs::file_type::directory && type != fs::file_type::not_found &&
        type != fs::file_type::none) {
        static const SaveFileErrors errors;
        error = {1, errors};
        return std::nullopt;
    }
    return ReadFile(path, error);
}

std::optional<std::string> ReadSaveFile(const std::string& path) {
    std::error_code ignored;
    return ReadSaveFile(path, ignored);
}

SaveFiles::SaveFiles(std::string savePath) : savePath_(std::move(savePath)) {}

std::string SaveFiles::LastPath() const { return savePath_ + std::string(kLastGoodSuffix); }

std::string SaveFiles::ChecksPath() const { return savePath_ + std::string(kChecksSuffix); }

std::optional<SaveChecks> SaveFiles::ReadChecks() const {
    const auto text = ReadSaveFile(ChecksPath());
    return text ? rr::ReadChecks(*text) : std::nullopt;
}

void SaveFiles::Adopt(const std::string& bytes, std::optional<uint32_t> lastGood) {
    written_ = bytes;
    lastGood_ = lastGood;
}

std::optional<std::string> SaveFiles::SetSaveAside(std::error_code& error) {
    const std::string aside = UnusedAsideName(savePath_);
    fs::rename(savePath_, aside, error);
    return error ? std::nullopt : std::optional(aside);
}

std::optional<std::string> SaveFiles::SetChecksAside(std::error_code& error) {
    if (!fs::exists(fs::symlink_status(ChecksPath(), error))) return std::nullopt;
    const std::string aside = UnusedAsideName(ChecksPath());
    fs::rename(ChecksPath(), aside, error);
    return error ? ChecksPath() : aside;
}

void SaveFiles::VouchForTheSaveAsItIs(const std::string& bytes) {
    static_cast<void>(ReplaceFile(ChecksPath(), WriteChecks({std::nullopt, {Crc32(bytes)}})));
}

// The checksums end newer than the save.
std::error_code SaveFiles::Write(const std::string& bytes) {
    const std::string checksPath = ChecksPath();
    SaveChecks checks{lastGood_, {}};
    if (!written_.empty()) {
        if (written_ != bytes) {
            if (const auto error = ReplaceFile(LastPath(), written_)) return error;
            checks.lastGood = lastGood_ = Crc32(written_);
        }
        checks.save.push_back(Crc32(written_));
    }
    checks.save.push_back(Crc32(bytes));
    if (const auto error = ReplaceFile(checksPath, WriteChecks(checks))) return error;
    if (const auto error = ReplaceFile(savePath_, bytes)) return error;
    written_ = bytes;
    // Should this fail, the checksums written before still hold the save's.
    static_cast<void>(ReplaceFile(checksPath, WriteChecks({checks.lastGood, {Crc32(bytes)}})));
    return {};
}

}  // namespace rr
