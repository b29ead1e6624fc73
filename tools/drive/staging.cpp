/*
 * Brings the game into a wanted state by sending the events and requests of the game itself,
 * without pressing widgets. Functions that take a driver and wait for something go through Await,
 * which runs frames until a condition holds or its patience ends. A level must be staged before
 * characters or carriages are added, since these live in the level's world. Rows are looked up
 * first, so an unknown one fails before anything is requested.
 */
#include "drive/staging.h"

#include "app/messages/event_dispatcher.h"
#include "app/messages/event_manager.h"
#include "drive/driver.h"
#include "drive/state.h"
#include "level/level_global_data.h"
#include "level/level_messages.h"
#include "level/train/train_system_extensions.h"
#include "progress/game_profile_manager.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

constexpr int kPatience = 60;  // frames; every load is answered in the next
constexpr int kPlayerRow = 1;

// On a timeout the first logged error is added to the message, as it often tells why the thing
// never came.
void Await(Driver& driver, std::string_view what, const std::function<bool()>& condition) {
    if (driver.RunUntil(condition, kPatience)) return;
    const std::vector<std::string> errors = driver.TakeErrors();
    throw DriveError(fmt::format("{} did not appear. {}", what, errors.empty() ? "" : errors.front()));
}

}  // namespace

std::string LevelConfigPath(std::string_view name) {
    return fmt::format("Assets/Bundles/Settings/Levels/{}.asset", name);
}

void SwitchToLobby() {
    // Only a running level takes the first event; from any other phase the one that leaves the
    // login is sent.
    const bool fromLevel = CurrentPhase() == GamePhase::Level;
    EventManager::DispatchMsgImmediately(
        {fromLevel ? EventIDs::EventExitLevelEnterLobby : EventIDs::EventExitLoginEnterLobby});
}

void SwitchToLevel(int stageID, std::string_view levelConfig) {
    // The event below leads from the lobby into a level, so any other phase passes through the
    // lobby first.
    if (CurrentPhase() != GamePhase::Lobby) SwitchToLobby();
    EventManager::Dispatch(EventIDs::EventExitLobbyEnterLevel, EnterLevelMsg{stageID, levelConfig}, true);
}

void StageLevel(Driver& driver, int stageID, std::string_view levelConfig) {
    driver.FinishStartUp();
    SwitchToLevel(stageID, levelConfig);
    // Both are needed: the load flag can tell that loading is done, but the markers are what show
    // that places to spawn at exist.
    Await(driver, "the level's scene", [] {
        return LevelGlobalData::Instance().levelLoadFlag == LevelLoadFlag::All &&
               !MarkerSpawnerSharedData::Instance().spawnedNodes.empty();
    });
    // Without this row no player is expected, and the wait below would end in an error.
    if (!ExcelLevelSpawn::Find(kPlayerRow)) return;

    Await(driver, "the player character", [&] { return driver.GetWorld().Singleton<Player>() != nullptr; });
    driver.RunFrames();  // the rosters list it from the next update on
}

void StageVeteran(Driver& driver) {
    constexpr int kFortune = 20000;
    driver.FinishStartUp();
    GameProfileManager& profile = *GameProfileManager::Instance();
    for (const ExcelLevelStages& stage : ExcelLevelStages::Rows()) profile.AddCompletedLevelID(stage.id);
    for (const ExcelRoleInitList& role : ExcelRoleInitList::Rows()) {
        // Units already owned are passed over, so they keep the level they have.
        if (!profile.GetRoleInfo(role.spawnID)) profile.AddRole(role.spawnID, 1);
    }
    profile.SetGold(kFortune);
    profile.SetDiamond(kFortune);
}

SpawnMonsterRequest SpawnRequestAt(int spawnID, Vec2 place) {
    const ExcelLevelSpawn* row = ExcelLevelSpawn::Find(spawnID);
    if (!row) throw DriveError(fmt::format("LevelSpawn has no row {}", spawnID));
    // The ground is the x-z plane: the point's y becomes the world's z, and the height is 0. The
    // point (3, 5) becomes (3, 0, 5).
    return {.id = spawnID,
            .count = 1,
            .camp = static_cast<CharacterCamp>(row->camp),
            .markerSpawner = {.position = {place.x, 0, place.y}}};
}

Entity StageCharacter(Driver& driver, SpawnMonsterRequest request) {
    World& world = driver.GetWorld();
    // A spare entity serves as the letter box: the request carries it, and the new character's
    // entity is read from it below. It must be set before the event is sent, and is destroyed once
    // the answer has been read.
    request.callback = world.Create(MonsterCreateCallback{});
    EventDispatcher::DispatchEvent(EventIDs::EventSpawnEnemy, request, world);

    Entity character;
    Await(driver, fmt::format("character {}", request.id), [&] {
        character = world.ValueOr<MonsterCreateCallback>(request.callback).monsterEntity;
        return world.Exists(character);
    });
    world.Destroy(request.callback);
    return character;
}

Entity StageCarriage(Driver& driver, int spawnID) {
    using namespace TrainSystemExtensions;
    World& world = driver.GetWorld();
    const ExcelLevelSpawnLv* unit = ExcelLevelSpawnLv::Find(spawnID);
    if (!unit) throw DriveError(fmt::format("LevelSpawnLv has no row {}", spawnID));

    const Entity carriage = AddTrainNode(world, ChassisLevel(*unit), unit->speedPct);
    RequestPassenger(world, *unit, carriage);
    // The unit and the chassis are separate parts, so one being there does not mean that the other
    // is. Until a component exists, ValueOr gives a default one, which counts as not there yet.
    Await(driver, fmt::format("a carriage with unit {}", spawnID), [&] {
        return world.ValueOr<TrainPassenger>(carriage).passenger && world.ValueOr<TrainNodeChassis>(carriage).chassis;
    });
    return carriage;
}

}  // namespace rr
