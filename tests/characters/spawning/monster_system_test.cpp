/*
 * Drives monster spawning from posted requests to finished entities, then through death and reuse
 * from the pool. A test first puts the table rows it needs, then spawns through the arena helpers,
 * which step the world, and reads components, events and logged errors. Rows must be in place
 * before the spawn that reads them. Setting templatesLoad to false holds a spawn at its loading
 * stage, which lets tests act while characters are still on their way. The later tests cover
 * recycled clones and bosses, whose parts arrive after them as monsters of their own.
 */
#include "characters/spawning/monster_system.h"

#include <set>

#include "ai/fsm.h"
#include "app/pools/entity_pool.h"
#include "blackboard/blackboard.h"
#include "characters/arena.h"
#include "characters/avoidance/orca_agent.h"
#include "characters/character_colors.h"
#include "characters/character_rosters.h"
#include "characters/character_view.h"
#include "characters/riding.h"
#include "characters/spawning/spawn_monster.h"
#include "engine/math/geometry.h"
#include "level/level_global_data.h"
#include "level/lobby_to_level.h"
#include "level/train/train.h"
#include "presentation/animation/animation_requests.h"
#include "skills/auto_skill.h"
#include "skills/skill_agent.h"
#include "skills/targets/skill_agent_system.h"
#include "support/authored_entities.h"
#include "tables/rows/unit_rows.h"
#include "triggers/character_state.h"
#include "triggers/trigger.h"

namespace rr {
namespace {

using namespace testing;
using enum AtbType;
using enum ForbidFlagType;
using MonsterSpawning = Arena;

TEST_F(MonsterSpawning, AMonsterIsWhatItsRowsAndItsRequestSay) {
    // The lists pair up by position: element 3 gets 250, while element 1 has no value beside it
    // and leaves its resistance at 0. The second award has an id but no second number, so a single
    // KillAward is expected below.
    tables.Put<ExcelLevelSpawn>(
        "id=1001 maxHP=1001 moveSpeedMin=2000 moveSpeedMax=2000 awardID1=5|30 awardID2=7 hitFilterTag=3 maxAggro=0 "
        "elementID=9|3|1 elementResistent=100|250 fsmID=4 defaultStateID=6");
    const Entity slime = Spawn({.id = kSlime, .hpMultiple = 1.5f, .markerSpawner = {.position = {3, 0, 4}}});

    EXPECT_EQ(world.Name(slime), "Mob_10001");
    EXPECT_EQ(Position(slime), Vec3(3, 0, 4));
    EXPECT_EQ(world.Get<MonsterMove>(slime).targetPos, Vec3(3, 0, 4));
    // Life is the row's 1001 times the request's 1.5, which is 1501.5, cut down to 1501 for both
    // Hp and MaxHp.
    const std::pair<AtbType, int64_t> attributes[] = {
        {Hp, 1501}, {MaxHp, 1501}, {MoveSpeed, 2000}, {IceResistance, 250}, {PhysicalResistance, 0}};
    for (const auto& [type, value] : attributes) EXPECT_EQ(Atb(slime, type), value) << EnumName(type);
    EXPECT_THAT(world.Get<LocalmotionSpeed>(slime), FieldsAre(2000, 1, 1));
    EXPECT_THAT(world.Get<Buffer<KillAward>>(slime), ElementsAre(FieldsAre(5, 30)));
    EXPECT_THAT(world.Get<FSM>(slime), FieldsAre(-1, 6, 4, FieldsAre(0, kNullEntity, true)));
    EXPECT_EQ(world.Get<SkillAgent>(slime).hitFilter, SkillHitFilterType::Ice);
    EXPECT_EQ(world.Get<ORCAAgent>(slime).flag, ORCAAgentFlag::Layer2);
    // A monster keeps the 0 from its row as a real limit, whereas the player's row with the same 0
    // gives an unlimited one.
    EXPECT_EQ(world.Get<AggroInfo>(slime).maxAggro, 0);
    EXPECT_EQ(world.Get<CharacterColor>(Body(slime)).color, Color(1, 0, 0, 1));
    EXPECT_FALSE(Forbids(slime, ForbidMove));
    EXPECT_THAT(Skills(slime), ElementsAre(10010));
    // With overrideSkill set, the request's skills replace those of the row and are not added to
    // them.
    EXPECT_THAT(Skills(Spawn({.id = kSlime, .overrideSkill = true, .skillInfos = {7, 8}})), ElementsAre(7, 8));

    // Slimes spawned from here on read this character type, which may neither move nor take
    // debuffs; the slime above keeps what it was given.
    tables.Put<ExcelLevelSpawn>("id=1001 chaType=6");
    const Entity base = Spawn(kSlime);
    EXPECT_TRUE(Forbids(base, ForbidMove) && Forbids(base, ForbidDebuff));
}

TEST_F(MonsterSpawning, RunAnimationsKeepPaceWithTheDrawnSpeed) {
    // With no speed in the row there is nothing to divide by, so the animation rate must stay at
    // 1.
    EXPECT_THAT(world.Get<LocalmotionSpeed>(Spawn(kSlime)), FieldsAre(0, 1, 1)) << "a row that does not walk";

    tables.Put<ExcelLevelSpawn>("id=1001 moveSpeedMin=1000 moveSpeedMax=3000");
    const Entity slime = Spawn(kSlime);
    EXPECT_THAT(Atb(slime, MoveSpeed), AllOf(Gt(1000), Lt(3000)));
    // The rate is the drawn speed over the middle of the row's range, (1000 + 3000) / 2 = 2000. A
    // draw of 1500 would play the run at 0.75.
    EXPECT_FLOAT_EQ(world.Get<LocalmotionSpeed>(slime).value, Atb(slime, MoveSpeed) / 2000.0f);
}

TEST_F(MonsterSpawning, IndicesFollowTheRequestsAndBadRequestsTakeNone) {
    // The unknown id, the count of zero and the unit without a carriage must not use up an index.
    // The elite takes 10001 and the three slimes therefore follow directly with 10002 to 10004. Of
    // the three refused requests, the unit's is the one that logs an error.
    const SpawnMonsterRequest requests[] = {{.id = kElite, .count = 1},
                                            {.id = 404, .count = 1},
                                            {.id = kSlime, .count = 0},
                                            {.id = kTurret, .count = 1},
                                            {.id = kSlime, .count = 3}};
    for (const auto& request : requests) Post(EventIDs::EventSpawnEnemy, request);
    Step(3);

    EXPECT_THAT(world.Singleton<SpawnIDToIndex>()->spawnIDToIndex,
                UnorderedElementsAre(Pair(kElite, ElementsAre(10001)), Pair(kSlime, ElementsAre(10002, 10003, 10004))));
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("unit 101 names no carriage")));
}

