/*
 * Turns loaded templates into finished characters, a whole batch at a time. SpawnMonsters copies
 * the orders out of the loaders, looks up the table rows and draws the random values on the
 * calling thread. Workers then work out the attribute tree and the name of each draft, after which
 * the calling thread destroys the loaders one by one and builds the characters. A draft carries
 * the results between these steps, and its recipe gathers the request, the rows and any level-up
 * from the lobby. The random draws and the changes to the world stay off the workers and follow
 * the loaders' order.
 */
#include "characters/spawning/spawn_monster.h"

#include <array>

#include "ai/fsm.h"
#include "app/messages/event_dispatcher.h"
#include "assets/entities/asset_load.h"
#include "blackboard/blackboard.h"
#include "characters/avoidance/orca_agent.h"
#include "characters/character_motion.h"
#include "characters/character_view.h"
#include "characters/forbid_flag.h"
#include "characters/riding.h"
#include "characters/spawning/boss_assembly.h"
#include "characters/spawning/character_assembly.h"
#include "characters/view/character_tint.h"
#include "engine/jobs/jobs.h"
#include "engine/math/geometry.h"
#include "level/lobby_to_level.h"
#include "level/train/train.h"
#include "skills/character_skills.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

// By LevelSpawn's elementID, which counts from 1.
constexpr std::array kResistances{AtbType::PhysicalResistance, AtbType::FireResistance, AtbType::IceResistance,
                                  AtbType::EnergyResistance};

// Seconds that avoidance looks ahead for walls.
constexpr float kFriendWallHorizon = 0.1f;
constexpr float kEnemyWallHorizon = 0.12f;

// What the unit's level in the lobby gives it.
struct LevelUp {
    // Both refer to the components that FindLevelUp found, not to copies, so these must stay in
    // place for as long as a recipe uses them.
    const LevelUpCluster& cluster;
    const Buffer<LevelUpOtherAtb>& otherAtbs;
};

// It is all or nothing: without the lobby's singleton, an entry for this ID or either of the two
// components, the character counts as not levelled and takes its values from the rows.
std::optional<LevelUp> FindLevelUp(const World& world, int32_t spawnID) {
    const auto* lobby = world.Singleton<LobbyToLevel>();
    const Entity* holder = lobby ? lobby->levelUpInfos.Find(spawnID) : nullptr;
    if (!holder) return std::nullopt;
    const auto* cluster = world.Find<LevelUpCluster>(*holder);
    const auto* otherAtbs = world.FindBuffer<LevelUpOtherAtb>(*holder);
    if (!cluster || !otherAtbs) return std::nullopt;
    return LevelUp{*cluster, *otherAtbs};
}

// Everything that is known about a character before it exists.
struct MonsterRecipe {
    // Refers into the orders that SpawnMonsters keeps for the length of the call.
    const SpawnMonsterRequest& request;
    CharacterRows rows;
    const ExcelLevelSpawnLv* unitRow;  // null for most monsters
    std::optional<LevelUp> levelUp;
};

// Lists the starting values by type. A type may come up twice, first with the general value and
// later with the more specific one, as BaseCDTime does for a levelled unit. Nothing here drops the
// earlier entry, so the order of the steps is part of the result.
std::vector<AtbValue> AttributesOf(const MonsterRecipe& recipe) {
    using enum AtbType;
    const ExcelLevelSpawn& row = recipe.rows.spawn;
    // The same number serves as maximum and as current health, so the character starts unhurt: a
    // row's 200 with a multiple of 1.5 gives 300 for both.
    const auto hp = ToInt<int64_t>(static_cast<float>(row.maxHP) * recipe.request.hpMultiple);
    std::vector<AtbValue> values{{BaseMaxHp, hp},
                                 {Hp, hp},
                                 {CriticalRate, row.criticalRate},
                                 {CriticalDamageCoef, row.criticalDamage},
                                 {BaseCDTime, row.cdTime},
                                 {BaseAttackRange, row.atkRange}};
    if (recipe.levelUp) {
        const auto& [cluster, otherAtbs] = *recipe.levelUp;
        values.push_back({BaseAttackDamage, cluster.baseAttack});
        values.push_back({BaseCDTime, cluster.baseCDTime});
        values.push_back({BaseAttackRange, cluster.baseAtkRange});
        for (const LevelUpOtherAtb& other : otherAtbs) values.push_back({other.atbType, other.additionValue});
    }

    // Each resistance is listed at 0 first, so that an element the row leaves out still has an
    // entry.
    for (const AtbType resistance : kResistances) values.push_back({resistance, 0});
    for (size_t i = 0; i < row.elementID.size(); ++i) {
        // An ID of 1 gives index 0, physical, and 3 gives index 2, ice. An ID of 0 wraps round to
        // the largest size_t, so the one comparison below skips it along with 5 and above.
        const size_t element = static_cast<size_t>(row.elementID[i]) - 1;
        if (element >= kResistances.size()) continue;
        // The two lists of the row are matched by position. Where the resistances are the shorter
        // list, the rest count as 0.
        values.push_back({kResistances[element], i < row.elementResistent.size() ? row.elementResistent[i] : 0});
    }
    return values;
}

