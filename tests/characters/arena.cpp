/*
 * Builds the small world that character tests run in: table rows, two prefab templates, the shared
 * entities and the systems needed to spawn and move characters. The constructor loads the
 * templates first, then fills the tables and creates the systems. Tests drive the world through
 * Step, which also answers asset loads and gathers the posted messages. The spawn methods and
 * Start post a request and step the world themselves, so the frames they use count towards a
 * test's timing.
 */
#include "characters/arena.h"

#include "app/pools/entity_pool.h"
#include "assets/entities/asset_load.h"
#include "blackboard/variable_configs.h"
#include "characters/actions/action_system.h"
#include "characters/attributes/atb_asset.h"
#include "characters/avoidance/orca_agent.h"
#include "characters/character_dead_system.h"
#include "characters/player_move_system.h"
#include "characters/ride_system.h"
#include "characters/spawning/monster_system.h"
#include "characters/spawning/player_system.h"
#include "characters/view/character_localmotion_system.h"
#include "characters/view/character_render_sort_system.h"
#include "characters/view/character_slot_system.h"
#include "characters/view/low_device_systems.h"
#include "engine/io/file.h"
#include "engine/io/json_fields.h"
#include "level/level_global_data.h"
#include "level/lobby_to_level.h"
#include "level/train/train.h"
#include "skills/character_skills.h"
#include "skills/skill_agent.h"
#include "support/authored_entities.h"
#include "tables/excel_system.h"
#include "tables/rows/trigger_rows.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

constexpr int kSpawnFrames = 3;  // handed over, loading, spawned

// Players and monsters share one body layout and differ in the root authoring alone, whose name is
// spliced into the JSON. The slots "left" and "right" are where the boss parts are attached.
Entity LoadTemplate(World& world, const std::string& rootAuthoring) {
    const Entity root = LoadAuthored(world, "{\"" + rootAuthoring + R"(": {},
        "CharacterBodyAuthoring": {"body": "body"},
        "/body": {"SpriteRenderer": {}, "FrameAnimationAuthoring": {}, "CharacterRendererAuthoring": {}},
        "/cape": {"SpriteRenderer": {}, "CharacterRendererAuthoring": {}},
        "/shadow": {"CharacterShadowAuthoringAuthoring": {}},
        "/left": {"position": [-1, 2, 0], "CharacterSlotAuthoring": {"slotName": "left"}},
        "/right": {"position": [1, 2, 0], "CharacterSlotAuthoring": {"slotName": "right"}}})");
    // The children are marked one by one, so that the whole prefab counts as a template and not
    // just its root.
    for (const LinkedEntity linked : world.Get<Buffer<LinkedEntity>>(root)) world.MarkTemplate(linked.value);
    return root;
}

CharacterAtbTree GamesAtbTree() {
    // Reads the game's own settings by relative path; value() throws if the file could not be
    // read.
    Json json = Json::Parse(ReadFile("content/settings/Atb/AtbAsset.json").value());
    json.Erase("$type");
    return JsonReader().Read<AtbAsset>(json).ToAtbTree();
}

}  // namespace

Arena::Arena()
    : keepTemplate_(LoadTemplate(world, "PlayerAuthoring")), monsterTemplate_(LoadTemplate(world, "MonsterAuthoring")) {
    // Using an unregistered blackboard name logs a warning, so the names that the tests need are
    // added up front.
    for (const char* name : {"Boss", "BossPart1", "BossPart2", "Stacks"}) BlackboardSharedData::Instance().Add(name);
    PutRows();
    world.Create(GamesAtbTree(), AtbTreeTemplate{});
    world.Create(LevelGlobalDataTag{}, LevelGameResource{});
    CreateSystems();
}

Arena::~Arena() = default;

void Arena::PutRows() {
    tables.Constant("HitColor", "float3", "1|0|0");
    // The flash test relies on these two values for its weights and frame counts.
    tables.Constant("HitAlpha", "float", "0.5");
    tables.Constant("HitDuration", "float", "0.2");
    tables.Put<ExcelCharacterList>("id=1 folderName=Keep path=Keep scale=1 height=4 deadAnimTime=100");
    // The radius decides how far from its goal an attracted monster stops.
    tables.Put<ExcelCharacterList>("id=2 folderName=Mob path=Mob scale=1 radius=0.5 deadAnimTime=100");

    using enum CharacterType;
    const std::pair<int, CharacterType> cast[] = {{kKeep, Player},    {kTurret, Minion}, {kSlime, Monster},
                                                  {kElite, Elite},    {kBoss, Boss},     {kLeftClaw, Elite},
                                                  {kRightClaw, Elite}};
    for (const auto& [id, type] : cast) {
        // The Keep uses character row 1 and all others row 2. The skill id is the spawn id with a
        // zero appended, so 3001 has skill 30010.
        tables.Put<ExcelLevelSpawn>(fmt::format("id={0} chaID={1} chaType={2} maxHP=1000 maxAggro=-1 skillIDs={0}0", id,
                                                id == kKeep ? 1 : 2, static_cast<int>(type)));
    }
    tables.Put<ExcelMultiPartBoss>("id=3001 partIDs=3002|3003 slot1=left slot2=right");
}