TEST_F(MonsterSpawning, AUnitBoardsItsCarriageWithWhatItsLevelGivesIt) {
    tables.Put<ExcelLevelSpawn>("id=101 attackDamage=5 atkRange=1000");
    tables.Put<ExcelLevelSpawnLv>("id=101 groupID=8 speedAddDamage=1");
    // The level's values take the place of the row's: the base attack of 100 stands in for 5, and
    // 500 thousandths more make 150. The range of 4000 becomes 4 in the world, where the row's
    // 1000 would have given 1. The attribute 99 is unknown and must do no harm.
    world.Singleton<LobbyToLevel>()->levelUpInfos.Set(
        kTurret,
        world.Create(LevelUpCluster{.baseAttack = 100, .baseCDTime = 700, .baseAtkRange = 4000, .skillIDs = {9}},
                     Buffer<LevelUpOtherAtb>{{PctAttackDamage, 500}, {AtbType{99}, 1}}));

    const Entity carriage = world.Create(TrainPassenger{});
    // Posted without stepping, so the Spawn below brings in both characters. The slime then shows
    // that the unit's bonus attributes do not spill over to a neighbour from the same batch.
    Post(EventIDs::EventSpawnEnemy, SpawnMonsterRequest{.id = kTurret, .count = 1, .trainNode = carriage});
    const Entity spawnedWithIt = Spawn(kSlime);
    const Entity unit = world.Get<TrainPassenger>(carriage).passenger;

    EXPECT_EQ(Atb(unit, AttackDamage), 150);
    EXPECT_EQ(Atb(spawnedWithIt, PctAttackDamage), 0);
    EXPECT_THAT(world.Get<CharacterBaseAtb>(unit), FieldsAre(100, 700, 4000));
    EXPECT_THAT(Skills(unit), ElementsAre(9));
    EXPECT_EQ(world.Get<SkillAgent>(unit).groupID, 8);
    EXPECT_TRUE(world.Has<TrainSpeedAtkPct>(unit) && Forbids(unit, ForbidMove));
    EXPECT_FALSE(world.IsComponentEnabled<ShowHUD>(unit));
    EXPECT_FLOAT_EQ(world.Get<AutoSkillRange>(world.Get<AutoSkillRangeEntity>(unit).entity).range, 4);
    EXPECT_THAT(Posted<EventMinionBorn>(EventIDs::EventMinionBorn), ElementsAre(FieldsAre(kTurret)));
}

