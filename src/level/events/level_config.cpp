/*
 * Builds a level's events from JSON, where each event names its action type and gives that type's
 * fields. A compile-time table pairs every action type with a function that creates the matching
 * object and reads it. LevelEvent reads its plain fields first and its action second, and
 * LevelConfig then numbers the actions by their place in the list.
 */
#include "level/events/level_config.h"

#include "engine/io/asset_types.h"
#include "level/events/level_actions.h"

namespace rr {
namespace {

template <class Action>
std::shared_ptr<LevelEventAction> ReadAction(const Json& fields, JsonReader& reader) {
    auto action = std::make_shared<Action>();
    // An action type without fields accepts only an empty object, so a stray parameter raises a
    // DataError instead of being ignored.
    if constexpr (HasFields<Action>) {
        reader.Read(fields, *action);
    } else if (!fields.AsObject().empty()) {
        throw DataError("it has no fields");
    }
    return action;
}

struct ActionKind {
    LevelActionType type;
    std::shared_ptr<LevelEventAction> (*read)(const Json& fields, JsonReader& reader);
};

template <class... Actions>
constexpr std::array<ActionKind, sizeof...(Actions)> kFamily{{{Actions::kType, ReadAction<Actions>}...}};

constexpr auto kLevelActions =
    kFamily<LevelActionSpawnAtMarker, LevelActionCreateLevelUI, LevelActionOptionShop, LevelActionStopAccTime,
            LevelActionPlayReward, LevelActionDamageExpect, LevelActionShowLevelTips, LevelActionCloseLevelTips,
            LevelActionDynamicSpawnByExcel, LevelActionSpawnSceneProp, LevelActionCreateSfx>;

void CreateLevelEventAction(LevelEvent& event, const Json& json, JsonReader& reader) {
    // A bare name becomes an object with one empty entry, so "X" and {"X": {}} take the same path
    // from here on.
    const Json::Object named = json.IsString() ? Json::Object{{json.AsString(), Json::Object{}}} : json.AsObject();
    if (named.size() != 1) throw DataError("expected one action type with its fields");

    const auto& action = named.front();
    reader.Read(Json(action.first), event.actionType);
    // A type that no row carries leaves levelEventAction as it was, null in a fresh event.
    // LevelManager::RunEvent accepts that.
    for (const ActionKind& kind : kLevelActions) {
        if (kind.type != event.actionType) continue;
        JsonReader::Within(action.first, [&] { event.levelEventAction = kind.read(action.second, reader); });
    }
}

}  // namespace

void LevelEvent::ReadJson(const Json& json, JsonReader& reader) {
    Json rest = json.AsObject();
    rest.Erase("action");
    reader.ReadFields(rest, *this);
    if (const Json* action = json.Find("action")) {
        JsonReader::Within("action", [&] { CreateLevelEventAction(*this, *action, reader); });
    }
}

void LevelConfig::ReadJson(const Json& json, JsonReader& reader) {
    reader.ReadFields(json, *this);
    for (size_t i = 0; i < levelEvents.size(); ++i) {
        // Events without an action keep their place in the count: if the second of three has none,
        // the others get 0 and 2.
        if (const auto& action = levelEvents[i].levelEventAction) action->eventID = static_cast<int32_t>(i);
    }
}

RR_REGISTER_ASSET(LevelConfig);

}  // namespace rr
