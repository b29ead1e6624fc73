/*
 * Overrides the player's movement and status in each update, except while the level is paused.
 */
#include "characters/player_move_system.h"

#include "characters/character.h"
#include "characters/character_life.h"
#include "characters/forbid_flag.h"
#include "level/level_global_data.h"

namespace rr {

void PlayerMoveSystem::OnUpdate(Frame& frame) {
    if (LevelGlobalData::Instance().levelPause) return;
    frame.Each<CharacterStatus, ForbidFlag>().With<Player>().Run([](CharacterStatus& status, ForbidFlag& forbid) {
        // Claimed anew every time, because whoever clears the ChaStateSystem claim clears this one
        // too.
        forbid.SetForbidFlag(ForbidFlagType::ForbidMove, SystemType::ChaStateSystem, true);
        if (status.status != CharacterStatusType::Dead) status.status = CharacterStatusType::Idle;
    });
}

}  // namespace rr