// Enough at once for the workers to work the monsters out side by side.
TEST_F(MonsterSpawning, EachMonsterOfAWaveGetsItsOwnRowsDrawsAndName) {
    tables.Put<ExcelLevelSpawn>("id=1001 maxHP=1001 moveSpeedMin=1000 moveSpeedMax=3000 defaultBlackboards=1");
    tables.Put<ExcelLevelSpawn>("id=2001 maxHP=2001 moveSpeedMin=5000 moveSpeedMax=9000 defaultBlackboards=2");
    InitBlackboardVar(CharacterInitBlackboardSharedData::Instance().vars, 1, "Kind", "int", "1");
    InitBlackboardVar(CharacterInitBlackboardSharedData::Instance().vars, 2, "Kind", "int", "2");
    // Each monster draws its own random place inside the ellipse. Two that shared a draw would
    // stand on the same spot and make the set of places smaller than 80, the number of monsters
    // requested.
    const MarkerSpawnerNode field{
        .shape = MarkerShapeType::Ellipse, .vecData = {5, 5, 0, 0}, .spawnType = MarkerSpawnerType::InnerRandom};
    for (const int id : {kSlime, kElite}) {
        Post(EventIDs::EventSpawnEnemy, SpawnMonsterRequest{.id = id, .count = 40, .markerSpawner = field});
    }
    Step(3);

    std::set<std::pair<float, float>> places;
    world.Each<const CharacterInfo>().Run([&](Entity monster, const CharacterInfo& info) {
        // The elements may be checked in any order, so a failure is labelled with the index of the
        // monster it concerns.
        SCOPED_TRACE(info.index);
        const bool elite = info.spawnID == kElite;
        EXPECT_EQ(world.Name(monster), fmt::format("Mob_{}", info.index));
        EXPECT_EQ(world.Get<Monster>(monster).index, info.index);
        EXPECT_EQ(Atb(monster, Hp), elite ? 2001 : 1001);
        EXPECT_EQ(world.Get<Blackboard>(monster).Find<int32_t>("Kind"), elite ? 2 : 1);
        EXPECT_EQ(world.Get<Blackboard>(monster).Find<Entity>(FSMBaseVar::BaseEntity_FSMOwner), monster);
        const int64_t speed = Atb(monster, MoveSpeed);
        // Each kind must stay inside its own range, and the animation rate below divides by that
        // range's middle, 7000 for elites and 2000 for slimes. A row mixed up between monsters
        // would fail one of the two.
        EXPECT_THAT(speed, elite ? AllOf(Ge(5000), Lt(9000)) : AllOf(Ge(1000), Lt(3000)));
        EXPECT_FLOAT_EQ(world.Get<LocalmotionSpeed>(monster).value, speed / (elite ? 7000.0f : 2000.0f));
        const Vec3 at = Position(monster);
        places.emplace(at.x, at.z);
    });
    EXPECT_EQ(places.size(), 80);
}

