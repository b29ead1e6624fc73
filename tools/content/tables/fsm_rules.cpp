// Rules for state machines. A faulty one loads well, and then its characters stand still or never act again.
#include <algorithm>
#include <map>
#include <set>

#include "ai/fsm_asset.h"
#include "assets/entities/serialize_tool.h"
#include "characters/attributes/atb_asset.h"
#include "content/tables/table_check.h"
#include "content/tables/variable_rules.h"
#include "engine/ecs/ecs.h"
#include "level/scene/level_path.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/skill_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

using Machines = std::map<int32_t, std::shared_ptr<FSMAsset>>;

// True if at least one action of the state carries an Event that the predicate accepts. Actions
// that carry another kind of event are passed over.
template <class Event>
bool HasEvent(const FSMStateAsset& state, auto matches) {
    return std::ranges::any_of(state.actions, [&](const FSMStateAction& action) {
        const auto* event = std::get_if<Event>(&action.actionEvent);
        return event && matches(*event);
    });
}

// A value with a key is read from that variable while the game runs, so its own number says
// nothing. The checks below that judge a number ask this first where a variable may stand in.
template <class T>
bool IsLiteral(const FSMValue<T>& value) {
    return value.key.Name().empty();
}

// One state of one machine.
class StateCheck {
public:
    // Keeps references to all five arguments. CheckMachines makes the object and calls Run in one
    // expression, so they outlast it.
    StateCheck(TableCheck& check, const BlackboardSharedData& declared, const std::string& file,
               const FSMAsset& machine, const FSMStateAsset& state)
        : check_(check), declared_(declared), file_(file), machine_(machine), state_(state) {}

    void Run() {
        CheckWayOut();
        if (const auto* cast = std::get_if<CastSkillState>(&state_.state)) {
            CheckSkill(cast->castSpecifySkill, cast->skillID);
        }
        if (const auto* set = std::get_if<SetAtbState>(&state_.state)) CheckAttribute(set->atbType);
        if (state_.actions.size() > kMaxStateActions) Error("a state has at most {} actions", kMaxStateActions);

        const auto* timeline = std::get_if<FSMActionState>(&state_.state);
        // This return also guards the loop below: if the state is no timeline, the loop is reached
        // only with an empty action list, and the null pointer is not dereferenced.
        if (!timeline && !state_.actions.empty()) return Error("only an FSMAction state plays its actions");
        for (const FSMStateAction& action : state_.actions) CheckAction(action, *timeline);
    }

private:
    template <class... Args>
    void Error(fmt::format_string<Args...> pattern, Args&&... args) {
        // The place names the state, so a state called Idle is reported under states.Idle.
        check_.Content().Error(file_, "states." + state_.name, fmt::format(pattern, std::forward<Args>(args)...));
    }

    // Finds transitions that are written down but can't be taken. A state without any is left
    // alone, as it may be meant to be the last.
    void CheckWayOut() {
        if (state_.events.empty()) return;
        if (std::holds_alternative<BlackboardIncrementState>(state_.state) ||
            std::holds_alternative<SetMinionMoveTypeState>(state_.state)) {
            Error("this kind of state never takes its transitions");
        }
        // A jump counts as allowed if it says so outright or asks a variable, whose value is not
        // known here. An AllowStateJump with a literal false does not help.
        const auto allows = [](const auto& event) { return event.allow.value || !IsLiteral(event.allow); };
        if (std::holds_alternative<FSMActionState>(state_.state) && !HasEvent<FSMEventAllowStateJump>(state_, allows)) {
            Error("a timeline takes its transitions only after an AllowStateJump");
        }
    }

    // A skill is either specified, and then its row must exist, or left to the character, and then
    // skillID must stay 0. An ID of 12 without castSpecifySkill would be ignored, so it is an
    // error too.
    void CheckSkill(bool isSpecified, int32_t skillID) {
        if (isSpecified && !ExcelSkill::Find(skillID)) Error("Skill has no row {}", skillID);
        if (!isSpecified && skillID != 0) Error("skillID counts only with castSpecifySkill");
    }

