/*
 * Takes an exclusive lock on the folder without waiting, and keeps the descriptor open for as long
 * as the object lives, because closing it gives the lock up.
 */
#include "app/boot/data_folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace rr {

DataFolderInUseError::DataFolderInUseError(const std::filesystem::path& folder)
    : std::runtime_error("another copy of the game is using the data folder " + folder.string() +
                         ". Close it first, or give this one a folder of its own with --data-dir.") {}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) return;
    int result = 0;
    while ((result = flock(descriptor_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    // Only a refusal because of another holder counts; any other failure leaves the flag false.
    heldByAnother_ = result != 0 && errno == EWOULDBLOCK;
}

DataFolderLock::~DataFolderLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace rr