TEST_F(MonsterSpawning, ASummonAndItsTriggersStartFromTheSummonersVariables) {
    DefineTrigger(5);
    // Trigger 404 is not defined and must be skipped, so the summon ends up with the one trigger
    // 5.
    tables.Put<ExcelLevelSpawn>("id=1001 triggerIDs=404|5 defaultBlackboards=1");
    InitBlackboardVar(CharacterInitBlackboardSharedData::Instance().vars, 1, "Stacks", "float", "2");
    const Entity summoner = Spawn(kElite);
    world.Get<Blackboard>(summoner).Set("Stacks", 9.0f);
    // A variable is known by its name and type together, so this bool stands beside the float of
    // the same name and does not replace it.
    world.Get<Blackboard>(summoner).Set("Stacks", true);

    const Entity summon = Spawn({.id = kSlime, .summonOwner = summoner});
    ASSERT_EQ(world.Get<Buffer<TriggerEntityRef>>(summon).size(), 1);
    const Entity trigger = world.Get<Buffer<TriggerEntityRef>>(summon)[0].entity;
    for (const Entity entity : {summon, trigger}) {
        EXPECT_EQ(world.Get<Blackboard>(entity).Find<bool>("Stacks"), true);
        // The summon's own row wins over what it inherits: it starts Stacks at 2, although the
        // summoner had 9. The bool has no counterpart in the row and comes through from the
        // summoner.
        EXPECT_EQ(world.Get<Blackboard>(entity).Find<float>("Stacks"), 2);
    }
    // The summoner's variables include its own owner entry, which must be rewritten to name the
    // summon, or the summon's state machine would work on the summoner.
    EXPECT_EQ(world.Get<Blackboard>(summon).Find<Entity>(FSMBaseVar::BaseEntity_FSMOwner), summon);
    EXPECT_EQ(world.Get<Blackboard>(trigger).Find<int32_t>("Stacks"), 0);
    EXPECT_EQ(world.Get<TriggerOwner>(trigger).owner, summon);
    EXPECT_THAT(TriggerSharedData::Instance().Waiting(TriggerTimingType::ChaDead), ElementsAre(trigger));
}

TEST_F(MonsterSpawning, UnitsAreListedAndCountWhoTargetsThem) {
    const Entity turncoat = SpawnUnit({.id = kTurret, .camp = CharacterCamp::Enemy});
    const Entity unit = SpawnUnit(), resting = SpawnUnit();
    SkillAgentSharedDatas& agents = SkillAgentSharedDatas::Instance();
    // Two agents aim at the unit and one each at the turncoat, the resting unit and nothing. The
    // agent added after the loop has no state machine at all, so the count has to cope with both a
    // null target and an absent component.
    for (const Entity target : {unit, unit, turncoat, resting, kNullEntity}) {
        agents.enemyAgentArray.push_back({.dynamicData = {world.Create(FSM{.context = {.target = target}})}});
    }
    agents.enemyAgentArray.push_back({.dynamicData = {world.Create()}});
    // A value that no count here would give, so a 7 found later means the entity was left alone.
    for (const Entity counted : {unit, resting}) world.Get<AggroInfo>(counted).currentAggro = 7;
    agents.listed = false;
    Step(1);
    EXPECT_EQ(world.Get<AggroInfo>(unit).currentAggro, 7) << "there was no list of enemies to count";

    agents.listed = true;
    world.SetEnabled(resting, false);
    Step(1);
    // The minion list leaves out the turncoat, which is in the enemy camp, and the disabled unit.
    // The lookup by spawn id goes by a different rule and still finds the turncoat.
    EXPECT_THAT(world.Singleton<MinionEntities>()->minionEntities, ElementsAre(unit));
    EXPECT_THAT(world.Singleton<SpawnIDToMinions>()->spawnIDToMinions.Find(kTurret), Pointee(turncoat));
    EXPECT_EQ(world.Get<AggroInfo>(unit).currentAggro, 2);
    // A disabled unit is not counted again, so it keeps the old 7 although one agent aims at it.
    EXPECT_EQ(world.Get<AggroInfo>(resting).currentAggro, 7);

    // A new level's lists exist, empty, from the agent system's creation, before it first fills them.
    agents.Dispose();
    world.Systems().Create<SkillAgentSystem>();
    Step(1);
    // An empty list is still a list: nobody aims at the unit, so its count is written as 0 and not
    // left at 2 as it would be with no list.
    EXPECT_EQ(world.Get<AggroInfo>(unit).currentAggro, 0);
}

