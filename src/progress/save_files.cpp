/*
 * Writes the save so that a stop at any step leaves a file that its checksums vouch for, and reads
 * those checksums back. SaveFiles remembers the bytes it last wrote or adopted in written_, and
 * Write uses them to fill the ".last" file and to list both old and new checksums while the save
 * is being replaced. Damaged bytes and an earlier ".last" are first kept under unused names. Adopt
 * must therefore come before the first Write when a save was loaded, or that save would not become
 * the ".last" file.
 */
#include "progress/save_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <sys/stat.h>

#include "engine/core/format.h"
#include "engine/io/crypto.h"
#include "engine/io/file.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kChecksSuffix = ".check";   // the checksums, beside the save
constexpr std::string_view kLastGoodSuffix = ".last";  // the save before the present one
constexpr std::string_view kOwnCheck = "sum ";         // the first line of the checksums, over those after it

// Starts at 1 because an error_code of value 0 means no error.
enum class SaveFileError { NotARegularFile = 1, FolderReplaced };

class SaveFileErrors : public std::error_category {
public:
    const char* name() const noexcept override { return "save file"; }
    std::string message(int code) const override {
        return code == static_cast<int>(SaveFileError::FolderReplaced)
                   ? "the save folder was moved away or replaced while the game ran"
                   : "not a regular file";
    }
};

std::error_code MakeError(SaveFileError error) {
    // Error codes are equal only if they share the same category object, so there must be just
    // this one for IsTheFolderReplaced to work.
    static const SaveFileErrors errors;
    return {static_cast<int>(error), errors};
}

// The n-th name for a file set aside, from 1: "GameProfile.dat.damaged", "GameProfile.dat.damaged2", ...
std::string AsideName(const std::string& path, int n, std::string_view suffix = ".damaged") {
    return n == 1 ? fmt::format("{}{}", path, suffix) : fmt::format("{}{}{}", path, suffix, n);
}

// Looks at the name itself and not where a link leads, so a link to nothing still counts as taken.
bool Exists(const std::string& path) {
    std::error_code unknown;
    return fs::exists(fs::symlink_status(path, unknown));
}

// Never over an earlier file set aside.
std::string UnusedAsideName(const std::string& path, std::string_view suffix = ".damaged") {
    int n = 1;
    while (Exists(AsideName(path, n, suffix))) ++n;
    return AsideName(path, n, suffix);
}

// Exactly as written, eight lower-case digits, so that no change of a byte reads as the same line.
std::optional<uint32_t> ReadCheck(std::string_view line, std::string_view name) {
    constexpr size_t kDigits = 8;
    if (!line.starts_with(name) || line.size() != name.size() + kDigits) return std::nullopt;
    const std::string_view digits = line.substr(name.size());
    // from_chars would take upper-case digits too, so they are refused before it runs. "save
    // 0000001f" reads as 31, while "save 0000001F" and "save 1f" are refused.
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    uint32_t check = 0;
    if (!std::ranges::all_of(digits, isDigit)) return std::nullopt;
    std::from_chars(digits.data(), digits.data() + digits.size(), check, 16);
    return check;
}

// Anything but a plain file, such as a folder, would fail every write over it.
std::error_code SetAsideIfNoFile(const std::string& path) {
    std::error_code error;
    // The link itself is examined, so a link is moved aside even when it leads to a plain file.
    const auto type = fs::symlink_status(path, error).type();
    if (type == fs::file_type::not_found || type == fs::file_type::regular) return {};
    fs::rename(path, UnusedAsideName(path), error);
    return error;
}

}  // namespace

bool SaveChecks::VouchForSave(std::string_view bytes) const {
    return std::ranges::find(save, Crc32(bytes)) != save.end();
}

// Without a checksum for the save before, the comparison is false whatever the bytes are.
bool SaveChecks::VouchForLast(std::string_view bytes) const { return lastGood == Crc32(bytes); }

std::string WriteChecks(const SaveChecks& checks) {
    std::string text = checks.lastGood ? fmt::format("last {:08x}\n", *checks.lastGood) : "";
    for (const uint32_t check : checks.save) text += fmt::format("save {:08x}\n", check);
    return fmt::format("{}{:08x}\n{}", kOwnCheck, Crc32(text), text);
}

// Any line it does not know, or a list without a "save" line, makes the whole text worthless, so a
// caller never gets half of the checksums.
std::optional<SaveChecks> ReadChecks(std::string_view text) {
    // Refuses an empty or cut-off text, and guarantees that the search for the end of the first
    // line finds one.
    if (!text.ends_with('\n')) return std::nullopt;
    // The sum covers only what follows its own line, so that line is removed before comparing. A
    // text that does not start with it is read without this test.
    if (text.starts_with(kOwnCheck)) {
        const size_t end = text.find('\n');
        const auto own = ReadCheck(text.substr(0, end), kOwnCheck);
        text.remove_prefix(end + 1);
        if (!own || *own != Crc32(text)) return std::nullopt;
    }
    SaveChecks checks;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (const auto last = ReadCheck(line, "last ")) {
            checks.lastGood = last;
        } else if (const auto save = ReadCheck(line, "save ")) {
            checks.save.push_back(*save);
        } else {
            return std::nullopt;
        }
    }
    return checks.save.empty() ? std::nullopt : std::optional(checks);
}

