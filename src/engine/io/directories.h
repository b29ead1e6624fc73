#pragma once

#include <filesystem>

namespace rr {

// Where the game's files are. Every path is absolute and has no trailing slash.
struct Directories {
    std::filesystem::path application;  // the build or install folder, which holds bin/
    std::filesystem::path streaming;    // the baked content: bundles, catalog and built-in resources
    std::filesystem::path persistent;   // the save, GameConfig.json and caches; the only one written to

    // Found from the program's own location, wherever it was started from: streaming is <application>/content and
    // persistent is <application>/data. The game replaces the latter with the player's own folder.
    static Directories BesideProgram();

    // BesideProgram(), unless a ScopedDirectories is alive.
    static const Directories& Current();
};

// Sets the directories for as long as it lives, and creates the persistent one. An empty path keeps its present value.
class ScopedDirectories {
public:
    explicit ScopedDirectories(const Directories& directories);
    ScopedDirectories(const ScopedDirectories&) = delete;
    ScopedDirectories& operator=(const ScopedDirectories&) = delete;
    ~ScopedDirectories();

private:
    Directories replaced_;
};

}  // namespace rr
