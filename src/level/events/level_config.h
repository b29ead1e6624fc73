// What a level is made of: its scene, its rectangle and its events. Playing a level changes none of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fixed_text.h"
#include "engine/math/vector.h"
#include "level/events/level_trigger.h"

namespace rr {

class LevelManager;

enum class LevelActionType : int32_t {
    None,
    SpawnAtMarker,
    CreateLevelUI,
    LevelShop,
    StopAccTime,
    PlayReward,
    DamageExcept,
    ShowLevelTips,
    CloseLevelTips,
    DynamicSpawnByExcel,
    SpawnSceneProp,
    CreateSFX,
};
RR_ENUM(LevelActionType, None, SpawnAtMarker, CreateLevelUI, LevelShop, StopAccTime, PlayReward, DamageExcept,
        ShowLevelTips, CloseLevelTips, DynamicSpawnByExcel, SpawnSceneProp, CreateSFX)

// What an event does. The family is in level_actions.h.
struct LevelEventAction {
    virtual ~LevelEventAction() = default;
    virtual void OnExecute(LevelManager& level) const = 0;

    int32_t eventID = 0;  // its event's place in the configuration
};

// In JSON: {"levelTrigger": {"Time": 3}, "action": {"ShowLevelTips": {"tipLanguageID": 40003}}}. An action without
// fields is just its name. "note" and "active" are optional.
struct LevelEvent {
    bool active = true;  // LevelBegin and LevelEnd events run regardless
    std::string note;    // for authors
    LevelTrigger levelTrigger;
    LevelActionType actionType = LevelActionType::None;
    std::shared_ptr<LevelEventAction> levelEventAction;  // may be null
    RR_FIELDS(active, note, levelTrigger)

    void ReadJson(const Json& json, JsonReader& reader);
};

struct LevelConfig : Asset {
    FixedText128 sceneBytesPath;          // project path, without extension
    Vec2 levelCenter{0};                  // on the ground
    Vec2 levelExtends{0};                 // the full width and depth, round which walls stand
    Vec2 cameraRange{0};                  // not read
    std::vector<LevelEvent> levelEvents;  // in their order of evaluation
    RR_FIELDS(sceneBytesPath, levelCenter, levelExtends, cameraRange, levelEvents)

    void ReadJson(const Json& json, JsonReader& reader);
};

}  // namespace rr