// Starts from the summoner's blackboard, if there is one, and then applies the initial values and
// the defaults of the row's state machine. For a levelled unit the level-up's initIDs take the
// place of the row's default blackboards and are not added to them.
Blackboard BlackboardOf(const World& world, const MonsterRecipe& recipe) {
    const ExcelLevelSpawn& row = recipe.rows.spawn;
    Blackboard blackboard;
    if (const auto* inherited = world.Find<Blackboard>(recipe.request.summonOwner)) blackboard.CopyFrom(*inherited);
    blackboard.InitByCharacterInit(CharacterInitBlackboardSharedData::Instance(),
                                   recipe.levelUp ? recipe.levelUp->cluster.initIDs : row.defaultBlackboards);
    blackboard.InitFSMBlackboard(FSMSharedData::Instance().Defaults(row.fsmID));
    return blackboard;
}

// The level-up wins over the request, and the request over the row, so overrideSkill has no effect
// on a levelled unit. An override with an empty list leaves the character without skills.
FixedList32<int32_t> SkillsOf(const MonsterRecipe& recipe) {
    if (recipe.levelUp) return recipe.levelUp->cluster.skillIDs;
    if (recipe.request.overrideSkill) return recipe.request.skillInfos;
    return FixedList32<int32_t>::From(recipe.rows.spawn.skillIDs);
}

// Reads the ORCAFlag that must already be on the entity, so it can only run after
// AssembleCharacter. Avoidance is switched off by a disableORCA of 1 or more, but the agent is
// added all the same.
void AddWalking(World& world, Entity monster, const CharacterPlan& plan) {
    const ExcelCharacterList& row = plan.rows.character;
    world.Add(monster,
              ORCAAgent{.id = plan.index,
                        .flag = world.Get<ORCAFlag>(monster).flag,
                        .position = ToGround(plan.position),
                        .radius = row.orcaRadius,
                        .weight = row.obsAvoidWeight,
                        .timeHorizon = row.timeHorizon,
                        .timeHorizonObst = plan.camp == CharacterCamp::Friend ? kFriendWallHorizon : kEnemyWallHorizon,
                        .enabled = row.disableORCA < 1});
    // Target and last position both start at the spawn point, so a new character has no distance
    // to cover and no movement behind it.
    world.Add(monster, MonsterMove{.targetPos = plan.position, .lastPos = plan.position});
    world.Add<RidingCompanion>(monster);
    world.Add<CharacterPathID>(monster);
    world.Add<CharacterPathPointIndex>(monster);
}

void AddFighting(World& world, Entity monster, const MonsterRecipe& recipe) {
    const ExcelLevelSpawn& row = recipe.rows.spawn;
    // A negative maxAggro in the row leaves the value that is already in AggroInfo.
    if (row.maxAggro >= 0) world.Get<AggroInfo>(monster).maxAggro = row.maxAggro;

    // A boss casts its parts' skills for them.
    const SkillCastType castType = recipe.request.isBossPart ? SkillCastType::ManualClick : SkillCastType::AutoCast;
    for (const int32_t skillID : SkillsOf(recipe)) world.Append(monster, CharacterSkillInfo{skillID, castType});

    // An award counts only if it has exactly two numbers, so an empty cell adds nothing.
    for (const auto& award : {row.awardID1, row.awardID2, row.awardID3}) {
        if (award.size() == 2) world.Append(monster, KillAward{award[0], award[1]});
    }
}

// EnableSelfRot is the opposite of the request's flag: a unit that follows its carriage's rotation
// gets false. BossPart and Rider are added only on request, so their presence alone tells such
// characters apart.
void AddRequestedTraits(World& world, Entity monster, const SpawnMonsterRequest& request) {
    world.Add(monster, MonsterHpMultiple{request.hpMultiple});
    world.Add(monster, EnableSelfRot{!request.rotFollowTrainNode});
    if (request.isBossPart) world.Add(monster, request.bossPart);
    if (request.isRider) world.Add<Rider>(monster);
}