// Creates just the systems that spawning, moving, dying and drawing characters need. Tests that
// want others, such as avoidance, add them to the same schedule.
void Arena::CreateSystems() {
    CreateSystemGroups(world);
    world.Create(LobbyToLevel{}, ORCAFlagLut{});
    Schedule& systems = world.Systems();
    systems.Create<ExcelSystem>();
    systems.Create<EntityPoolSystem>();
    systems.Create<CharacterShadowSystem>();
    systems.Create<PlayerSystem>();
    systems.Create<MonsterSystem>();
    systems.Create<PlayerMoveSystem>();
    systems.Create<CharacterSlotSystem>();
    systems.Create<CharacterDeadSystem>();
    systems.Create<CharacterLocalmotionSystem>();
    systems.Create<ActionSystem>();
    systems.Create<RideSystem>();
    systems.Create<BossPartSystem>();
    systems.Create<Character2DRenderSortSystem>();
}

void Arena::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Requests are answered before the update, so the systems see the result in the same
        // frame. Ready templates stand in for files, and any path but the Keep's gets the monster.
        // Clearing templatesLoad leaves the loads pending.
        world.Each<const AssetLoadRequest>().Run([&](Entity loader, const AssetLoadRequest& request) {
            const bool isKeep = request.path == "Assets/Bundles/Prefabs/Character/Keep/Keep";
            if (templatesLoad) world.Add(loader, AssetLoadResult{isKeep ? keepTemplate_ : monsterTemplate_});
        });
        world.Update(kStep);
        // Taken after each frame and kept, so a test can step many frames and still find an early
        // message.
        for (const EventMessage& message : inbox_.Take()) messages_.push_back(message);
    }
}

Entity Arena::Spawn(SpawnMonsterRequest request) {
    // Overrides the caller's count and callback, because the one spawned entity is read back from
    // this callback after the frames needed for loading.
    request.count = 1;
    request.callback = world.Create(MonsterCreateCallback{});
    Post(EventIDs::EventSpawnEnemy, request);
    Step(kSpawnFrames);
    return world.Get<MonsterCreateCallback>(request.callback).monsterEntity;
}

Entity Arena::SpawnUnit(SpawnMonsterRequest request) {
    // A unit differs from other spawns by its place on the train; one is made up if the request
    // names none.
    if (!request.trainNode) request.trainNode = world.Create(TrainPassenger{});
    return Spawn(request);
}

Entity Arena::SpawnKeep() {
    MarkerSpawnerSharedData::Instance().spawnedNodes.Set(1, {});
    Step(kSpawnFrames);
    return PlayerSystemExtensions::TryGetPlayer(world);
}

std::array<Entity, 3> Arena::SpawnBoss(SpawnMonsterRequest request) {
    const Entity boss = Spawn(request);
    // The parts are spawned after the boss, so they need a second round of frames.
    Step(kSpawnFrames);
    const auto& parts = world.Get<Buffer<BossPartElement>>(boss).Items();
    // Follows the order of partIDs, left before right; at() throws if a part did not appear.
    return {boss, parts.at(0).partEntity, parts.at(1).partEntity};
}

void Arena::DefineTrigger(int id) {
    // The row gives the timing, and the entity registered under the same id gives the trigger's
    // "Stacks" variable.
    tables.Put(ExcelTriggerList{.id = id, .triggerTiming = static_cast<int>(TriggerTimingType::ChaDead)});
    TriggerSharedData::Instance().triggersByID.Set(
        id, world.Create(TriggerID{id}, Buffer<TriggerBlackboard>{{"Stacks", "int"}}));
}

Entity Arena::Body(Entity character) const { return world.Get<CharacterBody>(character).body; }

std::vector<int32_t> Arena::Skills(Entity character) const {
    std::vector<int32_t> ids;
    for (const auto& skill : world.Get<Buffer<CharacterSkillInfo>>(character)) ids.push_back(skill.skillID);
    return ids;
}

void Arena::Start(Entity character, std::initializer_list<ActionPayload> actions) {
    // All actions are posted before the one step, so they arrive in the same frame and do not stop
    // each other.
    for (const ActionPayload& action : actions) Post(EventIDs::EventRequestChaAction, ActionRequest{character, action});
    Step();
}

}  // namespace rr