TEST_F(MonsterSpawning, TheSystemTakesItsCharactersAndWaitingLoadersWithIt) {
    const Entity slime = Spawn(kSlime);
    // The first slime is complete by now. The next one cannot load its template and stays a
    // waiting SpawnMonsterComp, so both stages exist when the system is destroyed.
    templatesLoad = false;
    Spawn(kSlime);
    ASSERT_EQ(world.Each<SpawnMonsterComp>().Count(), 1);

    world.Systems().Destroy<MonsterSystem>();
    EXPECT_FALSE(world.Exists(slime));
    EXPECT_EQ(world.Each<SpawnMonsterComp>().Count(), 0);
}

// Follows one entity through several lives. Describe writes its state as text so that two lives
// can be compared line by line, and LiveHard changes as much of that state as it can before the
// character dies and goes back to the pool.
class Recycling : public Arena {
protected:
    // Which components each of its entities has, and the values that a life can change.
    std::vector<std::string> Describe(Entity character) {
        std::vector<std::string> lines;
        const auto note = [&](std::string_view what, auto... values) {
            lines.push_back(std::string(what) + PrintToString(std::tuple(values...)));
        };
        const auto noteColor = [&](std::string_view what, Color color) {
            note(what, color.x, color.y, color.z, color.w);
        };
        for (const auto [entity] : world.Get<Buffer<LinkedEntity>>(character)) {
            // The root's name contains the spawn index, which differs in each life, so a fixed
            // word stands in for it. Names of the linked nodes can be compared as they are.
            const std::string node = entity == character ? "root" : std::string(world.Name(entity));
            world.ForEachComponent(
                entity, [&](const ComponentTraits& traits, const void*, bool on) { note(node, traits.name(), on); });
            // Not each node has these components, so a default is noted where one is absent; the
            // component lines above already tell absence from an equal value.
            note(node, world.IsEnabled(entity), world.ValueOr<FrameMirror>(entity).value,
                 world.ValueOr<Sort2DTag>(entity).offsetY, world.Get<LocalTransform>(entity).scale);
            noteColor(node + " at", Color(Position(entity), 0));
            noteColor(node + " tint", world.ValueOr<CharacterBaseColor>(entity).color);
            noteColor(node + " flash", world.ValueOr<CharacterColor>(entity).color);
        }
        for (int32_t id = 0; id < kAtbTypeCount; ++id) note(EnumName(AtbType{id}), Atb(character, AtbType{id}));
        for (const SlotEntity& slot : world.Get<Buffer<SlotEntity>>(character))
            noteColor(slot.name, {slot.position, 0});
        note("life", world.Get<CharacterStatus>(character).status, world.Get<Murderer>(character).entity,
             world.Get<ForbidFlag>(character).value, world.Get<FSM>(character).context.target,
             world.Get<SpaceLocation>(character).spaceType, world.Get<RidingCompanion>(character).companion,
             world.Get<Character2DMirror>(character).mirror, world.Get<Blackboard>(character).Find<bool>("Stacks"));
        note("lists", Skills(character), world.Get<Buffer<CharacterAction>>(character).size(),
             world.Get<Buffer<CharacterStateGroup>>(character).size(), world.Get<Buffer<SkillCD>>(character).size());
        return lines;
    }

    // Leaves traces in attributes, blackboard, flags, buffers, scale and a linked node, then kills
    // the character. The two steps let the ride request and the fade take hold before death, and
    // kDeathFrames steps carry it back to the pool.
    void LiveHard(Entity character) {
        Post(EventIDs::EventRideToEntityBySpawnID,
             RideToEntityBySpawnID{.entity = character, .spawnID = world.Get<CharacterInfo>(character).spawnID});
        Start(character, {SetAlphaAction{.fadeTime = 9, .fromAlpha = 0.5f}});
        world.Get<CharacterAtbTree>(character).SetAtb(PctMoveSpeed, -500);
        world.Get<LocalTransform>(character).scale = 2;
        world.Get<Blackboard>(character).Set("Stacks", true);
        world.Get<FSM>(character).context.target = character;
        world.Set(character, Character2DMirror{Cha2DMirror::Right});
        world.Set(character, SpaceLocation{SpaceType::Sky});
        world.Set(character, Murderer{character});
        world.Append(character, CharacterStateGroup{});
        world.Append(character, SkillCD{});
        world.SetEnabled(LinkedNamed(world, character, "cape"), false);
        Step(2);
        world.SetComponentEnabled<ForceDead>(character, true);
        Step(kDeathFrames);
    }
};

