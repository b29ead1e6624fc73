#include "app/util/game_config.h"

#include "engine/core/log.h"
#include "engine/io/directories.h"
#include "engine/io/file.h"
#include "engine/io/json_fields.h"

namespace rr {
namespace {

std::optional<GameConfig> loaded;

}  // namespace

void GameConfig::Load() {
    Unload();
    const std::string path = (Directories::Current().persistent / "GameConfig.json").generic_string();
    LogInfo("Loading GameConfig: {}", path);

    const std::optional<std::string> text = ReadFile(path);
    if (!text) return LogInfo("Fail to load GameConfig: {}", path);
    try {
        loaded = JsonReader{.allowUnknownFields = true}.Read<GameConfig>(Json::Parse(*text));
    } catch (const DataError& error) {
        LogWarning("Fail to load GameConfig: {}: {}", path, error.what());
    }
}

void GameConfig::Unload() { loaded.reset(); }

const GameConfig* GameConfig::Instance() { return loaded ? &*loaded : nullptr; }

}  // namespace rr