// The flag is set in the name of CharacterSystem, and nothing here lifts it again.
void ForbidForLife(World& world, Entity monster, ForbidFlagType flag) {
    world.Get<ForbidFlag>(monster).SetForbidFlag(flag, SystemType::CharacterSystem, true);
}

// Without a level-up the base values are read back from the finished tree, so the tree must exist
// first. With one they come straight from the cluster.
CharacterBaseAtb BaseAtbOf(const MonsterRecipe& recipe, const CharacterAtbTree& tree) {
    if (!recipe.levelUp) {
        return {tree.GetAtb(AtbType::AttackDamage), tree.GetAtb(AtbType::CDTime), tree.GetAtb(AtbType::AttackRange)};
    }
    const LevelUpCluster& cluster = recipe.levelUp->cluster;
    return {cluster.baseAttack, cluster.baseCDTime, cluster.baseAtkRange};
}

// Adds what only a unit on the train has, and needs the attribute tree already in place. The birth
// event goes out once the carriage names its passenger, but before the row's triggers are added
// and OnMonsterCreated has run, so a handler must not count on those.
void BoardTrain(World& world, Entity unit, const MonsterRecipe& recipe) {
    const auto& tree = world.Get<CharacterAtbTree>(unit);
    world.Add<Minion>(unit);
    world.Add(unit, BaseAtbOf(recipe, tree));
    world.Add(unit, MinionReviveTime{recipe.rows.spawn.reviveTime});
    if (recipe.unitRow && recipe.unitRow->speedAddDamage >= 1) world.Add<TrainSpeedAtkPct>(unit);
    // Disabled and not removed, so that the display can be switched on later without adding the
    // component again.
    world.SetComponentEnabled<ShowHUD>(unit, false);
    ForbidForLife(world, unit, ForbidFlagType::ForbidMove);
    AddAutoSkillRange(world, unit, tree.GetScaled(AtbType::AttackRange));

    world.Set(recipe.request.trainNode, TrainPassenger{unit});
    EventDispatcher::DispatchEvent(EventIDs::EventMinionBorn, EventMinionBorn{recipe.rows.spawn.id}, world);
}

// Comes after its triggers have taken their copies of the blackboard.
void OnMonsterCreated(World& world, Entity monster) {
    auto& blackboard = world.Get<Blackboard>(monster);
    // A blackboard that began as a copy of the summoner's may still name the summoner as owner,
    // along with its target. Both keys are therefore written for every new character.
    blackboard.Set(FSMBaseVar::BaseEntity_FSMOwner, monster);
    blackboard.Set(FSMBaseVar::BaseEntity_FSMTarget, kNullEntity);

    const Entity renderable = world.ValueOr<CharacterRenderable>(monster).entity;
    world.SetEnabled(renderable, true);
    ResetTint(world, renderable);

    OnBossCreated(world, monster);
    OnBossPartCreated(world, monster);
}

// One character of a batch: what is drawn from the update's generator on the main thread, in order, and the tree and
// name that the workers then work out from it. The blackboard, larger than the rest together, is made on the main
// thread, where it is added: made on a worker, it would cross to the main thread's cache line by line.
struct MonsterDraft {
    MonsterDraft(const SpawnMonsterComp& order, Entity loader) : order(order), loader(loader) {}

    // Refers into the vector of orders, which must not grow or be cleared while the draft is in
    // use.
    const SpawnMonsterComp& order;
    Entity loader;
    Entity prefab;
    std::optional<MonsterRecipe> recipe;  // none when the rows are missing, and then nothing is made
    int32_t moveSpeed = 0;
    Vec3 position{0};
    CharacterAtbTree startingAttributes;
    std::string name;
};

// A batch of this many drafts is a few microseconds of work.
constexpr size_t kDraftBatchSize = 8;

// Runs on a worker and writes to its own draft only, which is why the drafts can be shared out
// without locks. The draft must have a recipe. A folder name of "Wolf" and an index of 12 give the
// name "Wolf_12".
void WorkOut(MonsterDraft& draft, const CharacterAtbTree& atbTemplate) {
    const MonsterRecipe& recipe = *draft.recipe;
    draft.startingAttributes =
        StartingAttributes(atbTemplate, recipe.rows.spawn, draft.moveSpeed, AttributesOf(recipe));
    draft.name = fmt::format("{}_{}", recipe.rows.character.folderName, draft.order.chaIndex);
}

