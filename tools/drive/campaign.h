// The round of a player who works through the campaign: start a stage, see it through, spend what it paid. Like
// Autoplay, these read the game's state but act only by pointer.
#pragma once

#include "engine/io/json.h"

namespace rr {

class Driver;

// From the lobby, until the stage's play screen is up. The stage must be unlocked.
void EnterStage(Driver& driver, int stageID);

// Autoplays the running stage to its victory, reviving the keep whenever it falls, and returns to the lobby. A stage
// that goes on for ten minutes has stalled, which is an error that names each enemy left. The report has the `stage`,
// its `seconds`, the keep's `falls` and `lowest_hp` (also as the `lowest_percent` of its whole life, at its
// `lowest_second`), the second of its `first_fall`, the `train` at the end as a digit of quality for each unit, and the
// `gold_left` unspent.
Json FightStage(Driver& driver);

// In the lobby: opens the daily gift and every earned chest, unlocks the units it can afford, and then buys levels, the
// cheapest first.
void SpendRewards(Driver& driver);

}  // namespace rr
