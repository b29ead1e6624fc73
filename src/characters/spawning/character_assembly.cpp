/*
 * Turns a CharacterPlan into a character on the field. AssembleCharacter takes a clone from the
 * pool, strips what its last life left, and then lets the Add steps put on identity, attributes,
 * life, motion, state machine, skills and view. The stripping comes first because the spawners add
 * some of the same components again afterwards, and the view comes last because it brings the
 * transforms up to date with the pose that AddMotion sets. The remaining functions serve the
 * spawners before that, with rows, loaders and move speeds, and after it, with the auto skill
 * circle and the row's triggers.
 */
#include "characters/spawning/character_assembly.h"

#include "ai/fsm.h"
#include "app/pools/entity_pool.h"
#include "assets/entities/asset_load.h"
#include "characters/actions/character_action.h"
#include "characters/avoidance/orca_agent.h"
#include "characters/boss_part.h"
#include "characters/character_colors.h"
#include "characters/character_life.h"
#include "characters/character_rosters.h"
#include "characters/forbid_flag.h"
#include "characters/riding.h"
#include "characters/view/character_slot_system.h"
#include "characters/view/low_device_systems.h"
#include "level/train/train.h"
#include "presentation/animation/animation_requests.h"
#include "skills/auto_skill.h"
#include "skills/skill_agent.h"
#include "triggers/effects/character_state_effect.h"
#include "triggers/trigger.h"
#include "triggers/trigger_instances.h"

