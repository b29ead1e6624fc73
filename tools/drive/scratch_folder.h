#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "drive/driver.h"

namespace rr {

// A new player's data folder, which goes with all that is in it.
struct ScratchFolder {
    ScratchFolder() : path((std::filesystem::temp_directory_path() / "ringrail-drive-XXXXXX").string()) {
        if (!mkdtemp(path.data())) throw DriveError("cannot create " + path);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path;
};

}  // namespace rr
