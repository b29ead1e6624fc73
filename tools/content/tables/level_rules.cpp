// Rules for what a stage is played on: its configuration, its scene, and what its events and batches name in them.
#include <algorithm>
#include <set>

#include "app/constants/global_constant.h"
#include "assets/entities/serialize_tool.h"
#include "characters/character_dead_system.h"
#include "content/tables/table_check.h"
#include "engine/ecs/ecs.h"
#include "level/control/normal_level_controller.h"
#include "level/events/level_actions.h"
#include "level/scene/marker_spawner_node.h"
#include "level/train/track.h"
#include "level/unit_sfx.h"
#include "tables/excel_index.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/skill_rows.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

// Null if the event has no action or one of another type, so callers can use it as a type test.
template <class Action>
const Action* ActionOf(const LevelEvent& event) {
    return dynamic_cast<const Action*>(event.levelEventAction.get());
}

// It must happen at LevelBegin, and the action must show the screen, not hide it: isShowLevelUI
// decides.
bool OpensThePlayScreen(const LevelEvent& event) {
    const auto* action = ActionOf<LevelActionCreateLevelUI>(event);
    return event.levelTrigger.triggerType == LevelTriggerType::LevelBegin && action && action->isShowLevelUI &&
           action->levelUIEnum == LevelUIType::CommonUIPlay;
}

// An inactive event does not count, nor does one without a trigger. One that waits for LevelEnd is
// left out as well, since it needs the end that it should bring about.
bool WinsTheLevel(const LevelEvent& event) {
    const LevelTriggerType type = event.levelTrigger.triggerType;
    return event.active && event.actionType == LevelActionType::PlayReward && type != LevelTriggerType::None &&
           type != LevelTriggerType::LevelEnd;
}

bool WinsOnceAllAreKilled(const LevelEvent& event) {
    return WinsTheLevel(event) && event.levelTrigger.triggerType == LevelTriggerType::KillAll;
}

// One configuration with its scene.
class LevelCheck {
public:
    // The object is kept in a map after the configuration it refers to has gone out of scope. Run
    // must therefore be called at once, and later calls may use nothing but HasMarker, which reads
    // a set that the object owns.
    LevelCheck(TableCheck& check, const LevelConfig& config, const BuiltAsset& asset)
        : check_(check), config_(config), asset_(asset) {}

    void Run() {
        // Must come first, because it fills markers_, which CheckEvent asks. If the scene is
        // missing, each marker that an event names is reported as well.
        CheckScene();
        if (std::ranges::none_of(config_.levelEvents, OpensThePlayScreen)) {
            Error("levelEvents", "no LevelBegin event shows the play screen");
        }
        if (std::ranges::none_of(config_.levelEvents, WinsTheLevel))
            Error("levelEvents", "no event leads to PlayReward");
        for (size_t i = 0; i < config_.levelEvents.size(); ++i) {
            CheckEvent(config_.levelEvents[i], fmt::format("levelEvents[{}]", i));
        }
    }

    // Answers from the scene's markers, so it is of use only after Run.
    bool HasMarker(int id) const { return markers_.contains(id); }

private:
    // In the file that wrote it, which may be one that this configuration extends.
    void Error(std::string place, std::string message) {
        // Looked up in a statement of its own, before the place is moved away below.
        std::string file = asset_.SourceOf(place);
        check_.Content().Error(std::move(file), std::move(place), std::move(message));
    }