namespace rr {
namespace {

template <class... Elements>
void AddEmptyBuffers(World& world, Entity entity) {
    (world.AddBuffer<Elements>(entity), ...);
}

// The switch is set outright in both directions, so the result does not depend on the state in
// which a recycled clone last had the component.
template <Enableable Tag>
void AddSwitched(World& world, Entity entity, bool on, Tag tag = {}) {
    world.Add(entity, tag);
    world.SetComponentEnabled<Tag>(entity, on);
}

// A unit that fell in combat is still its carriage's passenger, and the carriage would go on moving it. Only a unit
// boards, and a unit keeps its tag until its next life, so the carriages are asked about units alone.
bool IsPassenger(World& world, Entity character) {
    if (!world.Has<Minion>(character)) return false;
    bool found = false;
    // Disabled seats are searched too, since they still name their passenger.
    world.Each<const TrainPassenger>().IncludingDisabled().Run(
        [&](const TrainPassenger& seat) { found |= seat.passenger == character; });
    return found;
}

// Takes off what just some characters have. The Add steps would not overwrite these, so a clone
// that was a boss in its last life would still pass TakesParts, and one that was a unit would
// still be found by queries for Minion.
void ForgetLastLife(World& world, Entity character, Entity prefab) {
    world.Remove<BossPart, BossPartCount, Buffer<BossPartElement>, Rider, MountMoveCommand, Minion, CharacterBaseAtb,
                 MinionReviveTime, AutoSkillRangeEntity, TrainSpeedAtkPct>(character);

    // The values are read from the template's body and written to the clone's, so the clone gets
    // back what was authored, whatever its last life did to it.
    const Entity authoredBody = world.ValueOr<CharacterBody>(prefab).body;
    const Entity body = world.ValueOr<CharacterBody>(character).body;
    world.Set(body, world.ValueOr<FrameMirror>(authoredBody));
    // A removed character's body was sunk out of sight, and during a pause nothing would lift it again.
    world.Set(body, world.ValueOr<LocalTransform>(authoredBody));
    if (const auto* renderers = world.FindBuffer<CharacterRenderer>(character)) {
        for (const auto [renderer] : *renderers) {
            world.Set(renderer, CharacterBaseColor{});
            world.Set(renderer, CharacterColor{});
        }
    }
}

// CharacterInfo takes two row IDs: first that of the character list, then that of the LevelSpawn
// row. The second is the spawnID by which OnBossCreated finds the boss's parts.
void AddIdentity(World& world, Entity character, const CharacterPlan& plan) {
    const auto& [row, characterRow] = plan.rows;
    world.Add(character, CharacterPrefab{plan.prefab});
    world.Add(character, CharacterInfo{characterRow.id, row.id, plan.index, plan.groupID, plan.name});
    world.Add(character, CharacterTypeInfo{plan.rows.Type()});
    world.Add(character, CharacterFightData{plan.camp});
    world.Add(character, CreateTime{static_cast<float>(world.Time().elapsedTime)});
    // Indices are appended, so a row that is spawned three times lists three of them, in the order
    // of assembly.
    world.Singleton<SpawnIDToIndex>()->spawnIDToIndex[row.id].push_back(plan.index);
}

void AddAttributes(World& world, Entity character, const CharacterPlan& plan) {
    if (plan.startingAttributes) {
        world.Add(character, *plan.startingAttributes);
    } else {
        // The template is used without a check, so it has to be there by now. MonsterSystem
        // requires its singleton for an update, and PlayerSystem::OnUpdate returns early until
        // FindAtbTemplate finds it.
        world.Add(character,
                  StartingAttributes(*FindAtbTemplate(world), plan.rows.spawn, plan.moveSpeed, plan.attributes));
    }
}

void AddLife(World& world, Entity character, const CharacterPlan& plan) {
    world.Add<CharacterStatus>(character);
    world.Add(character, CharacterDeadTime{plan.rows.character.deadAnimTime});
    world.Add<Murderer>(character);
    world.Add<ForbidFlag>(character);
    world.Add<AggroInfo>(character);
    AddSwitched<ForceDead>(world, character, false);
    AddEmptyBuffers<KillAward, CounterShield, CharacterAction, CharacterStateGroup, CharacterStateEffect,
                    CharacterStateEffectBlock, TriggerEntityRef>(world, character);
}

// The animation's speed is the drawn speed relative to the middle of the row's range. With a range
// of 400 to 600 the average is 500, and a character drawn at 550 gets 50 / 500 + 1 = 1.1. An
// average of 0 would divide by zero, so such a row gets the default values.
LocalmotionSpeed RunAnimationSpeed(const ExcelLevelSpawn& row, int32_t moveSpeed) {
    const int32_t average = WrapAdd(row.moveSpeedMin, row.moveSpeedMax) / 2;
    if (average == 0) return {};
    const float speed = static_cast<float>(WrapSub(moveSpeed, average)) / static_cast<float>(average) + 1;
    return {static_cast<float>(average), speed, speed};
}

void AddMotion(World& world, Entity character, const CharacterPlan& plan) {
    world.Add(character, LocalTransform{plan.position, plan.rows.character.scale, plan.rotation});
    world.Add(character, LogicRotation{plan.rotation});
    world.Add(character, RunAnimationSpeed(plan.rows.spawn, plan.moveSpeed));
    // Friends are on one layer, and every other camp shares the second.
    world.Add(character, ORCAFlag{plan.camp == CharacterCamp::Friend ? ORCAAgentFlag::Layer1 : ORCAAgentFlag::Layer2});
    world.Add<Character2DMirror>(character);
    world.Add<SpaceLocation>(character);
    world.Add<OnTheWall>(character);
}

void AddStateMachine(World& world, Entity character, const CharacterPlan& plan) {
    const ExcelLevelSpawn& row = plan.rows.spawn;
    world.Add(character, FSM{.nextStateID = row.defaultStateID, .id = row.fsmID, .context = {.targetChanged = true}});
    world.Add<StateComponent>(character);
    if (plan.blackboard) {
        world.Add(character, *plan.blackboard);
    } else {
        world.Add<Blackboard>(character);
    }
    AddEmptyBuffers<StateEventComponent, FSMSkillPreCD>(world, character);
    const auto defaults = FSMSharedData::Instance().Defaults(row.fsmID);
    // Each character gets its own copy of the machine's default entries, so a change to one leaves
    // the shared data and the other characters alone.
    world.AddBuffer<FSMBlackboardElement>(character)->Items().assign(defaults.begin(), defaults.end());
}

// Tag 0 means no filter; from 1 on, the tag is the number of a bit. Tag 1 gives 1 << 0 = 1 and tag
// 3 gives 1 << 2 = 4. The mask keeps the shift within 0 to 31, as a shift by 32 or more is
// undefined in C++; tag 33 therefore gives the same bit as tag 1.
SkillHitFilterType HitFilterOf(int hitFilterTag) {
    if (hitFilterTag == 0) return SkillHitFilterType::None;
    return static_cast<SkillHitFilterType>(1u << (WrapSub(hitFilterTag, 1) & 31));
}

void AddSkillRecords(World& world, Entity character, const CharacterPlan& plan) {
    // Index, group and camp repeat what AddIdentity stored in CharacterInfo and
    // CharacterFightData. Whoever changes one of them on a living character has to keep both
    // places equal.
    world.Add(character, SkillAgent{.index = plan.index,
                                    .groupID = plan.groupID,
                                    .camp = plan.camp,
                                    .radius = plan.rows.character.radius,
                                    .height = plan.rows.character.height,
                                    .hitFilter = HitFilterOf(plan.rows.spawn.hitFilterTag)});
    world.Add<CharacterRunningSkill>(character);
    AddEmptyBuffers<CharacterSkillInfo, SkillCD>(world, character);
}

void AddView(World& world, Entity character, const CharacterPlan& plan) {
    AddSwitched<ShowHUD>(world, character, true);
    world.Add<AnimCurSuffix>(character);
    if (IsLowDevice()) world.Add<CharacterLowDevice>(character);

    // The template is asked and not the clone: a recycled clone may carry the Sort2DTag that this
    // function gave it in its last life, and would then keep the old offset.
    const bool sortsAsAuthored = world.Has<Sort2DTag>(world.ValueOr<CharacterBody>(plan.prefab).body);
    if (!sortsAsAuthored) {
        AddSwitched(world, world.ValueOr<CharacterBody>(character).body, true, Sort2DTag{character, plan.sortOffset});
    }

    // Or else its slots would still be where the template, or its last life, left them.
    UpdateTransforms(world, character);
    if (auto* slots = world.FindBuffer<SlotEntity>(character)) CharacterSlotSystem::Refresh(world, *slots);
}

}  // namespace

// The spawn row's chaID leads to the second row. The result holds references into the tables, so
// it must not outlive their rows.
std::optional<CharacterRows> CharacterRows::Find(int32_t spawnID) {
    const ExcelLevelSpawn* spawn = ExcelLevelSpawn::Find(spawnID);
    const ExcelCharacterList* character = spawn ? ExcelCharacterList::Find(spawn->chaID) : nullptr;
    if (!character) return std::nullopt;
    return CharacterRows{*spawn, *character};
}

std::string CharacterTemplatePath(const ExcelCharacterList& row) {
    return fmt::format("Assets/Bundles/Prefabs/Character/{}/{}", row.folderName, row.path);
}

// The caller adds its order to the returned entity, SpawnMonsterComp or SpawnPlayerComp. By that
// component each spawner finds its own loaders again once they have loaded.
Entity CreateCharacterLoader(World& world, const CharacterRows& rows) {
    return world.Create(AssetLoadRequest{CharacterTemplatePath(rows.character)});
}

const CharacterAtbTree* FindAtbTemplate(const World& world) {
    return world.Find<CharacterAtbTree>(world.SingletonEntity<AtbTreeTemplate>());
}

// The draw comes from a new generator whose state is the given one plus the index. The same state,
// index and range therefore give the same speed, in whatever order the characters are drawn, while
// two indices in one update start from different states.
int32_t DrawMoveSpeed(const ExcelLevelSpawn& row, Random random, int32_t index) {
    return Random(random.State() + static_cast<uint32_t>(index)).NextInt(row.moveSpeedMin, row.moveSpeedMax);
}

CharacterAtbTree StartingAttributes(const CharacterAtbTree& atbTemplate, const ExcelLevelSpawn& row, int32_t moveSpeed,
                                    std::span<const AtbValue> attributes) {
    using enum AtbType;
    // Current and base maximum hit points both come from maxHP, so a character starts at its full
    // base value. The plan's attributes follow the row's values and win over them: with a hit rate
    // of 90 in the row and 100 in the plan, 100 stands.
    std::vector<AtbValue> values{{Hp, row.maxHP},
                                 {BaseMaxHp, row.maxHP},
                                 {BaseMoveSpeed, moveSpeed},
                                 {BaseAttackDamage, row.attackDamage},
                                 {HitRate, row.hitRate},
                                 {BaseDamageReduction, row.damageReduction}};
    values.insert(values.end(), attributes.begin(), attributes.end());
    // The values go into a copy, as every later character starts from the same template.
    CharacterAtbTree tree = atbTemplate;
    tree.Initialize(values);
    return tree;
}

Entity AssembleCharacter(World& world, const CharacterPlan& plan) {
    // The condition keeps the pool from handing out a stored clone that a carriage still has as
    // its passenger; the carriage would drag the new character along.
    const Entity character =
        EntityPool(world).Spawn(plan.prefab, [&world](Entity stored) { return !IsPassenger(world, stored); });
    if (!character) return kNullEntity;

    ForgetLastLife(world, character, plan.prefab);
    AddIdentity(world, character, plan);
    AddAttributes(world, character, plan);
    AddLife(world, character, plan);
    AddMotion(world, character, plan);
    AddStateMachine(world, character, plan);
    AddSkillRecords(world, character, plan);
    AddView(world, character, plan);
    return character;
}

// The circle is an entity of its own that starts at the character's present pose, so
// LocalTransform has to be there already. The two point at each other: AutoSkillRangeOwner names
// the character, and AutoSkillRangeEntity names the circle.
void AddAutoSkillRange(World& world, Entity character, float range) {
    const Entity circle = world.Create(world.Get<LocalTransform>(character), AutoSkillRangeOwner{character},
                                       AutoSkillRange{range}, AutoSkillFightState{}, Buffer<InRangeMonster>{});
    world.SetName(circle, fmt::format("AutoSkillRange({})", world.Name(character)));
    world.Add(character, AutoSkillRangeEntity{circle});
}

// To be called once the blackboard holds its starting values. A value that comes later has to be
// written to each trigger as well, as IntroduceBossTo does.
void AddRowTriggers(World& world, Entity character, const ExcelLevelSpawn& row) {
    for (const int triggerID : row.triggerIDs) {
        InstantiateTrigger(world, character, triggerID, world.Get<Blackboard>(character), TriggerOrigin::Spawn);
    }
}

}  // namespace rr