    // An attribute counts as computed if some node of the tree lists it among the nodes it
    // affects. If the tree can't be loaded, nothing is reported here.
    void CheckAttribute(AtbType type) {
        const auto tree = check_.Content().Load<AtbAsset>(std::string(AtbAsset::kPath));
        const auto feedsIt = [&](const AtbNodeAsset& node) {
            return std::ranges::count(node.affectedNodeNames, EnumName(type)) > 0;
        };
        if (tree && std::ranges::any_of(tree->atbNodes, feedsIt)) {
            Error("{} is computed: set its Base or Pct attribute", EnumName(type));
        }
    }

    void CheckAction(const FSMStateAction& action, const FSMActionState& timeline) {
        const auto* once = std::get_if<FSMTriggerFrame>(&action.actionTrigger);
        // The last frame itself is allowed: with 30 frames in all, frame 30 passes and frame 31
        // does not.
        if (once && once->frame.value > timeline.totalFrames) Error("frame {} is past the end", once->frame.value);
        const auto* loop = std::get_if<FSMTriggerOnLoop>(&action.actionTrigger);
        if (loop && IsLiteral(loop->intervalFrame) && loop->intervalFrame.value == 0) {
            Error("an OnLoop with an interval of 0 never fires");
        }

        const auto* cast = std::get_if<FSMEventCastSkill>(&action.actionEvent);
        // The two values are judged together, so both must be literals. If either comes from a
        // variable, the pair is known only while the game runs.
        if (cast && IsLiteral(cast->castSpecifySkill) && IsLiteral(cast->skillID)) {
            CheckSkill(cast->castSpecifySkill.value, cast->skillID.value);
        }
        // This event may leave some of its outputs unused. For other events an output without a
        // variable would have nowhere to go.
        const bool outputsAreOptional = std::holds_alternative<FSMEventGetRunningSkillToBB>(action.actionEvent);
        // Visits the values of the action, whatever its kind, so a new kind of event is covered as
        // soon as ForEachFSMValue lists its fields.
        ForEachFSMValue(action, [&]<class Value>(std::string_view field, const Value& value) {
            using T = typename Value::Type;
            if (!IsLiteral(value)) return CheckVariable<T>(value.key);
            if (std::is_same_v<Value, FSMOutput<T>> && !outputsAreOptional) Error("{} needs a variable", field);
        });
    }

    // A variable is found only under its own type.
    template <class T>
    void CheckVariable(const BlackboardKey& key) {
        using Stored = std::conditional_t<std::is_enum_v<T>, int32_t, T>;
        // Enums are stored as int32_t, so a variable for an enum field must be declared as a whole
        // number. The machine's own variables are searched first, and their type is compared. For
        // one that is declared elsewhere, the name is enough.
        const auto own = std::ranges::find(machine_.blackboardElements, key, &FSMBlackboardElement::key);
        if (own == machine_.blackboardElements.end()) {
            if (!declared_.ContainsKey(key.Name())) Error("nothing declares the variable '{}'", key.Name());
        } else if (!std::holds_alternative<Stored>(own->value)) {
            Error("the variable '{}' is of another type", key.Name());
        }
    }

    TableCheck& check_;
    const BlackboardSharedData& declared_;
    const std::string& file_;
    const FSMAsset& machine_;
    const FSMStateAsset& state_;
};

// Gives the project paths that the catalog lists, and reports entries that don't load as machines.
// Without a catalog the set is empty, so CheckMachines then reports each machine as unlisted.
std::set<std::string> CataloguedPaths(BuiltContent& content) {
    const std::string catalogPath = FSMAssetCatalog::ProjectPath(FSMAssetCatalog::catalogPath);
    const auto catalog = content.Load<FSMAssetCatalog>(catalogPath);
    std::set<std::string> paths;
    if (!catalog) return paths;
    for (const std::string& entry : catalog->catalog) {
        const std::string path = FSMAssetCatalog::ProjectPath(entry);
        // The path is kept before the file is tested, so the set holds what the catalog names and
        // not what loads.
        paths.insert(path);
        if (content.Load<FSMAsset>(path)) continue;
        content.Error(content.Find(catalogPath)->source, "catalog", fmt::format("{} is not a state machine", entry));
    }
    return paths;
}

