// The save's files on disk: the save, the save before it, and the checksums that vouch for one or the other. They are
// read, checked, set aside and written here; which copy loads, and what the player hears of it, is the profile's to
// say. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rr {

// What the checksum file holds: that of the last good save, and those that the save itself may have. These are two
// while a save is on its way, which writes the checksums first, so that a stop at any moment leaves a save that
// passes. A line such as "save 1a2b3c4d" each, after a first line that is the checksum of the lines after it, so that
// the file knows its own damage.
struct SaveChecks {
    std::optional<uint32_t> lastGood;
    std::vector<uint32_t> save;

    bool VouchForSave(std::string_view bytes) const;
    bool VouchForLast(std::string_view bytes) const;
};

std::string WriteChecks(const SaveChecks& checks);
// Nothing for a file that is not such lines, each ended, with one for the save at least, as every one written is, or
// whose own checksum does not match. Those of older builds have none of their own, and are taken as they are.
std::optional<SaveChecks> ReadChecks(std::string_view text);

// A pipe or a device in the place of a save file would hold the read up for ever, or feed it without end: it fails
// with "not a regular file".
std::optional<std::string> ReadSaveFile(const std::string& path, std::error_code& error);
std::optional<std::string> ReadSaveFile(const std::string& path);

// The save's folder is no longer the one that the game found at its start: it was moved away, or replaced.
bool IsTheFolderReplaced(const std::error_code& error);

class SaveFiles {
public:
    explicit SaveFiles(std::string savePath);

    const std::string& SavePath() const { return savePath_; }
    std::string LastPath() const;
    std::string ChecksPath() const;

    std::optional<SaveChecks> ReadChecks() const;
    // The save file holds these bytes, which passed, and the checksums name this one as the last good save.
    void Adopt(const std::string& bytes, std::optional<uint32_t> lastGood);
    void SetLastGood(std::optional<uint32_t> lastGood) { lastGood_ = lastGood; }

    // Where it now is, or nothing with what stopped it.
    std::optional<std::string> SetSaveAside(std::error_code& error);
    // Nothing when there are none; the checksums' own path when they cannot be moved.
    std::optional<std::string> SetChecksAside(std::error_code& error);
    // Checksums for the save as it is, for want of any that vouch for it. Should this fail, the next save writes them.
    void VouchForTheSaveAsItIs(const std::string& bytes);

    // The save file holds these bytes, which cannot be used. The first write keeps them aside before it replaces
    // them, and writes nothing while it cannot: until then they stay where they are.
    void KeepTheDamagedSave(std::string bytes) { damaged_ = std::move(bytes); }
    // Where they were kept, once they were.
    const std::optional<std::string>& DamagedSaveKeptAs() const { return damagedKeptAs_; }
    // The save before holds progress that is not this run's, and must not be replaced: it is moved aside, now or, if
    // it cannot be yet, before the first write that would replace it. Where it now is.
    std::string KeepTheSaveBefore();

    // The save that the file holds now, which passed, becomes the last good one. Each file is replaced whole, and in
    // this order a stop between any two leaves the save, or the one before it, beside checksums that it passes. Only
    // into the folder that was found at the start.
    std::error_code Write(const std::string& bytes);

private:
    struct FolderId {
        uint64_t device = 0;
        uint64_t node = 0;
        bool operator==(const FolderId&) const = default;
    };
    std::optional<FolderId> IdOfTheFolder() const;
    std::error_code KeepWhatAWriteWouldReplace();

    std::string savePath_;
    std::optional<FolderId> folder_;  // as found at the start, or by the first write that made it
    std::string written_;             // what the save file holds, once this run has read or written it
    std::optional<uint32_t> lastGood_;
    std::optional<std::string> damaged_;
    std::optional<std::string> damagedKeptAs_;
    bool keepTheSaveBefore_ = false;
};

}  // namespace rr
