// The level phase: attached while a level is played, and the same object for every level. It loads the level's
// configuration, has its world built, and runs its events on a clock of 60 frames a second, visiting every frame once
// however long an update takes. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/nodes/manager_node.h"
#include "engine/core/routine.h"
#include "level/events/level_config.h"
#include "level/level_global_data.h"

namespace rr {

class LevelManager : public ManagerNode<LevelManager> {
public:
    LevelManager() : ManagerNode("LevelManager") {}

    // Both are set before it is attached.
    std::string levelConfig;   // project path
    int32_t levelStageID = 0;  // LevelStages row

    int32_t wave = 0;          // of the batch that spawned last
    bool stopAccTime = false;  // the clock stands, but the battle and the events that watch it go on
    int32_t reviveTimes = 0;   // used in this level

    // Null until the configuration has loaded, and again once the level is left.
    const LevelConfig* CurrentLevel() const { return currentLevel_.get(); }
    float LevelTime() const { return levelTime_; }  // seconds
    int32_t MaxReviveTimes() const { return maxReviveTimes_; }

    // The clock and the battle stand still while any reason is held. Holding one twice is holding it once.
    void PauseTimeTick(PauseFlag flag);
    void ResumeTimeTick(PauseFlag flag);
    bool IsPauseTimeTick() const { return levelPauseFlag_ != 0; }

    // The shop visits that the player is owed. Setting it above 0 pauses the level and opens the shop in the next
    // frame; the shop counts it down as it closes, and at 0 the level goes on.
    int32_t OpenShopCount() const { return openShopCount_; }
    void SetOpenShopCount(int32_t value);

    // For work that spans frames and must not outlast the level.
    RoutineHost& Routines() { return routines_; }

private:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    void OnLevelConfigLoaded(std::shared_ptr<const LevelConfig> config);
    void AttachChildNodes();
    void StartLevel();
    void AddConfiguredEvents();
    void AddSpawnBatchEvents();
    void RunEvent(const LevelEvent& event);
    void RunEventsOfType(LevelTriggerType type);
    void AdvanceClock();
    void DoLevelEvents();
    void EndLevel();
    void ForgetLevel();

    std::shared_ptr<const LevelConfig> currentLevel_;
    std::shared_ptr<bool> awaitsConfig_;      // a load that answers after this is gone is for an earlier level
    std::vector<LevelEvent> waitToExecutes_;  // the events that have not finished, in their order of evaluation
    RoutineHost routines_;
    std::shared_ptr<LogicNode> skillHitDebug_;  // made for the first level and attached for every one

    float levelTime_ = 0;
    int32_t levelFrame_ = 0;       // the next one to evaluate
    float levelSpawnEndTime_ = 0;  // seconds: when the last batch starts
    uint32_t levelPauseFlag_ = 0;  // a bit for each PauseFlag
    int32_t maxReviveTimes_ = 0;
    int32_t openShopCount_ = 0;
    bool isShopOpened_ = false;
};

}  // namespace rr
