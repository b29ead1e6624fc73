// What the `state` line tells of the running game.
#pragma once

#include <optional>
#include <string_view>

#include "engine/io/json.h"

namespace rr {

class Driver;

enum class GamePhase { Starting, Title, Lobby, Level };
GamePhase CurrentPhase();

// 0 outside a level.
int64_t KeepHp(Driver& driver);
int64_t KeepMaxHp(Driver& driver);

// Each enemy still alive: who it is, where, in which state of its machine, what it is spared, and its health.
Json EnemyDetails(Driver& driver);

// Every field. Those of a level are 0 outside one.
Json GameState(Driver& driver);
// Nothing when there is no such field.
std::optional<Json> StateField(Driver& driver, std::string_view name);

}  // namespace rr
