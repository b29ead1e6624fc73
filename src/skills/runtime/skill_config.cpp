/*
 * Parses the skill and effect tables into SkillAllData, which sits on the skill system's entity.
 * ParseSkill and ParseEffect convert one row each and share ParseEvents, which sorts event ids
 * into a list for each trigger. Numbers that may come from a variable stay unread parameters here,
 * and are resolved against a run's blackboard later.
 */
#include "skills/runtime/skill_config.h"

#include "skills/hits/element_restrict.h"
#include "skills/nodes/skill_node.h"
#include "skills/runtime/skill_system.h"

namespace rr {
namespace {

// What the three numbers mean depends on the trigger: Frame uses the first as its frame, and Loop
// uses them as first frame, interval and last frame.
SkillEventConfig ParseEvent(const ExcelSkillEvent& row) {
    return {.id = row.id,
            .triggerType = static_cast<SkillEventTriggerType>(row.triggerType),
            .triggerIntParam1 = IntParam(row.triggerIntName1, row.triggerIntParam1),
            .triggerIntParam2 = IntParam(row.triggerIntName2, row.triggerIntParam2),
            .triggerIntParam3 = IntParam(row.triggerIntName3, row.triggerIntParam3),
            .active = {row.activeName, row.activeValue < 1},
            .node = SkillEventRegister::Parse(row)};
}

// Null for an unknown trigger.
std::vector<SkillEventConfig>* ListFor(SkillTriggers& triggers, SkillEventTriggerType type) {
    // The type is a plain cast of the table's number, so an unknown one reaches the null below and
    // ParseEvents leaves that event out.
    switch (type) {
        case SkillEventTriggerType::Frame: return &triggers.triggersFrame;
        case SkillEventTriggerType::SkillBegin: return &triggers.triggersBegin;
        case SkillEventTriggerType::SkillEnd: return &triggers.triggersEnd;
        case SkillEventTriggerType::Loop: return &triggers.triggersLoop;
        case SkillEventTriggerType::Hit: return &triggers.triggersHit;
        case SkillEventTriggerType::BeforeSkill: return &triggers.beforeSkill;
    }
    return nullptr;
}

SkillEventData ParseEvents(std::span<const int> eventIDs) {
    SkillTriggers triggers;
    for (const int id : eventIDs) {
        const ExcelSkillEvent* row = ExcelSkillEvent::Find(id);
        if (!row) continue;
        const SkillEventConfig event = ParseEvent(*row);
        // A trigger fires every listing of its event, so one that is listed twice runs four times.
        const bool hasTrigger = event.triggerType != SkillEventTriggerType::BeforeSkill;
        // A BeforeSkill event is added once for each listing, so two listings run it twice.
        const size_t runs = hasTrigger ? std::ranges::count(eventIDs, id) : 1;
        if (auto* list = ListFor(triggers, event.triggerType)) list->insert(list->end(), runs, event);
    }
    // QueueFrameTriggers walks this list with a cursor that only moves forward, so it must be in
    // frame order. The sort is stable, which keeps events of one frame in table order, and it uses
    // the table's own number because there are no run variables to read yet.
    std::ranges::stable_sort(triggers.triggersFrame, {},
                             [](const SkillEventConfig& event) { return event.triggerIntParam1.value; });
    // Shared and constant, because the runs' queues hold pointers to the events in these lists.
    return {std::make_shared<const SkillTriggers>(std::move(triggers))};
}

SkillConfig ParseSkill(const ExcelSkill& row) {
    return {.id = row.id,
            .entityName = fmt::format("Skill_{}", row.id),
            .duration = IntParam(row.durationName, row.duration),
            .cd = FloatParam(row.cdName, row.cd),
            .blackboardVarIDs = {row.blackboardVars.begin(), row.blackboardVars.end()},
            .traitType = static_cast<SkillTraitType>(row.skillTrait),
            .locationType = EnumParam<TargetLocationType>(row.tlName, row.tlValue),
            .events = ParseEvents(row.eventIDs)};
}

EffectConfig ParseEffect(const ExcelSpecialEffects& row) {
    return {{.id = row.id,
             .path = StringParam(row.pathName, row.path),
             .name = row.remark,
             .duration = IntParam(row.durationName, row.duration),
             .size = FloatParam(row.sizeName, row.size),
             .scale = {row.scaleName, row.scale},
             .initPos = static_cast<SFXInitPosType>(row.initPos),
             .initPosSlot = row.initPosSlot,
             .yOffset = row.yOffset,
             .initDir = static_cast<SFXInitDirType>(row.initDir),
             .initDirSlot = row.initDirSlot,
             .moveType = static_cast<SFXMoveType>(row.moveType),
             .moveNames = {row.moveName1, row.moveName2, row.moveName3, row.moveName4},
             .moveParams = {row.moveParam1, row.moveParam2, row.moveParam3, row.moveParam4},
             .moveParamStr = row.moveParamStr,
             .blackboardVarIDs = row.blackboardVars,
             .trait = row.trait},
            fmt::format("SFX_{}_{}", row.id, row.remark),
            ParseEvents(row.eventIDs)};
}

}  // namespace

void SkillManager::Initialize(World& world) {
    const Entity system = world.Systems().Find<SkillSystem>()->Self();
    // SkillAllData declares varConfigs before keys, so the variable list is set up before the
    // default initialisers of keys look up their names. Swapping the two fields would reverse
    // that.
    SkillAllData& data = *world.Add(system, SkillAllData{.varConfigs = SkillBlackboardManager::InitBlackboardList()});
    // If an id appears twice, emplace keeps the first row.
    for (const ExcelSkill& row : ExcelSkill::Rows()) data.skillConfigs.emplace(row.id, ParseSkill(row));
    for (const ExcelSpecialEffects& row : ExcelSpecialEffects::Rows())
        data.sfxConfigs.emplace(row.id, ParseEffect(row));
    world.Add<ElementRestrict>(system);
}

void SkillManager::Uninitialize(World& world) {
    // Unlike Initialize, this accepts that the system is already gone.
    if (const auto* system = world.Systems().Find<SkillSystem>()) {
        world.Remove<SkillAllData, ElementRestrict>(system->Self());
    }
}

}  // namespace rr
