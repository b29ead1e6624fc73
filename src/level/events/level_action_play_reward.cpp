/*
 * Turns a won level into saved progress and a result screen. OnExecute records the win and its
 * chests, works out the rewards from the stage's table rows, credits them, announces the end and
 * saves. Only then does a routine slow time, wait until the field is empty and hand the same
 * rewards to the screen, so leaving during the wait costs the screen and not the record.
 */
#include <algorithm>

#include "app/constants/global_constant.h"
#include "app/messages/event_manager.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/spawning/player_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "level/events/enemy_count.h"
#include "level/events/level_actions.h"
#include "level/level_manager.h"
#include "progress/Profile.pb.h"
#include "progress/game_profile_manager.h"
#include "tables/excel_index.h"
#include "tables/rows/stage_rows.h"

namespace rr {
namespace {

constexpr float kVictoryTimeScale = 0.33333f;

// Slows time for as long as it lives. The destructor sets 1 and not the earlier scale, so two must
// not overlap, and a copy would bring full speed back too early.
struct SlowMotion {
    SlowMotion() { Time::SetScale(kVictoryTimeScale); }
    SlowMotion(const SlowMotion&) = delete;
    ~SlowMotion() { Time::SetScale(1); }
};

// A chest is earned by ending the level with at least its share of hit points.
void UpdateLevelAwardInfo(const World& world, int32_t stageID, GameProfile::LevelAwardInfo& awardInfo) {
    const auto targets = GlobalConstant::GetFloatArray("MainLvlRewardTarget");
    if (!targets) return;
    const Entity player = PlayerSystemExtensions::TryGetPlayer(world);
    if (!player) return LogInfo("[LevelActionPlayReward.UpdateLevelAwardInfo] Player Entity is null");
    if (!ExcelLevelStages::Find(stageID)) {
        return LogInfo("[LevelActionPlayReward.UpdateLevelAwardInfo] Excel level stage {} is null", stageID);
    }
    const auto* attributes = world.Find<CharacterAtbTree>(player);
    if (!attributes) return;

    const auto maxHp = static_cast<float>(attributes->GetAtb(AtbType::MaxHp));
    // With no maximum the ratio is 0 instead of a division by zero. 150 of 200 hit points give
    // 0.75, which earns targets of 0.5 and 0.75 but not 1.
    const float ratio = maxHp == 0 ? 0 : static_cast<float>(attributes->GetAtb(AtbType::Hp)) / maxHp;
    for (uint32_t chest = 0; chest < targets->size(); ++chest) {
        // A chest is known by its position in the target array. It is added once however often the
        // level is won, and a poorer win later takes none away.
        const bool earnedBefore = std::ranges::count(awardInfo.openingindices(), chest) > 0;
        if (ratio >= (*targets)[chest] && !earnedBefore) awardInfo.add_openingindices(chest);
    }
}

void RecordWin(const World& world, int32_t stageID, GameProfileManager& profile) {
    profile.AddCompletedLevelID(stageID);
    GameProfile::LevelAwardInfo* awardInfo = profile.GetLevelAwardInfo(stageID);
    if (!awardInfo) {
        GameProfile::LevelAwardInfo fresh;
        fresh.set_levelid(stageID);
        // The work goes on with the pointer that the profile returns, since `fresh` ends with this
        // block.
        awardInfo = profile.AddLevelAwardInfo(fresh);
    }
    if (awardInfo) UpdateLevelAwardInfo(world, stageID, *awardInfo);
}

std::vector<LevelReward> GetLevelRewards(int32_t stageID, int32_t wave) {
    const ExcelLevelStages* stage = ExcelLevelStages::Find(stageID);
    if (!stage) {
        LogInfo("[LevelActionPlayReward.GetLevelRewards] Excel level stage {} is null", stageID);
        return {};
    }

    std::vector<LevelReward> rewards;
    for (const auto* row : ExcelIndexReorganize::Instance().groupIDToRewardGroups.Find(stage->awardGroupID)) {
        // Rewards add up over the waves: at wave 3 the rows of waves 1 to 3 count and that of wave
        // 4 does not. An item can therefore appear more than once.
        if (row->wave > wave) continue;
        // Items and counts are read in pairs, so a row of unequal lengths is dropped whole while
        // the others still count.
        if (row->fixedAwardIDs.size() != row->awardCounts.size()) {
            LogError(
                "[LevelActionPlayReward.GetLevelRewards] fixedAwardIDs count({}) mismatch awardCounts count({}). "
                "reward id is {}",
                row->fixedAwardIDs.size(), row->awardCounts.size(), row->id);
            continue;
        }
        for (size_t k = 0; k < row->fixedAwardIDs.size(); ++k) {
            rewards.push_back({row->fixedAwardIDs[k], row->awardCounts[k]});
        }
    }
    return rewards;
}

// Leaving the level stops it, which ends the slow motion and shows nothing.
Routine ShowResultOnceFieldIsClear(World* world, std::vector<LevelReward> rewards) {
    {
        // The inner block ends the slow motion before the result is shown.
        const SlowMotion slowMotion;
        do {
            co_await NextFrame();
        } while (CountEnemies(*world).onField > 0);
    }
    LogInfo("Show UIPlayResultView");
    LevelGUIManager::ShowResult(std::move(rewards));
}

}  // namespace

void LevelActionPlayReward::OnExecute(LevelManager& level) const {
    World* world = World::Default();
    GameProfileManager* profile = GameProfileManager::Instance();
    // Without a world nothing happens at all: no record, no end event and no result.
    if (!world) return;

    // Without a profile the level still ends and shows what it was worth; only the keeping of it is left out.
    LogInfo("Level Finish");
    if (profile) RecordWin(*world, level.levelStageID, *profile);
    std::vector<LevelReward> rewards = GetLevelRewards(level.levelStageID, level.wave);
    if (profile) {
        for (const LevelReward& reward : rewards) profile->AddItemCount(reward.itemID, reward.itemCount);
    }
    EventManager::Dispatch(EventIDs::EventEndLevel, EventEndLevel{level.levelStageID, true}, false);
    if (profile) profile->Save();

    // The rewards are moved away only here, after the loop that credits them has read them.
    level.Routines().Start(ShowResultOnceFieldIsClear(world, std::move(rewards)));
}

}  // namespace rr
