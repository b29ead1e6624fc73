// Carries the units' levels from the lobby into a battle, as the records of level/lobby_to_level.h.
#pragma once

namespace rr::LobbyToLevelUtils {

// Builds them in the default world from the profile as it is now.
void OnEnterLevel();
void OnExitLevel();

}  // namespace rr::LobbyToLevelUtils