    void CheckScene() {
        const BuiltContent& content = check_.Content();
        const std::string path = config_.sceneBytesPath.Str();
        const BuiltAsset* scene = content.Find(fmt::format("{}{}", path, kWorldExtension));
        if (!scene) return Error("sceneBytesPath", fmt::format("there is no scene {}", path));

        World world;
        const auto references = content.Load<ReferencedObjects>(fmt::format("{}{}", path, kReferencesExtension));
        // Stands in for the references of a scene that has none, and must live until the scene is
        // read.
        const ReferencedObjects none;
        SerializeTool::DeserializeScene(scene->bytes, references ? references.get() : &none, world);
        const auto error = [&](std::string message) { check_.Content().Error(scene->source, "", std::move(message)); };

        const auto* track = world.Singleton<Buffer<TrainTrackNode>>();
        // A missing constant is reported by the constant rules. Here it counts as 0.
        const int longestTrain = GlobalConstant::GetInt("MaxCarriageCount").value_or(0);
        // The track is looked into only once exactly one is known to exist, so this test must stay
        // ahead of the next.
        if (world.Each<const TrainTrackLength>().Count() != 1) {
            // One node is subtracted: 11 nodes count as 10, which is enough for a longest train of
            // 9 but not of 10. The size is taken as a signed number, so an empty track gives -1
            // and is reported, where an unsigned one would wrap round.
            error("the scene needs exactly one track of three cells or more");
        } else if (std::ssize(*track) - 1 <= longestTrain) {
            error(fmt::format("the track needs more cells than the longest train's {}", longestTrain));
        }

        world.Each<const Buffer<MarkerSpawnerNode>>().Run([&](const Buffer<MarkerSpawnerNode>& markers) {
            for (const MarkerSpawnerNode& marker : markers) {
                // The set spans all marker buffers of the scene, so an ID must be unique in the
                // whole scene and not just within one buffer.
                if (!markers_.insert(marker.id).second) error(fmt::format("two markers have the ID {}", marker.id));
                if (marker.position.y != 0) error(fmt::format("marker {} is not at height 0", marker.id));
                if (!IsInside(marker.position)) error(fmt::format("marker {} is outside the level's walls", marker.id));
            }
        });
        if (markers_.empty()) error("the scene has no spawn marker, so the player character never appears");
    }

    // Compares twice the distance from the centre with the full width, with the world's z as the
    // second axis. If the level is 20 wide around 0, x = 9 gives 18 and is inside, while x = 10
    // gives 20 and is not.
    bool IsInside(Vec3 point) const {
        const Vec2 reach = glm::abs(Vec2(point.x, point.z) - config_.levelCenter) * 2.0f;
        return reach.x < config_.levelExtends.x && reach.y < config_.levelExtends.y;
    }

    // Goes by the table of units, so a unit added there must also be added to each such event.
    // Every missing unit gets an error of its own.
    void CheckUnitsAreSpared(const LevelActionDamageExpect& damage, const std::string& place) {
        for (const ExcelLevelSpawnLv& unit : ExcelLevelSpawnLv::Rows()) {
            if (std::ranges::count(damage.exceptChaIDs, unit.id) > 0) continue;
            Error(place, fmt::format("this would hurt the player's turret {}: add it to exceptChaIDs", unit.id));
        }
    }

    // Checks the trigger, and then what the action names in tables and in the scene. An action of
    // a type not listed below passes.
    void CheckEvent(const LevelEvent& event, const std::string& place) {
        const auto needRow = [&](std::string_view table, int id) {
            if (!check_.HasRow(table, id)) Error(place, fmt::format("{} has no row {}", table, id));
        };
        const auto needMarker = [&](int id) {
            if (!HasMarker(id)) Error(place, fmt::format("the scene has no marker {}", id));
        };

        // The name is empty for a number that matches no enumerator, which shows a value that was
        // cast without a check.
        if (EnumName(event.levelTrigger.triggerType).empty()) Error(place, "there is no such trigger type");
        if (!event.levelTrigger.IsComplete()) Error(place, "the trigger lacks a time");
        // Tested for whatever trigger the event has, so each number in this array must be a
        // LevelSpawn ID.
        for (const int id : event.levelTrigger.intArrayParams1) needRow("LevelSpawn", id);

        if (const auto* spawn = ActionOf<LevelActionSpawnAtMarker>(event)) {
            needRow("LevelSpawn", spawn->spawnID);
            needMarker(spawn->markerID);
        } else if (const auto* batch = ActionOf<LevelActionDynamicSpawnByExcel>(event)) {
            needRow("LevelSpawnBatch", batch->spawnExcelID);
        } else if (const auto* prop = ActionOf<LevelActionSpawnSceneProp>(event)) {
            for (const int id : prop->scenePropIDs) needRow("ScenePropAward", id);
            needMarker(prop->spawnScenePropMarkerID);
        } else if (const auto* damage = ActionOf<LevelActionDamageExpect>(event)) {
            for (const int id : damage->exceptChaIDs) needRow("LevelSpawn", id);
            CheckUnitsAreSpared(*damage, place);
        } else if (const auto* tips = ActionOf<LevelActionShowLevelTips>(event)) {
            needRow("Language", tips->tipLanguageID);
        } else if (const auto* effect = ActionOf<LevelActionCreateSfx>(event)) {
            needRow("SpecialEffects", effect->sfxID);
        }
    }

