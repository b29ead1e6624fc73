// The campaign as a new player plays it must run every member of a family that the content asks for.
#include "drive/reach.h"

#include <filesystem>
#include <set>

#include "engine/io/file.h"
#include "engine/io/json.h"
#include "level/events/level_config.h"
#include "presentation/effects/skill_warning.h"
#include "progress/quest_manager.h"
#include "skills/nodes/skill_event_type.h"
#include "skills/skill_context.h"
#include "skills/skill_hurt.h"
#include "skills/special_effects_config.h"
#include "support/test_game.h"
#include "tables/rows/quest_rows.h"
#include "tables/rows/skill_rows.h"
#include "tables/rows/state_rows.h"
#include "tables/rows/trigger_rows.h"
#include "triggers/character_state.h"
#include "triggers/trigger_actions.h"
#include "triggers/trigger_conditions.h"

namespace rr {
namespace {

using Uses = std::set<std::pair<std::string, std::string>>;

// Reads a table number as a member of E and notes its name under the family. A number without a
// name is dropped, so it demands nothing of the campaign.
template <NamedEnum E>
void Use(Uses& uses, std::string_view family, int32_t value) {
    const std::string_view name = EnumName(static_cast<E>(value));
    if (!name.empty()) uses.emplace(family, name);
}

// A choice in the machines and levels is a name, "not" and a name, or an object with the name as its one key.
void UseChoice(Uses& uses, std::string_view family, const Json* choice) {
    // Callers pass the result of Find directly, so an absent field arrives here as null and counts
    // as no use.
    if (!choice) return;
    std::string name;
    if (choice->IsString()) name = choice->AsString();
    // The emptiness check must come before front(), which needs at least one entry.
    if (choice->IsObject() && !choice->AsObject().empty()) name = choice->AsObject().front().first;
    // A negated test uses the same member, so the four characters of "not " are cut off and just
    // the name is kept.
    if (name.starts_with("not ")) name.erase(0, 4);
    if (!name.empty()) uses.emplace(family, name);
}

// Calls fn for the items of an array or the values of an object, whose keys are ignored. Null and
// other kinds of value give no calls, so optional lists need no check by the caller.
template <class Fn>
void ForEach(const Json* list, Fn&& fn) {
    if (!list) return;
    if (list->IsArray()) {
        for (const Json& item : list->AsArray()) fn(item);
    } else if (list->IsObject()) {
        for (const auto& [key, item] : list->AsObject()) fn(item);
    }
}

std::vector<Json> FilesIn(const std::filesystem::path& folder, std::string_view extension) {
    std::vector<Json> files;
    // The iterator throws if the folder does not exist. The paths are relative, so the test has to
    // run from the directory that holds "content".
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == extension) files.push_back(Json::Parse(*ReadFile(entry.path())));
    }
    return files;
}

void UseTables(Uses& uses) {
    for (const ExcelSkill& skill : ExcelSkill::Rows()) {
        // One skill can carry several traits, so each is tested separately instead of reading the
        // number as a single name.
        for (const SkillTraitType trait : {SkillTraitType::SelectOnTheWall, SkillTraitType::FinishOnTargetDead}) {
            if (HasTrait(SkillTraitType{skill.skillTrait}, trait)) uses.emplace("skill trait", EnumName(trait));
        }
    }
    for (const ExcelSkillEvent& event : ExcelSkillEvent::Rows()) {
        Use<SkillEventType>(uses, "skill event", event.eventType);
        const auto type = static_cast<SkillEventType>(event.eventType);
        // The meaning of a parameter column depends on the event type, so the hurt share and the
        // warning pose are read for their own event types alone.
        if (type == SkillEventType::SkillEffect) Use<HurtPctType>(uses, "hurt share", event.eventIntParams5);
        if (type == SkillEventType::CreateSkillWarning)
            Use<SkillWarningPoseType>(uses, "warning pose", event.eventIntParams2);
        // Area events are counted a second time, under the family and names of the areas made at
        // run time.
        if (type == SkillEventType::CreateArea) uses.emplace("run-time area", "EventCreateArea");
        if (type == SkillEventType::DestroyArea) uses.emplace("run-time area", "EventDestroyArea");
    }
    for (const ExcelSpecialEffects& effect : ExcelSpecialEffects::Rows()) {
        Use<SFXMoveType>(uses, "effect move", effect.moveType);
        Use<SFXInitPosType>(uses, "effect start", effect.initPos);
        Use<SFXInitDirType>(uses, "effect facing", effect.initDir);
    }
    for (const ExcelTriggerAction& action : ExcelTriggerAction::Rows()) {
        Use<TriggerActionType>(uses, "trigger action", action.actionType);
    }
    for (const ExcelTriggerCondition& condition : ExcelTriggerCondition::Rows()) {
        Use<TriggerConditionType>(uses, "trigger condition", condition.triggerType);
    }
    for (const ExcelStateEffect& effect : ExcelStateEffect::Rows()) {
        Use<CharacterStateEffectType>(uses, "state effect", effect.type);
    }
    // Starts from the daily quests, so a quest term that none of them points to is not counted as
    // used.
    for (const ExcelQDailyQuest& quest : ExcelQDailyQuest::Rows()) {
        if (const ExcelQuestTerm* term = ExcelQuestTerm::Find(quest.questItemID))
            Use<QuestTermType>(uses, "quest term", term->type);
    }
}

