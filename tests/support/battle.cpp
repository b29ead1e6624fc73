/*
 * Starts a game on changed tables, stages a level in it, and gives tests short ways to read and
 * alter what is there. The table changes are registered by the first base, the game starts in the
 * second, and only then does the constructor body edit the level's configuration and enter the
 * level. The remaining methods look up components in the game's world on each call and cache
 * nothing.
 */
#include "support/battle.h"

#include "assets/asset_adapter.h"
#include "characters/attributes/character_atb_tree.h"
#include "engine/io/json_fields.h"
#include "engine/math/integer.h"
#include "level/train/train_system_extensions.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

constexpr std::string_view kConfigName = "Sandbox";
constexpr int kCleanUpFrames = 5;

}  // namespace

detail::BattleTables::BattleTables(const BattleOptions& options) {
    tables.Constant("InitialCarriage", "int[]", "");
    tables.Clear<ExcelRoleLevelUpList>();  // or they would replace the numbers and skills of a unit's LevelSpawn row
    // The test's own changes come last, so they can override the two defaults above.
    if (options.tables) options.tables(tables);
}

Battle::Battle(const BattleOptions& options)
    : BattleTables(options),
      TestGame(options.driver),
      stage_(options.stage),
      config_(AssetAdapter::Load<LevelConfig>(LevelConfigPath(kConfigName))) {
    // The level will be handed this very object.
    JsonReader().Read(Json::Object{{"levelEvents", Json::Parse(options.events)}}, *config_);
    // Enter passes on only the path of the configuration, so the events must already be in the
    // shared object.
    Enter();
}

void Battle::Enter() { StageLevel(*this, stage_, LevelConfigPath(kConfigName)); }

void Battle::Leave() {
    SwitchToLobby();
    // The switch itself runs no frame, so the clean-up happens in these.
    RunFrames(kCleanUpFrames);
}

// Time becomes a whole number of frames: at 1/60 s each, 2s gives 120 and 10ms gives 1.
void Battle::Run(std::chrono::duration<double> time) { RunFrames(RoundToInt(time.count() / kFrameSeconds)); }

Entity Battle::Keep() const { return GetWorld().SingletonEntity<Player>(); }

std::vector<Entity> Battle::Carriages() const {
    std::vector<Entity> carriages;
    // Without train nodes in the world the list is simply empty.
    if (const auto* train = TrainSystemExtensions::TryGetTrainNodes(GetWorld())) {
        for (const TrainNode& node : *train) carriages.push_back(node.entity);
    }
    return carriages;
}

Entity Battle::PassengerOf(Entity carriage) const { return Get<TrainPassenger>(carriage).passenger; }

Vec3 Battle::Position(Entity entity) const { return Get<LocalTransform>(entity).position; }

int64_t Battle::Atb(Entity character, AtbType type) const { return Get<CharacterAtbTree>(character).GetAtb(type); }

void Battle::SetAtb(Entity character, AtbType type, int64_t value) const {
    Get<CharacterAtbTree>(character).SetAtb(type, value);
}

// Counts lines and not occurrences: a line that holds the text twice adds one.
int Battle::TimesLogged(std::string_view text) {
    return static_cast<int>(
        std::ranges::count_if(Log(), [&](const LogLine& line) { return line.text.find(text) != std::string::npos; }));
}

}  // namespace rr
