#pragma once

#include <stdexcept>

#include "app/boot/data_folder_lock.h"
#include "engine/host/engine.h"

namespace rr {

// Its text tells the player how to rebuild the content.
class DamagedContentError : public std::runtime_error {
public:
    DamagedContentError();
};

// The whole game: an engine with the game's systems in its world and the start scene loaded. Its first frame begins
// the start-up, and destroying it quits.
class Game : public Engine {
public:
    // Throws std::runtime_error when there is no window or no start scene to be had, and DataFolderInUseError when
    // another copy of the game is using the data folder.
    explicit Game(const EngineOptions& options);

    // The content could not be read, so start-up can never end. Run returns when that happens.
    bool StartFailed() const;
    // The file to name to the player then: a bundle, the catalog, or a table that did not load.
    std::string FailedFile() const;

private:
    DataFolderLock folderLock_;
    Subscription quitOnFailure_;
};

}  // namespace rr