    TableCheck& check_;
    const LevelConfig& config_;
    const BuiltAsset& asset_;
    std::set<int> markers_;
};

// Stages may share a configuration. Its own faults are looked for once, but the batches belong to
// the stage and are held against the scene for each stage anew.
void StagesCanBePlayedAndWon(TableCheck& check) {
    std::map<std::string, LevelCheck> levels;
    for (const ExcelLevelStages& stage : ExcelLevelStages::Rows()) {
        const std::string path = fmt::format("Assets/Bundles/Settings/Levels/{}.asset", stage.levelConfig);
        const BuiltAsset* asset = check.Content().Find(path);
        if (!asset) continue;  // the column's own rule reports it
        const auto config = check.Content().Load<LevelConfig>(path);
        if (!config) {
            check.Error(stage, "levelConfig", "the file is no LevelConfig");
            continue;
        }

        // The path is the key, so a LevelCheck is built only for a configuration not met before.
        // For a later stage the stored one still knows the scene's markers.
        const auto [level, isNew] = levels.try_emplace(path, check, *config, *asset);
        if (isNew) level->second.Run();
        const auto batches = ExcelIndexReorganize::Instance().levelIDToLevelSpawnBatch.Find(stage.id);
        // With no batch there is nothing to kill, so a KillAll trigger would be met from the
        // start.
        if (batches.empty() && std::ranges::any_of(config->levelEvents, WinsOnceAllAreKilled)) {
            check.Error(stage, "id", "LevelSpawnBatch has no batch of this stage, so it is won as soon as it begins");
        }
        for (const auto* batch : batches) {
            if (level->second.HasMarker(batch->markID)) continue;
            check.Error(*batch, "markID", fmt::format("the stage's scene has no marker {}", batch->markID));
        }
    }
}
RR_REGISTER_TABLE_RULE(StagesCanBePlayedAndWon);

// The last batch to start sets the moment from which the stage can be won: it is the stage's batch 99, which spawns
// nothing and is a wave of its own. A table that lacks it has most likely lost its last rows.
void WavesEndWithAnEmptyBatchOfTheirOwn(TableCheck& check) {
    for (const ExcelLevelStages& stage : ExcelLevelStages::Rows()) {
        const auto batches = ExcelIndexReorganize::Instance().levelIDToLevelSpawnBatch.Find(stage.id);
        if (batches.empty()) continue;
        // Stage 12 must have batch 1299.
        const int lastID = stage.id * 100 + 99;
        const auto isLast = [&](const ExcelLevelSpawnBatch* batch) { return batch->id == lastID; };
        const auto last = std::ranges::find_if(batches, isLast);
        if (last == batches.end()) {
            // The error is put on the stage's batch that stands furthest down in the file, where
            // the missing rows would follow.
            const auto* latestInFile = *std::ranges::max_element(
                batches, {}, [&](const ExcelLevelSpawnBatch* batch) { return check.SourceOf(*batch).number; });
            check.Error(*latestInFile, "id",
                        fmt::format("the batches of stage {} end without batch {}, which spawns nothing and starts "
                                    "last: the table may be cut short",
                                    stage.id, lastID));
            // The tests below compare with the last batch, so they need it to exist.
            continue;
        }
        const ExcelLevelSpawnBatch& end = **last;
        if (std::ranges::any_of(end.spawnNum, [](int count) { return count != 0; })) {
            check.Error(end, "spawnNum", "the last batch must spawn nothing");
        }
        for (const auto* batch : batches) {
            if (batch == &end) continue;
            // An equal start is allowed. If the last batch starts at 60 s, another at 60 passes
            // and one at 61 is reported.
            if (batch->startTime > end.startTime) {
                check.Error(end, "startTime",
                            fmt::format("batch {} starts later, at {} s", batch->id, batch->startTime));
            }
            // Here an equal number is an error too: if the last wave is 5, the other batches must
            // stay at 4 or below.
            if (batch->wave >= end.wave) {
                check.Error(
                    end, "wave",
                    fmt::format("batch {} has wave {} too: the last wave is this batch alone", batch->id, batch->wave));
            }
        }
    }
}
RR_REGISTER_TABLE_RULE(WavesEndWithAnEmptyBatchOfTheirOwn);