std::optional<std::string> ReadSaveFile(const std::string& path, std::error_code& error) {
    std::error_code unknown;
    const fs::file_type type = fs::status(path, unknown).type();
    // Pipes, devices and the like are refused before they are opened, since opening a pipe can
    // wait without end. A folder or a missing file goes on to ReadFile, whose error tells more.
    if (type != fs::file_type::regular && type != fs::file_type::directory && type != fs::file_type::not_found &&
        type != fs::file_type::none) {
        error = MakeError(SaveFileError::NotARegularFile);
        return std::nullopt;
    }
    return ReadFile(path, error);
}

bool IsTheFolderReplaced(const std::error_code& error) { return error == MakeError(SaveFileError::FolderReplaced); }

std::optional<std::string> ReadSaveFile(const std::string& path) {
    std::error_code ignored;
    return ReadSaveFile(path, ignored);
}

// The folder's id is worked out from savePath_, so that member must be declared, and thus
// initialized, before folder_.
SaveFiles::SaveFiles(std::string savePath) : savePath_(std::move(savePath)), folder_(IdOfTheFolder()) {}

// Device and inode together tell a folder from another later put under the same name. A path
// without a folder part means the current one.
std::optional<SaveFiles::FolderId> SaveFiles::IdOfTheFolder() const {
    const fs::path folder = fs::path(savePath_).parent_path();
    struct stat found {};
    if (stat(folder.empty() ? "." : folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode)) return std::nullopt;
    return FolderId{found.st_dev, found.st_ino};
}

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

// Nothing returned means there were no checksums, and error is then left untouched. If the move
// fails, the path returned is where they still lie, with error set.
std::optional<std::string> SaveFiles::SetChecksAside(std::error_code& error) {
    if (!Exists(ChecksPath())) return std::nullopt;
    const std::string aside = UnusedAsideName(ChecksPath());
    fs::rename(ChecksPath(), aside, error);
    return error ? ChecksPath() : aside;
}

std::string SaveFiles::KeepTheSaveBefore() {
    keepTheSaveBefore_ = true;
    // The name is chosen before the move, because afterwards it would be taken and the search
    // would give the next one.
    const std::string kept = UnusedAsideName(LastPath(), ".kept");
    return KeepWhatAWriteWouldReplace() ? LastPath() : kept;
}

// An earlier start that was stopped may have kept the same damaged bytes already.
std::error_code SaveFiles::KeepWhatAWriteWouldReplace() {
    // Walks the names until the bytes are found or written: if ".damaged" holds other bytes and
    // ".damaged2" is free, they go to ".damaged2". Remembering the name spares a retry after a
    // failed save from searching again.
    for (int n = 1; damaged_ && !damagedKeptAs_; ++n) {
        const std::string aside = AsideName(savePath_, n);
        if (Exists(aside)) {
            if (ReadSaveFile(aside) == damaged_) damagedKeptAs_ = aside;
            continue;
        }
        if (const auto error = ReplaceFile(aside, *damaged_)) return error;
        damagedKeptAs_ = aside;
    }
    if (keepTheSaveBefore_ && Exists(LastPath())) {
        std::error_code error;
        fs::rename(LastPath(), UnusedAsideName(LastPath(), ".kept"), error);
        if (error) return error;
    }
    // Reached only when the move succeeded or there was nothing to move; after a failure the
    // request stands and the next Write tries again.
    keepTheSaveBefore_ = false;
    return {};
}

// Lists this save alone, with no checksum for the save before. A failure is ignored, as the save
// itself is not touched.
void SaveFiles::VouchForTheSaveAsItIs(const std::string& bytes) {
    static_cast<void>(ReplaceFile(ChecksPath(), WriteChecks({std::nullopt, {Crc32(bytes)}})));
}

// The checksums end newer than the save.
std::error_code SaveFiles::Write(const std::string& bytes) {
    // A folder that has vanished has no id and so differs too. The test is skipped while no folder
    // has been identified yet.
    if (folder_ && IdOfTheFolder() != folder_) return MakeError(SaveFileError::FolderReplaced);
    if (const auto error = KeepWhatAWriteWouldReplace()) return error;
    const std::string checksPath = ChecksPath();
    if (const auto error = SetAsideIfNoFile(checksPath)) return error;
    SaveChecks checks{lastGood_, {}};
    if (!written_.empty()) {
        // Saving the same bytes again leaves ".last" alone; otherwise it would become a copy of
        // the present save and the older state would be lost.
        if (written_ != bytes) {
            if (const auto error = SetAsideIfNoFile(LastPath())) return error;
            if (const auto error = ReplaceFile(LastPath(), written_)) return error;
            checks.lastGood = lastGood_ = Crc32(written_);
        }
        checks.save.push_back(Crc32(written_));
    }
    checks.save.push_back(Crc32(bytes));
    // Going from A to B, the checksums now list both, so a stop before or after the next step
    // leaves a save they vouch for. Listing B alone would disown A if the save were never
    // replaced.
    if (const auto error = ReplaceFile(checksPath, WriteChecks(checks))) return error;
    if (const auto error = ReplaceFile(savePath_, bytes)) return error;
    // Set only once the save is in place, so that after a failure written_ still matches the file
    // on disk and a retry keeps the right one as ".last".
    written_ = bytes;
    damaged_.reset();
    // A folder that did not exist at construction is identified after the first successful write
    // and held to from then on.
    if (!folder_) folder_ = IdOfTheFolder();
    // Should this fail, the checksums written before still hold the save's.
    static_cast<void>(ReplaceFile(checksPath, WriteChecks({checks.lastGood, {Crc32(bytes)}})));
    return {};
}

}  // namespace rr
