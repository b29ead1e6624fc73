#pragma once

#include "engine/core/fields.h"

namespace rr {

// Debug switches, from the optional GameConfig.json in the player's data folder.
struct GameConfig {
    bool enableDebugSkillHit = false;   // draws the shapes that skills hit with
    bool enableDebugRenderers = false;  // part of the format; nothing acts on it
    RR_FIELDS(enableDebugSkillHit, enableDebugRenderers)

    // A file that cannot be read is reported and counts as missing.
    static void Load();
    static void Unload();

    static const GameConfig* Instance();  // null without a file
    static bool IsValid() { return Instance() != nullptr; }
};

}  // namespace rr