void TheDragMaskExists(TableCheck& check) {
    // Without stages there is no level to drag in, so the mask is not needed.
    if (ExcelLevelStages::Rows().empty() || check.Content().Find(NormalLevelController::kTrainMaskPath)) return;
    // An asset that was not built has no source to ask for, so the file is named here by hand.
    check.Content().Error("screens/Misc/TrainMask.json", "", "it is missing, so a level could neither drag nor zoom");
}
RR_REGISTER_TABLE_RULE(TheDragMaskExists);

void TheUnitsEffectsExist(TableCheck& check) {
    // As with the mask, the effects are needed only if there are stages.
    if (ExcelLevelStages::Rows().empty()) return;
    for (const int id : {CharacterDeadSystem::kDeadSfxID, kUnitRevivedSfxID, kUnitPlacedSfxID}) {
        if (ExcelSpecialEffects::Find(id)) continue;
        check.TableError<ExcelSpecialEffects>(fmt::format("a level plays effect {} on its units", id));
    }
}
RR_REGISTER_TABLE_RULE(TheUnitsEffectsExist);

// The member pointer selects the weight that counts: weight for the shop's offers, matchWeight for
// merges. A unit can be drawn if that weight is above 0 and its row in the role list has
// unlockType 0. A unit without such a row does not count.
bool NewPlayerCanDraw(int quality, int ExcelLevelSpawnLv::*weight) {
    return std::ranges::any_of(ExcelIndexReorganize::Instance().qualityToLevelSpawnLv.Find(quality),
                               [&](const auto* unit) {
                                   const ExcelRoleInitList* role = ExcelRoleInitList::Find(unit->id);
                                   return unit->*weight > 0 && role && role->unlockType == 0;
                               });
}

// Offers and merges draw only among owned units, and do nothing when there is none to draw.
void EveryQualityCanBeDrawn(TableCheck& check) {
    for (const ExcelShopLvl& odds : ExcelShopLvl::Rows()) {
        int quality = 0;
        for (const int weight : {odds.weightLv1, odds.weightLv2, odds.weightLv3, odds.weightLv4}) {
            // Raised before anything can skip the rest, so it keeps step with the weights:
            // weightLv1 belongs to quality 1. A quality whose odds are 0 is not offered and needs
            // no unit.
            ++quality;
            if (weight <= 0 || NewPlayerCanDraw(quality, &ExcelLevelSpawnLv::weight)) continue;
            check.Error(odds, fmt::format("weightLv{}", quality), "no starting unit of this quality has a weight");
        }
    }

    if (ExcelRoleInitList::IsEmpty()) return;
    // Without the constant the limit is 0 and the loop does not run.
    const int maxQuality = GlobalConstant::GetInt("MaxQuality").value_or(0);
    // Starts at 2, as quality 1 is not asked to come of a merge.
    for (int quality = 2; quality <= maxQuality; ++quality) {
        const auto units = ExcelIndexReorganize::Instance().qualityToLevelSpawnLv.Find(quality);
        // A quality without units is skipped. This also makes sure that front() below has a row on
        // which to put the error.
        if (units.empty() || NewPlayerCanDraw(quality, &ExcelLevelSpawnLv::matchWeight)) continue;
        check.Error(*units.front(), "matchWeight", "no starting unit of this quality can come of a merge");
    }
}
RR_REGISTER_TABLE_RULE(EveryQualityCanBeDrawn);

}  // namespace
}  // namespace rr