TEST_F(Recycling, ACharacterFromThePoolEqualsAFreshOneWhateverItWasBefore) {
    tables.Put<ExcelLevelSpawnLv>("id=101 speedAddDamage=1");
    tables.Put<ExcelMultiPartBoss>("id=3001 partIDs=404");
    const Vec3 place{3, 0, 4};
    const Entity clone = Spawn(kSlime, place);
    // Taken before the entity has died even once, so this is the state of a newly made clone that
    // later lives are measured against.
    const std::vector<std::string> fresh = Describe(clone);
    LiveHard(clone);

    const SpawnMonsterRequest lives[] = {{.id = kSlime, .isRider = true}, {.id = kTurret}, {.id = kBoss}};
    for (SpawnMonsterRequest life : lives) {
        SCOPED_TRACE(life.id);
        life.trainNode = world.Create(TrainPassenger{});
        // If a different entity came back, the comparison below would say nothing about reuse, so
        // the test stops here.
        ASSERT_EQ(Spawn(life), clone);
        LiveHard(clone);
        // A carriage that still names its passenger keeps that entity out of the pool, so it has
        // to go before the slime can get the same clone.
        world.Destroy(life.trainNode);

        ASSERT_EQ(Spawn(kSlime, place), clone);
        // The order is left free because a recycled entity may list its components in another
        // order than a fresh one.
        EXPECT_THAT(Describe(clone), UnorderedElementsAreArray(fresh));
        LiveHard(clone);
    }
}

TEST_F(Recycling, AUnitBoughtDuringAPauseIsInSightThoughItsCloneWasRemoved) {
    const Entity clone = Spawn(kSlime);
    LiveHard(clone);
    LevelGlobalData::Instance().levelPause = true;
    ASSERT_EQ(SpawnUnit(), clone);
    // Removal puts the body at a height of -100, and during a pause heights are not worked out
    // anew. Spawning itself must therefore bring the body back to 0.
    EXPECT_EQ(Position(Body(clone)).y, 0);
}

TEST_F(Recycling, AWholeWaveSpawnedAtOnceKeepsAPoolForEachOfItsMonsters) {
    Post(EventIDs::EventSpawnEnemy, SpawnMonsterRequest{.id = kSlime, .count = 50});
    Step(4);
    // All fifty monsters from the single request must carry a pool key; one without it could not
    // be handed back for reuse.
    EXPECT_EQ(world.Each<EntityPoolKey>().Count(), 50);
}

TEST_F(Recycling, APartThatLeftWithItsBossIsNoPartInItsNextLife) {
    Kill(SpawnBoss()[0]);
    Step(kDeathFrames);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(world.Has<BossPart>(Spawn(kSlime)));
    // The boss and its two parts made three entities. Still counting three after three slimes,
    // disabled ones included, proves that the slimes are those same entities and that the check
    // above really looked at former parts.
    EXPECT_EQ(world.Each<Monster>().IncludingDisabled().Count(), 3);
}

TEST_F(Recycling, AFallenUnitIsNotReusedWhileItsCarriageNamesIt) {
    const Entity carriage = world.Create(TrainPassenger{});
    const Entity fallen = SpawnUnit({.id = kTurret, .trainNode = carriage});
    Kill(fallen);
    Step(kDeathFrames);

    // The carriage's passenger field still holds the fallen unit, so a reused entity would appear
    // there as if it had boarded. Once the carriage is destroyed nothing names it, and the next
    // unit gets it.
    EXPECT_NE(SpawnUnit(), fallen);
    EXPECT_EQ(world.Get<TrainPassenger>(carriage).passenger, fallen);
    world.Destroy(carriage);
    EXPECT_EQ(SpawnUnit(), fallen);
}

using Bosses = Arena;