// Checks each built machine, whether or not a character uses it, and returns them by ID for
// CheckRow.
Machines CheckMachines(TableCheck& check) {
    BuiltContent& content = check.Content();
    const std::set<std::string> catalogued = CataloguedPaths(content);
    const BlackboardSharedData declared = DeclaredVariables(check);
    Machines machines;
    for (const BuiltAsset& built : content.Assets()) {
        const auto machine = built.type == TypeName<FSMAsset>() ? content.Load<FSMAsset>(built.path) : nullptr;
        if (!machine) continue;
        if (!catalogued.contains(built.path)) content.Error(built.source, "", "allFSMCatalog.json does not list it");
        // The order matters: an ID of 0 stops the test before emplace, so such a machine stays out
        // of the map. Of two machines with the same ID, the first one stays. The states of a
        // rejected machine are still checked.
        if (machine->id == 0 || !machines.emplace(machine->id, machine).second) {
            content.Error(built.source, "id", "a machine needs an id of its own, from 1 up");
        }
        for (const FSMBlackboardElement& variable : machine->blackboardElements) {
            if (variable.key.Name().empty()) content.Error(built.source, "variables", "a variable needs a name");
        }
        for (const FSMStateAsset& state : machine->states)
            StateCheck(check, declared, built.source, *machine, state).Run();
    }
    return machines;
}

// A skill may come from the character's own row or be added by one of its level-up rows, so both
// tables are asked.
bool HasSkills(const ExcelLevelSpawn& row) {
    return !row.skillIDs.empty() || std::ranges::any_of(ExcelRoleLevelUpList::Rows(), [&](const auto& level) {
        return level.spawnID == row.id && level.additionSkillID != 0;
    });
}

bool IsBossPart(const ExcelLevelSpawn& row) {
    return std::ranges::any_of(ExcelMultiPartBoss::Rows(),
                               [&](const auto& boss) { return boss.partIDs.contains(row.id); });
}

// "not IsSkillCD All" holds only for a character that has a skill.
bool NeedsSkills(const FSMStateAsset& state, const EventGroupKey& transition) {
    // The test belongs to the transition if both carry the same key, and it must be reversed to
    // mean "not". One such test is enough to close the transition to a character without skills.
    return std::ranges::any_of(state.events, [&](const StateEventComponent& event) {
        const auto* test = std::get_if<IsSkillCDEvent>(&event.condition);
        return event.transition == transition && event.reverse && test && test->checkCDType == CheckType::All;
    });
}

// Walks the transitions depth first and gathers the states that this character can get into, the
// start included.
void CollectReachable(const FSMAsset& machine, int32_t stateID, bool hasSkills, std::set<int32_t>& reached) {
    // Ends the walk at a state already seen. Without it, two states that lead to each other would
    // recurse without end.
    if (!reached.insert(stateID).second) return;
    const FSMStateAsset& state = *machine.FindState(stateID);
    for (const StateEventComponent& event : state.events) {
        // A closed transition is not followed, so states that lie only behind it are not held
        // against the character.
        if (!hasSkills && NeedsSkills(state, event.transition)) continue;
        CollectReachable(machine, event.transition.toID, hasSkills, reached);
    }
}

// A state can ask for the circle in three ways: by its own search, by the test of a transition, or
// by a search event on its timeline. The event counts only if it searches around the owner itself.
bool SearchesOwnRangeCircle(const FSMStateAsset& state) {
    constexpr SearchType kInCircle = SearchType::NearestAutoSkillRangeEnemy;
    const auto* search = std::get_if<SearchTargetState>(&state.state);
    const auto asksCircle = [](const StateEventComponent& event) {
        const auto* test = std::get_if<HasEnemyInRangeEvent>(&event.condition);
        return test && test->autoSkillRange;
    };
    return (search && search->searchObjects == kInCircle) || std::ranges::any_of(state.events, asksCircle) ||
           HasEvent<FSMEventSearchTarget>(state, [](const auto& event) {
               return event.searchType == kInCircle && event.entity.key == kFSMOwner.key;
           });
}

// Looks at the values of the actions, not at the transitions. The visitor can't stop early, so the
// result is gathered with |= over all of them.
bool NamesItsOwner(const FSMStateAsset& state) {
    bool named = false;
    for (const FSMStateAction& action : state.actions) {
        ForEachFSMValue(action, [&](std::string_view, const auto& value) { named |= value.key == kFSMOwner.key; });
    }
    return named;
}

