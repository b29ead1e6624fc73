/*
 * Carries out what level events ask for, each action by its own OnExecute. Some change the level,
 * the screens or the hit points at once; others send a request or a message for spawning, props,
 * effects and tips. The helpers at the top look up markers, table rows and entities for them, and
 * an action that lacks its marker or its world ends without effect.
 */
#include "level/events/level_actions.h"

#include <algorithm>

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_manager.h"
#include "characters/attributes/character_atb_tree.h"
#include "characters/spawning/monster_system.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"
#include "level/level_manager.h"
#include "level/level_messages.h"
#include "level/scene/scene_prop_messages.h"
#include "level/scene/scene_prop_system.h"
#include "skills/skill_requests.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/stage_rows.h"

namespace rr {
namespace {

constexpr int32_t kPropSeeds = 10000;

// Both failures are logged here and give null, so a caller has only to return. The prefix names
// the caller in the log.
const MarkerSpawnerNode* FindMarker(int32_t markerID, std::string_view logPrefix = "") {
    const MarkerSpawnerSharedData& markers = MarkerSpawnerSharedData::Instance();
    if (!markers.isCreated) {
        LogError("{}MarkerSpawnerSharedData is not created!", logPrefix);
        return nullptr;
    }
    const MarkerSpawnerNode* marker = markers.spawnedNodes.Find(markerID);
    if (!marker) LogError("{}Fail to get MarkerSpawnerNode with MarkerID {}!", logPrefix, markerID);
    return marker;
}

// False when the character's rows are missing.
bool RequestSpawn(const SpawnMonsterRequest& request) {
    const ExcelLevelSpawn* spawn = ExcelLevelSpawn::Find(request.id);
    // Both rows are checked before the request is queued, so a spawn row that names an unknown
    // character is turned away here.
    if (!spawn || !ExcelCharacterList::Find(spawn->chaID)) return false;
    MonsterSystemExtensions::AddSpawnRequest(request);
    return true;
}

bool PropExists(World& world, int32_t index) {
    bool found = false;
    // The result is or-ed because the pass goes on after a match, and a later prop must not clear
    // it.
    world.Each<const ScenePropIndex>().Run([&](const ScenePropIndex& prop) { found |= prop.index == index; });
    return found;
}

Entity FirstCharacterOf(int32_t spawnID) {
    Entity first;
    if (spawnID <= 0 || !World::Default()) return first;
    World::Default()->Each<const CharacterInfo>().Run([&](Entity entity, const CharacterInfo& info) {
        // The pass has no early end, so the check on `first` is what keeps the first match.
        if (!first && info.spawnID == spawnID) first = entity;
    });
    return first;
}

}  // namespace

void LevelActionSpawnAtMarker::OnExecute(LevelManager&) const {
    const MarkerSpawnerNode* marker = FindMarker(markerID);
    if (marker) RequestSpawn({.id = spawnID, .count = spawnCount, .camp = camp, .markerSpawner = *marker});
}

void LevelActionDynamicSpawnByExcel::OnExecute(LevelManager& level) const {
    const ExcelLevelSpawnBatch* batch = ExcelLevelSpawnBatch::Find(spawnExcelID);
    const MarkerSpawnerNode* marker = batch ? FindMarker(batch->markID) : nullptr;
    // One check covers a missing batch and a missing marker, since without a batch no marker is
    // looked up.
    if (!marker) return;
    if (batch->spawnID.size() != batch->spawnNum.size()) {
        return LogError(
            "Length of spawnIDs of ExcelLevelSpawnBatch is {}. Length of spawnNums of ExcelLevelSpawnBatch is {}!",
            batch->spawnID.size(), batch->spawnNum.size());
    }

    for (size_t i = 0; i < batch->spawnID.size(); ++i) {
        const SpawnMonsterRequest request{.id = batch->spawnID[i],
                                          .count = batch->spawnNum[i],
                                          .camp = static_cast<CharacterCamp>(batch->camp),
                                          .hpMultiple = batch->hpMultiple,
                                          .markerSpawner = *marker};
        // A bad row ends the batch, but requests already made stand: if the second of three is
        // bad, only the first spawns. The wave moves on only after an accepted request, and it
        // later decides which rewards a win pays.
        if (!RequestSpawn(request)) return;
        level.wave = batch->wave;
    }
}

void LevelActionCreateLevelUI::OnExecute(LevelManager&) const {
    LevelGUIManager* screens = LevelGUIManager::Instance();
    if (screens) isShowLevelUI ? screens->ShowUI(levelUIEnum) : screens->CloseUI(levelUIEnum);
}

void LevelActionOptionShop::OnExecute(LevelManager&) const { LevelGUIManager::ShowShop(); }

void LevelActionStopAccTime::OnExecute(LevelManager& level) const { level.stopAccTime = stopAccTime; }

// An unset method takes nothing. At 25 percent, 80 hit points lose 20.
int64_t LevelActionDamageExpect::DamageTo(int64_t hp) const {
    if (specDamageMethod == DamageMethod::SpecValue) return specValue;
    if (specDamageMethod != DamageMethod::Pct) return 0;
    // A float cannot hold every large number of hit points, and what it rounds away must not let anyone survive 100%.
    return pct >= 100 ? hp : ToInt<int64_t>(static_cast<float>(hp) * (pct / 100));
}

void LevelActionDamageExpect::OnExecute(LevelManager&) const {
    if (!World::Default()) return;
    World& world = *World::Default();
    for (const Entity monster : MonsterSystemExtensions::GetAllMonsters(world)) {
        // The list is matched against the spawn row, so characters from one row are spared
        // together.
        if (std::ranges::count(exceptChaIDs, world.Get<CharacterInfo>(monster).spawnID) > 0) continue;
        auto& attributes = world.Get<CharacterAtbTree>(monster);
        const int64_t hp = attributes.GetAtb(AtbType::Hp);
        // Fixed damage can exceed what is left: 30 less 50 ends at 0, not below.
        attributes.SetAtb(AtbType::Hp, std::max<int64_t>(0, hp - DamageTo(hp)));
    }
}

void LevelActionShowLevelTips::OnExecute(LevelManager&) const {
    EventManager::Dispatch(EventIDs::EventPlayShowTips, LevelTipsMsg{true, tipsID, tipLanguageID}, true);
}

void LevelActionCloseLevelTips::OnExecute(LevelManager&) const {
    // Showing and closing share one event, told apart by the first value.
    EventManager::Dispatch(EventIDs::EventPlayShowTips, LevelTipsMsg{false, tipsID}, true);
}

void LevelActionSpawnSceneProp::OnExecute(LevelManager& level) const {
    World* world = World::Default();
    if (!world || !world->Systems().Find<ScenePropSystem>()) return;
    // Puts the stage above the low 16 bits and the event within them: stage 3 and event 5 give 3 *
    // 65536 + 5 = 196613. The event gets the same index each time, which is how PropExists
    // recognises its earlier prop. The wrapping arithmetic keeps a large stage number from
    // overflowing a signed integer.
    const int32_t index = WrapAdd(eventID & 0xFFFF, WrapMul(level.levelStageID, 0x10000));
    if (PropExists(*world, index)) return;
    const MarkerSpawnerNode* marker = FindMarker(spawnScenePropMarkerID, "[LevelAction_SpawnSceneProp] ");
    if (!marker) return;

    // The place gets a generator of its own, so however many numbers GetSpawnPosition uses, the
    // global one advances only by the draw of the seed.
    Random random(GlobalRandom().NextUInt(kPropSeeds));
    const Vec3 position = marker->GetSpawnPosition(random);
    // An empty list has no valid index to draw, so this must come before the choice below.
    if (scenePropIDs.empty()) return;

    const int32_t awardID = scenePropIDs[GlobalRandom().NextUInt(static_cast<uint32_t>(scenePropIDs.size()))];
    EventManager::Dispatch(EventIDs::EventSpawnSceneProp, ScenePropSpawnRequest{index, position, {awardID}}, false);
}

void LevelActionCreateSfx::OnExecute(LevelManager&) const {
    // The target is null when spawnID is 0 or no such character exists; the position is sent
    // either way.
    const RequestSFX request{.entityType = CastSkillEntityType::Player,
                             .characterIndex = kPlayerIndex,
                             .sfxID = sfxID,
                             .target = FirstCharacterOf(spawnID),
                             .targetPos = targetPosition};
    EventManager::Dispatch(EventIDs::EventRequestSFX, request, false);
}

}  // namespace rr
