/*
 * Holds the one loaded set of debug switches for the process. Load replaces it from disk, and any
 * failure on the way leaves it empty, so Instance gives null. A pointer from Instance is good only
 * until the next Load or Unload.
 */
#include "app/util/game_config.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"
#include "engine/io/json_fields.h"

namespace rr {
namespace {

std::optional<GameConfig> loaded;

}  // namespace

void GameConfig::Load() {
    // Dropped first, so that a failed reload does not leave the old switches in force.
    Unload();
    const std::string path = (Directories::Current().persistent / "GameConfig.json").generic_string();
    LogInfo("Loading GameConfig: {}", path);

    // A pipe or a device would hold the start-up for as long as nobody writes to it.
    std::error_code unknown;
    // The error_code form reports failure through the type instead of throwing.
    const auto type = std::filesystem::status(path, unknown).type();
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::none && type != std::filesystem::file_type::directory) {
        return LogWarning("Fail to load GameConfig: {}: it is not a plain file", path);
    }
    const std::optional<std::string> text = ReadFile(path);
    if (!text) return LogInfo("Fail to load GameConfig: {}", path);
    try {
        // Assigned only once parsing and reading have both succeeded.
        loaded = JsonReader{.allowUnknownFields = true}.Read<GameConfig>(Json::Parse(*text));
    } catch (const DataError& error) {
        LogWarning("Fail to load GameConfig: {}: {}", path, error.what());
    }
}

void GameConfig::Unload() { loaded.reset(); }

const GameConfig* GameConfig::Instance() { return loaded ? &*loaded : nullptr; }

}  // namespace rr