// Builds one character on the calling thread. The assembly has to come first, because the steps
// after it read components such as ORCAFlag, AggroInfo and ForbidFlag from the new entity.
void Spawn(World& world, const MonsterDraft& draft) {
    const MonsterRecipe& recipe = *draft.recipe;
    const SpawnMonsterRequest& request = recipe.request;
    const CharacterRows& rows = recipe.rows;
    const bool isUnit = rows.Type() == CharacterType::Minion;
    // Read before the pool is asked: it may hand out the very summoner, who has died meanwhile.
    const Blackboard blackboard = BlackboardOf(world, recipe);
    // The plan only points to the tree and the blackboard, so both must live until
    // AssembleCharacter returns. A character without a unit row gets group 0.
    const CharacterPlan plan{.rows = rows,
                             .prefab = draft.prefab,
                             .index = draft.order.chaIndex,
                             .groupID = recipe.unitRow ? recipe.unitRow->groupID : 0,
                             .name = rows.character.folderName,
                             .camp = request.camp,
                             .position = draft.position,
                             .rotation = request.markerSpawner.rotation,
                             .moveSpeed = draft.moveSpeed,
                             .sortOffset = isUnit ? Sort2DTag::MinionNormalOffset : 0,
                             .startingAttributes = &draft.startingAttributes,
                             .blackboard = &blackboard};
    const Entity monster = AssembleCharacter(world, plan);
    // Without an entity there is nothing to undo here, and the requester's callback stays as it
    // was. The loader is gone by then, so the order is not tried again.
    if (!monster) return;

    world.SetName(monster, draft.name);
    world.Add(monster, Monster{rows.character.id, plan.index, monster});
    AddWalking(world, monster, plan);
    AddFighting(world, monster, recipe);
    AddRequestedTraits(world, monster, request);
    if (isUnit) BoardTrain(world, monster, recipe);
    if (rows.Type() == CharacterType::HomeBase) {
        ForbidForLife(world, monster, ForbidFlagType::ForbidMove);
        ForbidForLife(world, monster, ForbidFlagType::ForbidDebuff);
    }
    AddRowTriggers(world, monster, rows.spawn);

    world.Set(request.callback, MonsterCreateCallback{monster});
    OnMonsterCreated(world, monster);
}

}  // namespace

// Each loader must carry a SpawnMonsterComp and, if its rows exist, a finished AssetLoadResult.
void SpawnMonsters(World& world, std::span<const Entity> loaders, Random& random) {
    // Kept from one wave to the next, so that a wave's drafts take no fresh pages. Named here, on the main thread,
    // since a worker that named them would find its own.
    thread_local std::vector<SpawnMonsterComp> keptOrders;
    thread_local std::vector<MonsterDraft> keptDrafts;
    std::vector<SpawnMonsterComp>& orders = keptOrders;
    std::vector<MonsterDraft>& drafts = keptDrafts;
    orders.clear();
    drafts.clear();
    orders.reserve(loaders.size());
    // Copied, since the loaders are destroyed before their characters are built, while drafts and
    // recipes go on referring to the requests. All the copies are made before the first draft
    // takes a reference, so the vector no longer moves.
    for (const Entity loader : loaders) orders.push_back(world.Get<SpawnMonsterComp>(loader));
    drafts.reserve(loaders.size());
    for (size_t i = 0; i < loaders.size(); ++i) {
        MonsterDraft& draft = drafts.emplace_back(orders[i], loaders[i]);
        const SpawnMonsterRequest& request = draft.order.request;
        const std::optional<CharacterRows> rows = CharacterRows::Find(request.id);
        // The draft stays in the list without a recipe, so its loader is still destroyed below. It
        // draws nothing from the generator.
        if (!rows) continue;
        draft.prefab = world.Get<AssetLoadResult>(draft.loader).asset;
        draft.recipe.emplace(request, *rows, ExcelLevelSpawnLv::Find(request.id), FindLevelUp(world, request.id));
        // Speed comes before position, loader by loader. Swapping the two draws, or making them on
        // the workers, would change what later characters get from the same seed.
        draft.moveSpeed = DrawMoveSpeed(rows->spawn, random, draft.order.chaIndex);
        draft.position = request.markerSpawner.GetSpawnPosition(random);
    }

    // The attribute template must be in the world by now. The workers share it and only read it.
    const CharacterAtbTree& atbTemplate = *FindAtbTemplate(world);
    ParallelBatches(drafts.size(), kDraftBatchSize, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i) {
            if (drafts[i].recipe) WorkOut(drafts[i], atbTemplate);
        }
    });

    // Reads what the workers wrote, so every batch must be done before this starts.
    for (const MonsterDraft& draft : drafts) {
        world.Destroy(draft.loader);  // its place may go to the character
        if (draft.recipe) Spawn(world, draft);
    }
}

}  // namespace rr
