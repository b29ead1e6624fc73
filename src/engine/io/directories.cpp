/*
 * Holds one process-wide set of folders, worked out from the running program on first use.
 * ScopedDirectories copies that set, overrides the paths it was given and puts the copy back when
 * destroyed, so nested scopes must end in reverse order.
 */
#include "engine/io/directories.h"

#include "engine/core/log.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

Directories& InUse() {
    static Directories directories = Directories::BesideProgram();
    return directories;
}

// Programs sit in bin/ or, as the tests do, in a folder below it.
fs::path FolderHoldingBin(const fs::path& program) {
    // /opt/game/bin/run and /opt/game/bin/tests/run both give /opt/game; /opt/game/run gives its
    // own folder.
    const fs::path folder = program.parent_path();
    if (folder.filename() == "bin") return folder.parent_path();
    if (folder.parent_path().filename() == "bin") return folder.parent_path().parent_path();
    return folder;
}

void Override(fs::path& directory, const fs::path& wanted) {
    if (wanted.empty()) return;
    const fs::path normal = fs::absolute(wanted).lexically_normal();
    // A trailing slash leaves an empty filename, so /data/ becomes /data through its parent.
    directory = normal.has_filename() ? normal : normal.parent_path();
}

}  // namespace

Directories Directories::BesideProgram() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const fs::path application = error ? fs::current_path() : FolderHoldingBin(program);
    return {application, application / "content", application / "data"};
}

const Directories& Directories::Current() { return InUse(); }

ScopedDirectories::ScopedDirectories(const Directories& directories) : replaced_(InUse()) {
    Override(InUse().application, directories.application);
    Override(InUse().streaming, directories.streaming);
    Override(InUse().persistent, directories.persistent);

    std::error_code error;
    // Creation is skipped when no persistent path was given; a failure is only logged, and the new
    // paths stay in force.
    if (!directories.persistent.empty()) fs::create_directories(InUse().persistent, error);
    if (error) LogError("Cannot create the data folder {}: {}", InUse().persistent.string(), error.message());
}

ScopedDirectories::~ScopedDirectories() { InUse() = replaced_; }

}  // namespace rr