// Collects the choices made in the state machines and the levels. The family names given here must
// match those reported by ReachSoFar, or the uses are not compared with anything.
void UseSettings(Uses& uses) {
    for (const Json& machine : FilesIn("content/settings/FSM", ".json")) {
        ForEach(machine.Find("states"), [&](const Json& state) {
            UseChoice(uses, "machine state", state.Find("state"));
            ForEach(state.Find("actions"), [&](const Json& action) {
                UseChoice(uses, "timeline timing", action.Find("trigger"));
                UseChoice(uses, "timeline event", action.Find("event"));
            });
            ForEach(state.Find("transitions"), [&](const Json& transition) {
                // The items of "when" are themselves the choices, so their address is passed where
                // the other calls pass the result of Find.
                ForEach(transition.Find("when"),
                        [&](const Json& test) { UseChoice(uses, "machine condition", &test); });
            });
        });
    }
    for (const Json& level : FilesIn("content/settings/Levels", ".json")) {
        ForEach(level.Find("levelEvents"), [&](const Json& event) {
            UseChoice(uses, "level trigger", event.Find("levelTrigger"));
            UseChoice(uses, "level action", event.Find("action"));
        });
    }
}

// Needs the reported families, because widgets are found by searching the screens for known names
// and not by reading fields.
void UseScreens(Uses& uses, const std::vector<ReachFamily>& families) {
    std::string screens;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("content/screens")) {
        if (entry.path().extension() == ".json") screens += *ReadFile(entry.path());
    }
    for (const ReachFamily& family : families) {
        if (family.name != "widget") continue;
        for (const ReachMember& member : family.members) {
            // The quotes make the whole string match, so a name that is just the beginning of a
            // longer one does not count.
            if (screens.find(fmt::format("\"{}\"", member.name)) != std::string::npos)
                uses.emplace(family.name, member.name);
        }
    }
}

TEST(Reach, TheCampaignRunsEveryMemberThatTheContentUses) {
    TestGame game({.seed = 1});
    // The campaign has to be played before ReachSoFar is called, since the report covers what has
    // run up to then.
    game.Play(*ReadFile("tools/drive/campaign.drive"));

    const std::vector<ReachFamily> families = ReachSoFar();
    Uses uses;
    UseTables(uses);
    UseSettings(uses);
    UseScreens(uses, families);
    // Guards against an empty collection: if the readers found nothing, no member would count as
    // used and the loop below would pass without checking anything. The three samples come from
    // the tables, the machines and the levels.
    ASSERT_TRUE(uses.contains({"skill event", "Hit"}));
    ASSERT_TRUE(uses.contains({"machine state", "FSMAction"}));
    ASSERT_TRUE(uses.contains({"level action", "PlayReward"}));

    for (const ReachFamily& family : families) {
        for (const ReachMember& member : family.members) {
            const bool used = uses.contains({std::string(family.name), std::string(member.name)});
            // The check goes one way. A member that ran without being found in the content passes,
            // and so does an unused one that never ran.
            EXPECT_TRUE(member.ran || !used)
                << family.name << ' ' << member.name << " is in the content, and never ran";
        }
    }
}

}  // namespace
}  // namespace rr
