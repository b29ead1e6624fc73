// The things that a level event can do. A new one is a struct here and a name in the family of level_config.cpp.
#pragma once

#include "characters/character.h"
#include "level/events/level_config.h"
#include "level/level_gui_manager.h"

namespace rr {

struct LevelActionSpawnAtMarker : LevelEventAction {
    static constexpr auto kType = LevelActionType::SpawnAtMarker;

    int32_t spawnID = 0;  // LevelSpawn row
    int32_t markerID = 0;
    CharacterCamp camp = CharacterCamp::Enemy;
    int32_t spawnCount = 0;
    RR_FIELDS(spawnID, markerID, camp, spawnCount)

    void OnExecute(LevelManager& level) const override;
};

struct LevelActionCreateLevelUI : LevelEventAction {
    static constexpr auto kType = LevelActionType::CreateLevelUI;

    LevelUIType levelUIEnum = LevelUIType::CommonUIPlay;
    bool isShowLevelUI = false;  // false closes it
    RR_FIELDS(levelUIEnum, isShowLevelUI)

    void OnExecute(LevelManager& level) const override;
};

struct LevelActionOptionShop : LevelEventAction {
    static constexpr auto kType = LevelActionType::LevelShop;

    void OnExecute(LevelManager& level) const override;
};

// Stops the level clock, and with it the waves, or lets it run again. The battle goes on.
struct LevelActionStopAccTime : LevelEventAction {
    static constexpr auto kType = LevelActionType::StopAccTime;

    bool stopAccTime = false;
    RR_FIELDS(stopAccTime)

    void OnExecute(LevelManager& level) const override;
};

// Wins the level: saves what it earned, slows the game, and shows the result once the last enemy has left the field.
struct LevelActionPlayReward : LevelEventAction {
    static constexpr auto kType = LevelActionType::PlayReward;

    void OnExecute(LevelManager& level) const override;
};

enum class DamageMethod : int32_t { SpecValue = 1, Pct = 2 };
RR_ENUM(DamageMethod, SpecValue, Pct)

// Silently takes hit points from every character but the player and those listed: from the player's units too.
struct LevelActionDamageExpect : LevelEventAction {
    static constexpr auto kType = LevelActionType::DamageExcept;

    DamageMethod specDamageMethod{};
    int32_t specValue = 0;              // in the units of the Hp attribute
    float pct = 0;                      // percent of what it has left
    std::vector<int32_t> exceptChaIDs;  // LevelSpawn rows
    RR_FIELDS(specDamageMethod, specValue, pct, exceptChaIDs)

    void OnExecute(LevelManager& level) const override;

private:
    int64_t DamageTo(int64_t hp) const;
};

struct LevelActionShowLevelTips : LevelEventAction {
    static constexpr auto kType = LevelActionType::ShowLevelTips;

    int32_t tipsID = 0;         // which of the play screen's tips
    int32_t tipLanguageID = 0;  // Language row
    RR_FIELDS(tipsID, tipLanguageID)

    void OnExecute(LevelManager& level) const override;
};

struct LevelActionCloseLevelTips : LevelEventAction {
    static constexpr auto kType = LevelActionType::CloseLevelTips;

    int32_t tipsID = 0;
    RR_FIELDS(tipsID)

    void OnExecute(LevelManager& level) const override;
};

// Spawns a batch once. Each of a stage's batches gets such an event by itself.
struct LevelActionDynamicSpawnByExcel : LevelEventAction {
    static constexpr auto kType = LevelActionType::DynamicSpawnByExcel;

    int32_t spawnExcelID = 0;  // LevelSpawnBatch row
    RR_FIELDS(spawnExcelID)

    void OnExecute(LevelManager& level) const override;
};

// Drops one of the listed props, unless this event's last one is still there.
struct LevelActionSpawnSceneProp : LevelEventAction {
    static constexpr auto kType = LevelActionType::SpawnSceneProp;

    std::vector<int32_t> scenePropIDs;  // ScenePropAward rows
    int32_t spawnScenePropMarkerID = 0;
    bool multiScenePropExist = false;  // these two are not read
    int32_t spawnScenePropCount = 0;
    RR_FIELDS(scenePropIDs, spawnScenePropMarkerID, multiScenePropExist, spawnScenePropCount)

    void OnExecute(LevelManager& level) const override;
};

// Plays an effect that belongs to the player character.
struct LevelActionCreateSfx : LevelEventAction {
    static constexpr auto kType = LevelActionType::CreateSFX;

    int32_t sfxID = 0;    // SpecialEffects row
    int32_t spawnID = 0;  // the first character of this LevelSpawn row is its target; 0 for none
    Vec3 targetPosition{0};
    RR_FIELDS(sfxID, spawnID, targetPosition)

    void OnExecute(LevelManager& level) const override;
};

}  // namespace rr
