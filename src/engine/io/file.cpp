#include "engine/io/file.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rr {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return {errno, std::generic_category()}; }

class OpenFile {
public:
    OpenFile(const fs::path& path, int flags) : descriptor_(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (IsOpen()) close(descriptor_);
    }

    bool IsOpen() const { return descriptor_ >= 0; }
    bool Flush() const { return fsync(descriptor_) == 0; }
    // Waits for any other holder. The lock ends with this object or its process.
    void Lock() const { TEMP_FAILURE_RETRY(flock(descriptor_, LOCK_EX)); }
    // Whether the path still names this file.
    bool IsAt(const fs::path& path) const {
        struct stat opened {};
        struct stat named {};
        return fstat(descriptor_, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
               opened.st_ino == named.st_ino;
    }
    bool Empty() const {
        struct stat opened {};
        return fstat(descriptor_, &opened) == 0 && opened.st_size == 0;
    }
    bool Truncate() const { return ftruncate(descriptor_, 0) == 0; }

    bool ReadAll(std::string& bytes) const {
        std::array<char, 64 * 1024> chunk;
        while (const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor_, chunk.data(), chunk.size()))) {
            if (count < 0) return false;
            bytes.append(chunk.data(), count);
        }
        return true;
    }

    bool WriteAll(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size()));
            if (count < 0) return false;
            bytes.remove_prefix(count);
        }
        return true;
    }

private:
    int descriptor_;
};

// The draft's name is fixed so that crashes leave no pile of them, which means that writers must take turns. The
// turn is held on the draft itself, and not on the folder, which a program may hold for its own reasons. A writer
// that waited finds the draft gone, renamed into place or removed by the one before, and makes another.
std::error_code WriteInTurn(const fs::path& draft, const fs::path& path, std::string_view bytes) {
    for (;;) {
        const OpenFile file(draft, O_WRONLY | O_CREAT);
        if (!file.IsOpen()) return LastError();
        file.Lock();
        if (!file.IsAt(draft)) continue;
        const bool written = (file.Empty() || file.Truncate()) && file.WriteAll(bytes) && file.Flush() &&
                             rename(draft.c_str(), path.c_str()) == 0;
        if (written) return {};
        const std::error_code error = LastError();
        unlink(draft.c_str());
        return error;
    }
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ignored;
    return ReadFile(path, ignored);
}

std::optional<std::string> ReadFile(const fs::path& path, std::error_code& error) {
    const OpenFile file(path, O_RDONLY);
    std::string bytes;
    error = file.IsOpen() && file.ReadAll(bytes) ? std::error_code() : LastError();
    if (error) return std::nullopt;
    return bytes;
}

std::error_code ReplaceFile(const fs::path& path, std::string_view bytes) {
    const fs::path folderPath = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    fs::create_directories(folderPath, error);
    if (error) return error;

    const OpenFile folder(folderPath, O_RDONLY | O_DIRECTORY);
    if (!folder.IsOpen()) return LastError();
    if (const auto error = WriteInTurn(fs::path(path) += ".tmp", path, bytes)) return error;
    folder.Flush();  // makes the rename last; the file is whole either way
    return {};
}

}  // namespace rr
