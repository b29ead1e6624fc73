// Keeps a second copy of the game off a data folder that one copy is using, so that the two cannot save over each
// other's progress. The lock is held on the folder itself, so that no file deleted from it can undo the lock, and it
// is the system's: it goes with its process however that ends, so a crash never leaves the folder locked.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace rr {

class DataFolderInUseError : public std::runtime_error {
public:
    explicit DataFolderInUseError(const std::filesystem::path& folder);
};

class DataFolderLock {
public:
    // A folder that cannot be opened, such as a file in its place, is not locked: nothing can be saved there
    // either, and the profile says so.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    bool HeldByAnother() const { return heldByAnother_; }

private:
    int descriptor_ = -1;
    bool heldByAnother_ = false;
};

}  // namespace rr