TEST_F(Bosses, PartsJoinTheirBossShareItsLifeAndAreKnownToEveryBlackboard) {
    DefineTrigger(5);
    tables.Put<ExcelMultiPartBoss>("id=3001 shareHP=1");
    tables.Put<ExcelLevelSpawn>("id=3002 triggerIDs=5 skillIDs=1|2|3|4|5|6|7|8");
    const auto [boss, left, right] = SpawnBoss({.id = kBoss, .camp = CharacterCamp::Neutral, .hpMultiple = 2});

    // The count of awaited parts is taken off the boss once the last part has joined, so its
    // absence means the boss is complete.
    EXPECT_FALSE(world.Has<BossPartCount>(boss));
    EXPECT_EQ(Atb(boss, Hp), 6000);
    EXPECT_EQ(Atb(boss, MaxHp), 6000);
    // The boss lists its own skill first and then those of its parts in part order: eight from the
    // left one, then 30030 from the right one, which also keeps its skill in its own list.
    EXPECT_THAT(Skills(boss), ElementsAre(30010, 1, 2, 3, 4, 5, 6, 7, 8, 30030));
    EXPECT_THAT(world.Get<Buffer<CharacterSkillInfo>>(right),
                ElementsAre(FieldsAre(30030, SkillCastType::ManualClick, 0)));
    EXPECT_EQ(world.Get<CharacterFightData>(right).camp, CharacterCamp::Neutral);
    EXPECT_THAT(world.Singleton<CharacterHUDInfos>()->characterHUDInfos, IsEmpty());
    // A trigger has a blackboard of its own, so the one on the left part must learn the three
    // names as well.
    for (const Entity entity : {boss, left, right, world.Get<Buffer<TriggerEntityRef>>(left)[0].entity}) {
        const auto& blackboard = world.Get<Blackboard>(entity);
        EXPECT_EQ(blackboard.Find<Entity>("Boss"), boss);
        EXPECT_EQ(blackboard.Find<Entity>("BossPart1"), left);
        EXPECT_EQ(blackboard.Find<Entity>("BossPart2"), right);
    }
}

TEST_F(Bosses, PartsStillLoadingWhenTheirBossDiesNeverComeNotEvenToItsNextLife) {
    const Entity boss = Spawn(kBoss);
    // The boss has appeared but its parts have not, so switching loading off here catches them
    // halfway.
    templatesLoad = false;
    ASSERT_TRUE(world.Has<BossPartCount>(boss));
    Kill(boss);
    Step(kDeathFrames);

    templatesLoad = true;
    ASSERT_EQ(SpawnBoss()[0], boss);
    // The same entity now lives as a second boss with two new parts. Had the parts of its first
    // life still come, there would be five monsters.
    EXPECT_EQ(world.Each<Monster>().Count(), 3);
    Kill(boss);
    Step(kDeathFrames);
    EXPECT_EQ(world.Each<Monster>().Count(), 0);
}

TEST_F(Bosses, PartsStandUnderTheirSlotsAndOneWithoutASlotStaysPut) {
    // The boss has no slot of this name, so the second part has nothing to stand under and stays
    // at the origin.
    tables.Put<ExcelMultiPartBoss>("id=3001 slot2=tail");
    const auto [boss, left, lost] = SpawnBoss({.id = kBoss, .markerSpawner = {.position = {5, 0, 5}}});
    // The first part's slot lies one unit to the left of the boss, so 5 gives 4 here, and 8 gives
    // 7 after the boss has moved.
    EXPECT_EQ(Position(left), Vec3(4, 0, 5));
    std::vector<Vec2> askedAt;  // for the first part, where the new boss's slot is
    for (const SpawnMonsterRequest& part : Posted<SpawnMonsterRequest>(EventIDs::EventSpawnEnemy)) {
        if (part.isBossPart && part.bossPart.partID == 0) askedAt.push_back(ToGround(part.markerSpawner.position));
    }
    // The part is asked for once, and already at the slot's final place, so it never has to jump
    // there from the boss's centre.
    EXPECT_THAT(askedAt, ElementsAre(Vec2(4, 5)));

    world.Get<LocalTransform>(boss).position = {8, 0, 2};
    Step(2);
    EXPECT_EQ(Position(left), Vec3(7, 0, 2));
    EXPECT_EQ(Position(lost), Vec3(0));
    EXPECT_EQ(world.Get<LocalTransform>(lost).rotation, Quat(1, 0, 0, 0)) << "not a rotation of four zeros";
}

}  // namespace
}  // namespace rr
