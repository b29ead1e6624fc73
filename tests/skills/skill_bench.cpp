/*
 * Turns short event lines into table rows, sends requests for them through the skill and effect
 * systems and finds the run that results. The constructor declares the built-in names and creates
 * the systems before the caster; after that, each definition replaces the previous row and each
 * request advances the world by two updates. Event ids and character indices keep rising for the
 * whole test, so rows and characters made later get new ones. Warnings and errors that a test
 * provokes must be taken with Complaints before the fixture is destroyed.
 */
#include "skill_bench.h"

#include <sstream>

#include "app/pools/entity_pool.h"
#include "assets/scenes/scene_components.h"
#include "characters/character_life.h"
#include "characters/character_rosters.h"
#include "engine/math/geometry.h"
#include "level/train/train.h"
#include "presentation/effects/sfx_system.h"
#include "presentation/effects/sfx_update_system.h"
#include "skills/hits/skill_hurt_system.h"
#include "skills/runtime/skill_cd_system.h"
#include "skills/runtime/skill_finish_system.h"
#include "skills/runtime/skill_system.h"
#include "skills/targets/auto_skill_system.h"
#include "skills/targets/minion_pos_system.h"
#include "skills/targets/skill_agent_system.h"
#include "triggers/character_state.h"

namespace rr {
namespace {

using Aliases = std::map<std::string, std::string>;

const Aliases kVariables = {{"$owner", "技能施放者"}, {"$target", "技能目标"},  {"$hit", "判定目标"},
                            {"$self", "特效自己"},    {"$aim", "技能目标位置"}, {"$start", "技能起始位置"}};

Aliases ColumnAliases() {
    Aliases columns = {{"type", "eventType"}, {"on", "triggerType"}};
    for (int slot = 1; slot <= 9; ++slot) {
        columns[fmt::format("i{}", slot)] = fmt::format("eventIntParams{}", slot);
        columns[fmt::format("n{}", slot)] = fmt::format("eventIntName{}", slot);
        columns[fmt::format("t{}", slot)] = fmt::format("triggerIntParam{}", slot);
    }
    return columns;
}

// A word without an alias passes through unchanged, so full column names such as duration or
// triggerIntName1 can be mixed with the short ones.
std::string Resolve(const Aliases& aliases, const std::string& word) {
    return aliases.contains(word) ? aliases.at(word) : word;
}

// "type=31 n1=out" becomes " eventType=31 eventIntName1=out". The leading space lets callers
// append the result straight to their own cells. Words are split at whitespace, so a value can't
// contain any.
std::string Expand(const std::string& shorthand) {
    static const Aliases columns = ColumnAliases();
    std::istringstream words(shorthand);
    std::string cells;
    for (std::string word; words >> word;) {
        const std::string column = Resolve(columns, word.substr(0, word.find('=')));
        const std::string value = Resolve(kVariables, word.substr(word.find('=') + 1));
        // Matches every column with "Name" in it, activeName and durationName included, which is
        // why tests can use new names there without declaring them.
        if (column.find("Name") != column.npos) BlackboardSharedData::Instance().Add(value);
        cells += fmt::format(" {}={}", column, value);
    }
    return cells;
}

template <class... Kinds>
void CreateSystems(World& world) {
    (world.Systems().Create<Kinds>(), ...);
}

}  // namespace

SkillBench::SkillBench() {
    BlackboardSharedData::Instance().Add("");
    for (const auto& [alias, name] : kVariables) BlackboardSharedData::Instance().Add(name);
    CreateSystemGroups(world);
    // One entity carries all the level-wide components; tests reach them through Singleton.
    world.Create(TrainProperties{}, TrainSpeedPct{}, SceneSettings{}, AsyncChaStates{}, DeadEntityIndices{});
    CreateSystems<EntityPoolSystem, MinionPosSystem, SkillFinishSystem, AutoSkillSystem, SFXSystem, SFXUpdateSystem,
                  SkillSystem, SkillAgentSystem, SkillCDSystem, SkillHurtSystem>(world);
    caster = Add(CharacterCamp::Friend, {0, 0});
}

SkillBench::~SkillBench() { EXPECT_THAT(Complaints(), testing::IsEmpty()); }

void SkillBench::Step(int frames) {
    while (frames-- > 0) world.Update(frameSeconds);
}

Entity SkillBench::Add(CharacterCamp camp, Vec2 place, float radius) {
    CharacterAtbTree attributes;
    // Each attribute type gets a node, so a test can later set one that isn't initialised here,
    // such as CDTime.
    for (int i = 0; i < kAtbTypeCount; ++i) attributes.AddNode(0, false);
    attributes.Initialize({{{AtbType::Hp, kMaxHp}, {AtbType::MaxHp, kMaxHp}, {AtbType::AttackDamage, kAttack}}});
    // Requests name a character by its index, so CharacterInfo, SkillAgent and Monster must all
    // start with the same one.
    const int index = nextIndex_++;
    const Entity character = world.Create(
        attributes, CharacterInfo{.index = index, .name = "Bob"}, CharacterTypeInfo{CharacterType::Monster},
        CharacterFightData{camp}, SkillAgent{.index = index, .camp = camp, .radius = radius}, ForbidFlag{}, OnTheWall{},
        SpaceLocation{}, Murderer{}, Blackboard{}, CharacterRunningSkill{}, Buffer<SkillCD>{});
    // Added afterwards because it holds the handle of the entity it sits on.
    world.Add(character, Monster{.index = index, .entity = character});
    AddTransform(world, character, {FromGround(place)});
    return character;
}

// Gives the ids joined for the eventIDs column: two events of a first call make "1|2", and the
// next call goes on from 3.
std::string SkillBench::PutEvents(const Events& events) {
    std::string ids;
    for (const std::string& event : events) {
        // The default trigger stands before the event's own cells, so an "on" among them replaces
        // it.
        tables.Put<ExcelSkillEvent>(fmt::format("id={} triggerType=1{}", nextEventID_, Expand(event)));
        ids += fmt::format("{}{}", ids.empty() ? "" : "|", nextEventID_++);
    }
    return ids;
}

void SkillBench::DefineSkill(const Events& events, const std::string& cells) {
    tables.Remove<ExcelSkill>(kSkill);
    // As with the trigger, a duration in the cells comes later and overrides the endless -1.
    tables.Put<ExcelSkill>(fmt::format("id={} duration=-1 eventIDs={}{}", kSkill, PutEvents(events), Expand(cells)));
    // Has to follow the Put, so that the manager is set up with the new row in the table.
    SkillManager::Initialize(world);
}

void SkillBench::DefineEffect(const Events& events, const std::string& cells) {
    tables.Remove<ExcelSpecialEffects>(kEffect);
    tables.Put<ExcelSpecialEffects>(
        fmt::format("id={} duration=-1 scale=1 eventIDs={}{}", kEffect, PutEvents(events), Expand(cells)));
    SkillManager::Initialize(world);
}

Entity SkillBench::Cast(const Events& events, const std::string& cells) {
    DefineSkill(events, cells);
    // Target and aim are read at this moment; a test must set them before it casts.
    return Request(EventIDs::EventRequestSkill,
                   RequestSkill{CastSkillEntityType::Monster, IndexOf(caster), kSkill, aim, target});
}

Entity SkillBench::Launch(const Events& events, const std::string& cells) {
    DefineEffect(events, cells);
    return Request(EventIDs::EventRequestSFX,
                   RequestSFX{CastSkillEntityType::Monster, IndexOf(caster), kEffect, target, kNullEntity, aim});
}

Entity SkillBench::NewestRun() {
    // The highest skillIndex counts as newest. With no run in the world the initial entity is
    // returned, and with an older run still alive a refused request returns that one.
    std::pair<int32_t, Entity> newest;
    world.Each<const SkillContext>().Run(
        [&](const SkillContext& run) { newest = std::max(newest, std::pair(run.skillIndex, run.self)); });
    return newest.second;
}

std::vector<std::string> SkillBench::Complaints() {
    std::vector<std::string> texts;
    // Info lines are taken from the log as well, and dropped.
    for (const LogLine& line : log.Take()) {
        if (line.level != LogLevel::Info) texts.push_back(line.text);
    }
    return texts;
}

}  // namespace rr