// Empty when a character of that row can run the state.
std::string_view FaultOf(const ExcelLevelSpawn& row, const FSMStateAsset& state) {
    const auto type = static_cast<CharacterType>(row.chaType);
    const auto* cast = std::get_if<CastSkillState>(&state.state);
    // A cast that specifies its skill passes. One that leaves the choice to the character needs a
    // skill to choose, and a part of a boss is refused even if it has some.
    if (cast && !cast->castSpecifySkill && (!HasSkills(row) || IsBossPart(row))) {
        return "it has no skill to cast by itself, and would never leave";
    }
    if (type != CharacterType::Minion && type != CharacterType::Player && SearchesOwnRangeCircle(state)) {
        return "only units and the player have a range circle";
    }
    if (type == CharacterType::Player && NamesItsOwner(state)) return "the player's blackboard holds no $self";
    // The view is empty or refers to a string literal, so the caller may keep it.
    return {};
}

// Judges a machine for one character. The same state can be right for one row and wrong for
// another, so the error goes to the row and not to the machine's file.
void CheckRow(TableCheck& check, const ExcelLevelSpawn& row, const Machines& machines) {
    // Such a row has no machine, and its fsmID is not looked at.
    if (row.defaultStateID == kNoFSMState) return;
    const auto found = machines.find(row.fsmID);
    if (found == machines.end()) {
        return check.Error(
            row, "fsmID",
            fmt::format("there is no state machine {}; a row without one has defaultStateID -1", row.fsmID));
    }
    const FSMAsset& machine = *found->second;
    // Must come before CollectReachable, which uses the state it is given without testing for
    // null.
    if (!machine.FindState(row.defaultStateID)) {
        return check.Error(row, "defaultStateID", fmt::format("its machine has no state {}", row.defaultStateID));
    }

    std::set<int32_t> reached;
    CollectReachable(machine, row.defaultStateID, HasSkills(row), reached);
    for (const int32_t id : reached) {
        const FSMStateAsset& state = *machine.FindState(id);
        const std::string_view fault = FaultOf(row, state);
        if (!fault.empty()) check.Error(row, "fsmID", fmt::format("state {}: {}", state.name, fault));
    }
}

void StateMachinesCanRun(TableCheck& check) {
    // Comes first because the rows are judged against the machines that it returns.
    const Machines machines = CheckMachines(check);
    for (const ExcelLevelSpawn& row : ExcelLevelSpawn::Rows()) CheckRow(check, row, machines);
}
RR_REGISTER_TABLE_RULE(StateMachinesCanRun);

// The path must end with kWorldExtension, as CheckPaths makes sure: the stem is cut by that
// length, and the references file shares the stem.
void CheckPathsOf(BuiltContent& content, const BuiltAsset& scene) {
    const std::string stem = scene.path.substr(0, scene.path.size() - kWorldExtension.size());
    World world;
    // The loaded references are held by a temporary, which lasts until this call has returned.
    SerializeTool::DeserializeScene(
        scene.bytes, content.Load<ReferencedObjects>(stem + std::string(kReferencesExtension)).get(), world);

    // No character is ever given another path than the one that it is spawned with.
    constexpr int32_t kFollowed = CharacterPathID{}.id;
    int paths = 0;
    world.Each<const LevelPathID, const Buffer<LevelPathPoint>>().Run([&](const LevelPathID& path,
                                                                          const Buffer<LevelPathPoint>& points) {
        // Paths with another ID are reported without being counted. Of two paths with the followed
        // ID, the first raises the count to 1 and passes, and the second raises it to 2 and is
        // reported.
        if (path.id != kFollowed || ++paths > 1) {
            content.Error(scene.source, "pathID", fmt::format("only one path is followed, with pathID {}", kFollowed));
        }
        if (points.empty()) content.Error(scene.source, "levelPathPoints", "a path needs points");
    });
}

// Runs as a check of its own, since it needs the built assets and no table.
void CheckPaths(BuiltContent& content) {
    for (const BuiltAsset& built : content.Assets()) {
        if (built.source.starts_with("scenes/") && built.path.ends_with(kWorldExtension)) CheckPathsOf(content, built);
    }
}
RR_REGISTER_CHECK("paths", CheckPaths);

}  // namespace
}  // namespace rr
