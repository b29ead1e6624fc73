/*
 * Builds the game's own tables and state machines together with a faulty machine, a copied
 * machine, a path without points and a spawn table of eight hand-made rows. The errors are
 * flattened to "file: place: message" and searched for one phrase per fault. Some faults lie in a
 * machine itself, others arise from the row that uses it, and a last check makes sure that the
 * sound pairings of row and machine draw no complaint.
 */
#include <gmock/gmock.h>

#include "content/builder.h"
#include "engine/io/file.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

using namespace testing;

// Endless holds several faults at once: its FSMAction lasts 10 frames, so OnFrame 11 can't come,
// OnLoop gives no interval, @Reach is declared nowhere, and @Calm is an int where skip wants
// another type.
constexpr const char* kFaultyMachine = R"({"$type": "FSMAsset", "id": 90, "variables": {"Calm": "int"}, "states": {
    "Trap": {"id": 0, "state": "SetMinionMoveType", "transitions": [{"to": "Trap"}]},
    "Unknown": {"id": 1, "state": {"CastSkill": [true, 404]}},
    "Unmarked": {"id": 2, "state": {"CastSkill": {"skillID": 404}}},
    "Hasten": {"id": 3, "state": {"SetAtb": ["MoveSpeed", 1]}},
    "Mute": {"id": 4, "actions": [{"trigger": "OnEnter", "event": "StopMove"}]},
    "Endless": {"id": 50, "state": {"FSMAction": 10}, "transitions": [{"to": "Trap"}], "actions": [
        {"trigger": {"OnFrame": 11}, "event": {"AllowStateJump": false}},
        {"trigger": "OnLoop", "event": "GetPlayer"},
        {"trigger": "OnEnter", "event": {"FollowEntity": "@Reach"}, "skip": "@Calm"}]}}})";

// The game's own tables and machines, with faulty ones beside them.
TEST(FSMRules, RefuseMachinesRowsAndPathsThatWouldLeaveACharacterStuck) {
    const TempDir source;
    const TempDir out;
    for (const std::string folder : {"tables", "settings/FSM", "settings/Atb"}) {
        // A recursive copy makes just the last directory of its target, so the parent "settings"
        // has to exist beforehand.
        std::filesystem::create_directories(source / folder);
        std::filesystem::copy("content/" + folder, source / folder, std::filesystem::copy_options::recursive);
    }
    const std::string spawns = *ReadFile("content/tables/Level/level_spawn_common.csv");
    // The blank cells must keep step with the real header, which is kept below: a column added to
    // or moved in that table means changing these commas.
    const auto row = [](int id, int chaType, int fsmID, int defaultStateID) {
        return fmt::format("{},1,,{},,,,,,,,,,,,,,,,{},{},,,,,,,,,,\r\n", id, chaType, fsmID, defaultStateID);
    };
    // The twin overrides nothing, so it also inherits the id of melee.json. Rows 4 and 6 share
    // machine 1, yet just row 4, which starts at state 2, is told that Strike has no skill. Row 7
    // may name machine 0 because its default state is -1, whereas row 2 may not.
    const std::pair<std::string, std::string> files[] = {
        {"settings/FSM/faulty.json", kFaultyMachine},
        {"settings/FSM/twin.json", R"({"extends": "./melee.json"})"},
        {"scenes/Maze.json", R"({"LevelPathPointAuthoring": {"pathID": 1}})"},
        {"tables/Level/level_spawn_common.csv",
         spawns.substr(0, spawns.find('\n') + 1) + row(1, 0, 3, 0) + row(2, 1, 0, 0) + row(3, 1, 1, 3) +
             row(4, 1, 1, 2) + row(5, 1, 2, 0) + row(6, 1, 1, 0) + row(7, 1, 0, -1) + row(8, 1, 90, 50)},
    };
    for (const auto& [file, text] : files) {
        std::filesystem::create_directories((source / file).parent_path());
        ASSERT_FALSE(ReplaceFile(source / file, text));
    }

    std::vector<std::string> errors;
    for (const auto& [file, place, message] : BuildContent({.source = source.Path(), .out = out.Path()}).errors) {
        // An error without a place leaves a gap between two colons, as in "faulty.json: :
        // allFSMCatalog.json".
        errors.push_back(fmt::format("{}: {}: {}", file, place, message));
    }
    for (const char* fault : {"faulty.json: : allFSMCatalog.json does not list it",
                              "twin.json: id: a machine needs an id of its own",
                              "Trap: this kind of state never takes",
                              "Unknown: Skill has no row 404",
                              "Unmarked: skillID counts only with",
                              "Hasten: MoveSpeed is computed",
                              "Mute: only an FSMAction",
                              "Endless: a timeline takes its transitions only after",
                              "frame 11 is past the end",
                              "an interval of 0",
                              "output needs a variable",
                              "nothing declares the variable 'Reach'",
                              "'Calm' is of another type",
                              "Maze.json: pathID: only one path is followed",
                              "a path needs points",
                              "(LevelSpawn 1), column fsmID: state Advance: the player's blackboard",
                              "(LevelSpawn 2), column fsmID: there is no state machine 0",
                              "(LevelSpawn 3), column defaultStateID: its machine has no state 3",
                              "(LevelSpawn 4), column fsmID: state Strike: it has no skill",
                              "(LevelSpawn 5), column fsmID: state Reload: only units"}) {
        EXPECT_THAT(errors, Contains(HasSubstr(fault)));
    }
    // Rows 6 to 8 are mostly blank and may be faulted in other columns, so the pattern is limited
    // to these two. Row 8 uses the faulty machine 90, whose faults belong to its own file.
    EXPECT_THAT(errors, Not(Contains(ContainsRegex(R"(LevelSpawn [678]\), column (fsmID|defaultStateID))"))));
}

}  // namespace
}  // namespace rr
