/*
 * Clears the process-wide records in one pass, some by assigning a newly constructed value over
 * the shared instance and the others through their own Dispose. The constructor and destructor of
 * the guard both come here.
 */
#include "support/shared_data.h"

#include "ai/fsm.h"
#include "blackboard/blackboard_key.h"
#include "blackboard/variable_configs.h"
#include "characters/character.h"
#include "level/level_global_data.h"
#include "level/scene/marker_spawner_node.h"
#include "presentation/animation/animation_time_data.h"
#include "presentation/hud/floating_words_data.h"
#include "skills/character_skills.h"
#include "skills/skill_agent.h"
#include "skills/skill_hurt.h"
#include "triggers/trigger.h"

namespace rr {

// The list is kept by hand: a shared record that is not named here carries its contents from one
// test into the next. Running it twice in a row does no harm.
void FreshSharedData::Reset() {
    BlackboardSharedData::Instance() = BlackboardSharedData();
    CharacterInitBlackboardSharedData::Instance().Dispose();
    LevelGlobalData::Instance() = LevelGlobalData();
    AnimationTimeData::Instance() = AnimationTimeData();
    CharacterSharedData::Instance() = CharacterSharedData();
    SharedFloatingWordsData::Instance() = SharedFloatingWordsData();
    SharedSkillHurtDatas::Instance().Dispose();
    SkillCDSharedDatas::Instance().Dispose();
    SkillAgentSharedDatas::Instance().Dispose();
    MarkerSpawnerSharedData::Instance().Dispose();
    TriggerSharedData::Instance().Dispose();
    FSMSharedData::Instance().Dispose();
}

}  // namespace rr
