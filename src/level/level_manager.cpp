/*
 * Runs a level from entering to leaving it. OnEnter clears old state and asks for the
 * configuration; when that arrives, the configured events and the stage's spawn batches become one
 * list of waiting events. Each update advances the clock unless the level is paused, and judges
 * the whole list once for every level frame that has come due. Actions get the manager itself and
 * may change its state, so events are copied before they run. OnExit runs the end events while the
 * shop and screens still exist, then takes everything down.
 */
#include "level/level_manager.h"

#include <numeric>

#include "app/util/reach.h"
#include "assets/asset_adapter.h"
#include "engine/canvas/canvas_system.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "level/control/normal_level_controller.h"
#include "level/events/level_actions.h"
#include "level/level_goods_manager.h"
#include "level/level_gui_manager.h"
#include "level/level_system.h"
#include "level/lobby_to_level_utils.h"
#include "presentation/hud/hud_manager.h"
#include "skills/hits/skill_hit_debug_manager.h"
#include "tables/excel_index.h"
#include "tables/rows/stage_rows.h"

namespace rr {
namespace {

constexpr int32_t kRevivesPerLevel = 5;

// Until its stage has arrived, what the level's screens show is not yet what the player sees: a tap then was aimed at
// the screen before, or at darkness.
void MarkScreenAssembling(bool assembling) {
    if (CanvasSystem* canvases = CanvasSystem::Current()) canvases->SetAssembling(assembling);
}

// Each reason has its own bit: LevelEndSystem is 2 in the enum and gives 4. The remainder keeps
// the shift within 32 bits.
uint32_t BitOf(PauseFlag flag) { return 1u << (static_cast<uint32_t>(flag) % 32); }

LevelEvent MakeBatchEvent(const ExcelLevelSpawnBatch& batch) {
    // A frame of slack keeps rounding from cutting off the last run. With runs two frames apart it could add one.
    constexpr float kOneFrame = 0.01667f;
    constexpr float kTwoFrames = 0.033333335f;
    const float slack = batch.intervalTime > kTwoFrames ? kOneFrame : 0;
    // The first run is at startTime itself, hence one interval fewer than runs. Start 10, interval
    // 2 and 3 runs give 14 plus slack, which is frame 841, just past the last run on frame 840.
    const float endTime = batch.startTime + batch.intervalTime * static_cast<float>(batch.spawnTimes - 1) + slack;

    auto action = std::make_shared<LevelActionDynamicSpawnByExcel>();
    action->spawnExcelID = batch.id;
    return {.levelTrigger = LevelTrigger::Loop(batch.startTime, batch.intervalTime, endTime),
            .actionType = LevelActionDynamicSpawnByExcel::kType,
            .levelEventAction = std::move(action)};
}

// The number of monsters that come before each wave but the first.
void InitLevelExps(int32_t levelStageID) {
    auto* exps = World::Default() ? World::Default()->Singleton<LevelExps>() : nullptr;
    if (!exps) return;

    exps->levelExps.clear();
    int32_t total = 0;
    const ExcelLevelSpawnBatch* previous = nullptr;
    // Relies on the batches of a wave standing together. If wave 1 spawns {3, 2} four times and
    // wave 2 spawns {5} twice, the list gets 20 and then 30 when wave 3 begins. The total after
    // the last wave is not added.
    for (const auto* batch : ExcelIndexReorganize::Instance().levelIDToLevelSpawnBatch.Find(levelStageID)) {
        if (previous && previous->wave != batch->wave) exps->levelExps.push_back(total);
        total += std::accumulate(batch->spawnNum.begin(), batch->spawnNum.end(), 0) * batch->spawnTimes;
        previous = batch;
    }
}

// The shop that is closing must be gone before the next visit opens it again.
Routine DelayOpenShop() {
    co_await NextFrame();
    LevelGUIManager::ShowShop();
}

}  // namespace

void LevelManager::PauseTimeTick(PauseFlag flag) {
    // Bits are not counted: pausing twice for the same reason takes one resume to undo.
    levelPauseFlag_ |= BitOf(flag);
    LevelGlobalData::Instance().levelPause = true;
}

void LevelManager::ResumeTimeTick(PauseFlag flag) {
    levelPauseFlag_ &= ~BitOf(flag);
    if (!IsPauseTimeTick()) LevelGlobalData::Instance().levelPause = false;
}

// Every positive value shows the shop again a frame later, so counting down from 2 to 1 opens the
// next visit while the pause stays. Reaching 0 releases the pause, but only if a shop had been
// opened.
void LevelManager::SetOpenShopCount(int32_t value) {
    openShopCount_ = value;
    if (value > 0) {
        isShopOpened_ = true;
        PauseTimeTick(PauseFlag::OpenShop);
        // The pause just set does not hold this routine back, because OnUpdate steps the routines
        // before it looks at the pause.
        routines_.Start(DelayOpenShop());
    } else if (isShopOpened_) {
        isShopOpened_ = false;
        openShopCount_ = 0;
        ResumeTimeTick(PauseFlag::OpenShop);
    }
}

void LevelManager::OnEnter() {
    MarkScreenAssembling(true);
    ForgetLevel();
    wave = 0;
    levelTime_ = 0;
    levelFrame_ = 0;
    LevelGoodsManager::Initialize(levelStageID);
    LevelGUIManager::Initialize();
    LobbyToLevelUtils::OnEnterLevel();

    // The load may finish after the level was left or entered anew. ForgetLevel drops this token,
    // the callback's weak pointer expires, and the late configuration is ignored.
    awaitsConfig_ = std::make_shared<bool>(true);
    AssetAdapter::LoadAsync<LevelConfig>(levelConfig, [this, awaited = std::weak_ptr(awaitsConfig_)](auto config) {
        if (!awaited.expired()) OnLevelConfigLoaded(std::move(config));
    });
}

void LevelManager::OnLevelConfigLoaded(std::shared_ptr<const LevelConfig> config) {
    awaitsConfig_.reset();
    // If loading failed, currentLevel_ stays null, so the clock does not advance and EndLevel has
    // nothing to do.
    if (!config) return;

    // Has to come before StartLevel, which fills the LevelExps singleton on the level system's
    // entity. It also reads the configuration before the move empties the pointer.
    LevelSystem::Initialize(*config, levelStageID);
    currentLevel_ = std::move(config);
    StartLevel();
    AttachChildNodes();
}

void LevelManager::AttachChildNodes() {
    if (World* world = World::Default()) AttachNode(std::make_shared<NormalLevelController>(*world, *this));
    AttachNode(std::make_shared<HUDManager>());
    // The debug manager is made once and attached again for later levels, while the other nodes
    // are made anew each time.
    if (!skillHitDebug_) skillHitDebug_ = std::make_shared<SkillHitDebugManager>();
    AttachNode(skillHitDebug_);
}

void LevelManager::StartLevel() {
    // Configured events enter the list before the spawn batches, so when both fall due on the same
    // frame the configured ones run first.
    AddConfiguredEvents();
    AddSpawnBatchEvents();
    if (ExcelLevelStages::Find(levelStageID)) {
        reviveTimes = 0;
        maxReviveTimes_ = kRevivesPerLevel;
    }
    RunEventsOfType(LevelTriggerType::LevelBegin);
    InitLevelExps(levelStageID);
}

void LevelManager::AddConfiguredEvents() {
    const std::vector<LevelEvent>& events = currentLevel_->levelEvents;
    for (size_t i = 0; i < events.size(); ++i) {
        // Judging a Time or Loop indexes its times without a check, so an incomplete one must not
        // enter the list.
        if (events[i].levelTrigger.IsComplete()) {
            waitToExecutes_.push_back(events[i]);
        } else {
            LogError("[LevelManager.StartLevel] Event {} of {} lacks a time and is left out", i, levelConfig);
        }
    }
}

void LevelManager::AddSpawnBatchEvents() {
    levelSpawnEndTime_ = 0;
    for (const ExcelLevelSpawnBatch& batch : ExcelLevelSpawnBatch::Rows()) {
        if (batch.levelStageID != levelStageID) continue;

        // Takes the latest start, not the latest run: batches starting at 5, 40 and 20 seconds
        // give 40. KillAll waits for this time.
        levelSpawnEndTime_ = std::max(levelSpawnEndTime_, batch.startTime);
        if (batch.spawnTimes >= 1) {
            waitToExecutes_.push_back(MakeBatchEvent(batch));
        } else {
            LogError(
                "[LevelManager.StartLevel] ExcelLevelSpawnBatch(id:{}) error: excel.spawnTimes is {}, less or equal "
                "to 0",
                batch.id, batch.spawnTimes);
        }
    }
}

void LevelManager::RunEvent(const LevelEvent& event) {
    MarkRan(event.levelTrigger.triggerType);
    if (!event.levelEventAction) return;
    MarkRan(event.actionType);
    event.levelEventAction->OnExecute(*this);
}

void LevelManager::RunEventsOfType(LevelTriggerType type) {
    const auto isOfType = [type](const LevelEvent& event) { return event.levelTrigger.triggerType == type; };
    // Goes through a copy, since an action may change the waiting list and invalidate its
    // iterators. The copied events share ownership of their actions, which therefore stay alive
    // while they run.
    for (const LevelEvent& event : std::vector(waitToExecutes_)) {
        if (isOfType(event)) RunEvent(event);
    }
    std::erase_if(waitToExecutes_, isOfType);
}

void LevelManager::OnUpdate() {
    MarkScreenAssembling(LevelGlobalData::Instance().levelLoadFlag != LevelLoadFlag::All);
    routines_.Step();
    if (currentLevel_ && !IsPauseTimeTick()) AdvanceClock();
}

void LevelManager::AdvanceClock() {
    if (!stopAccTime) levelTime_ += Time::Delta();

    // A stopped clock still gives one frame an update, to the events that watch the battle. It owes those afterwards.
    const int32_t dueFrame = ToLevelFrame(levelTime_);
    const int32_t lastFrame = stopAccTime ? std::max(dueFrame, levelFrame_) : dueFrame;
    // levelFrame_ is the next frame to judge. If it is 1 and the clock reads 0.06 seconds, frames
    // 1, 2 and 3 are judged and it ends at 4, so a slow update skips no frame.
    for (; levelFrame_ <= lastFrame; ++levelFrame_) DoLevelEvents();
}

void LevelManager::DoLevelEvents() {
    for (size_t i = 0; i < waitToExecutes_.size();) {
        const LevelEvent& event = waitToExecutes_[i];
        // Made afresh for each event, so when an action changes stopAccTime, the events after it
        // in the same frame already see the change.
        const LevelMoment moment{levelFrame_, stopAccTime, levelSpawnEndTime_};
        const TriggerVerdict verdict = event.active ? JudgeLevelTrigger(event.levelTrigger, moment) : TriggerVerdict{};
        // The event is copied before the erase, which leaves the reference pointing at another
        // element or past the end.
        const std::optional<LevelEvent> due = verdict.runs ? std::optional(event) : std::nullopt;

        if (verdict.finished) {
            // The index stays put, because the next event moves into the gap: with the second of
            // three erased, the third is now at 1.
            waitToExecutes_.erase(waitToExecutes_.begin() + static_cast<ptrdiff_t>(i));
        } else {
            ++i;
        }
        if (due) RunEvent(*due);
    }
}

void LevelManager::OnExit() {
    LobbyToLevelUtils::OnExitLevel();
    // End events still need currentLevel_ and the waiting list, and their actions may use the shop
    // or the screens. So this comes before those are dropped, and ForgetLevel comes near the end.
    EndLevel();
    LevelGUIManager::Uninitialize();
    LevelGoodsManager::Uninitialize();
    LevelSystem::Uninitialize();
    DetachAllChildren();
    ForgetLevel();
    MarkScreenAssembling(false);
}

// Left before its configuration arrived, a level has no shared state of its own to reset.
void LevelManager::EndLevel() {
    if (!currentLevel_) return;
    LevelGlobalData::Instance().Dispose();
    RunEventsOfType(LevelTriggerType::LevelEnd);
}

void LevelManager::ForgetLevel() {
    // Also stops a shop that was waiting for its next frame, which would otherwise open after the
    // level has gone.
    routines_.StopAll();
    awaitsConfig_.reset();
    currentLevel_.reset();
    waitToExecutes_.clear();
    stopAccTime = false;
    levelPauseFlag_ = 0;
    openShopCount_ = 0;
    isShopOpened_ = false;
}

}  // namespace rr
