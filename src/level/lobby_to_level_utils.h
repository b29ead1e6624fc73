// Carries the units' levels from the lobby into a battle, as the records of level/lobby_to_level.h.
#pragma once

#include <string_view>

#include "characters/attributes/atb_type.h"

namespace rr {
struct ExcelRoleLevelUpList;
}

namespace rr::LobbyToLevelUtils {

// Builds them in the default world from the profile as it is now.
void OnEnterLevel();
void OnExitLevel();

// 0 for an attribute that the row does not list, and the last value of one it lists twice. Lists of unequal length are
// an error, logged in the name of `reader`.
int GetMainAtbValue(const ExcelRoleLevelUpList& row, AtbType type, std::string_view reader = "LobbyToLevelUtils");

}  // namespace rr::LobbyToLevelUtils
