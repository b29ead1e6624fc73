/*
 * Feeds TableCheck with tables that are faulty in one known way and looks for the message each
 * fault should give. Most tests start from the bare headers of the real tables, add rows written
 * in a short notation and run the rules on assets held in memory. One test instead damages a full
 * copy of the content and runs the whole build, and the last ones pass decoded level and screen
 * assets in through a resolver. Bare tables raise errors of their own, so the tests search for a
 * message and don't expect it to stand alone.
 */
#include "content/tables/table_check.h"

#include <gmock/gmock.h>

#include "content/builder.h"
#include "engine/ecs/serialization.h"
#include "engine/io/asset_types.h"
#include "engine/io/file.h"
#include "engine/scene/object_template.h"
#include "level/events/level_config.h"
#include "level/scene/marker_spawner_node.h"
#include "level/train/track.h"
#include "support/temp_dir.h"

namespace rr {
namespace {

using namespace testing;

// The text of each table file, by its name under content/tables.
using Files = std::map<std::string, std::string, std::less<>>;

// The headers come from the real files, so rows added by column name follow when a column moves. A
// file that can't be read makes value() throw.
Files HeadersOnly() {
    Files files;
    for (const Table& table : AllTables()) {
        for (const std::string_view file : table.files) {
            const std::string text = ReadFile(fmt::format("content/tables/{}", file)).value();
            files.emplace(file, text.substr(0, text.find('\n') + 1));
        }
    }
    return files;
}

// "SoundList id=1 path=a" adds that row to the table's last file.
void AddRow(Files& files, const std::string& row) {
    // Cells are found by " name=", whose leading space keeps a short name from matching the end of
    // a longer one. A value runs to the next space, so it can't contain one, but quotes and commas
    // pass through as they are. Columns not named stay empty, and a name that the table lacks adds
    // nothing: with the columns id, path and maxCount, "SoundList id=1 path=a" becomes "1,a,".
    const Table& table = *FindTable(row.substr(0, row.find(' ')));
    std::string& text = files.find(table.files.back())->second;
    for (const TableColumn& column : table.columns) {
        const size_t start = row.find(fmt::format(" {}=", column.name));
        if (start != row.npos) {
            const std::string cell = row.substr(row.find('=', start) + 1);
            text += cell.substr(0, cell.find(' '));
        }
        // The last column is known by its address, so the loop has to take the columns by
        // reference.
        text += &column == &table.columns.back() ? "\r\n" : ",";
    }
}

// Callers may add assets and a resolver for decoding them. The tables join as built assets whose
// source is the name that the errors show.
std::vector<std::string> ErrorsOf(const Files& files, std::vector<BuiltAsset> assets = {}, AssetResolver decode = {}) {
    // Gives rows with the path shot.wav a sound to find.
    assets.push_back({.path = "Assets/Bundles/Sounds/shot.wav"});
    for (const auto& [file, text] : files) {
        assets.push_back({.path = ExcelPath(file), .bytes = text, .source = "tables/" + file});
    }
    // Puts the assets in path order, whatever order the caller and the map gave them.
    std::ranges::sort(assets, {}, &BuiltAsset::path);
    BuiltContent content(assets, std::move(decode));
    TableCheck(content).RunRules();

    std::vector<std::string> errors;
    for (const auto& [file, place, message] : content.Errors()) {
        errors.push_back(fmt::format("{}: {}: {}", file, place, message));
    }
    return errors;
}

std::vector<std::string> ErrorsOfRows(const std::vector<std::string>& rows) {
    Files files = HeadersOnly();
    for (const std::string& row : rows) AddRow(files, row);
    return ErrorsOf(files);
}

TEST(TableCheck, RefusesFilesThatTheLoaderWouldMisread) {
    // Rows are counted from 1 with the header as row 1, and a blank line counts too, so the bad
    // line end of the second case is in row 3. In the last case 01 and 1 are the same key, because
    // keys are compared as numbers.
    const std::pair<std::string, std::string> cases[] = {
        {"id,path,maxCount\n1,shot.wav,0\n", "row 1: lines must end in CR LF"},
        {"id,path,maxCount\r\n\r\n1,shot.wav,0\n", "row 3: lines must end in CR LF"},
        {"id,maxCount,path\r\n", "row 1: the header must be id,path,maxCount"},
        {"id,path,maxCount\r\n1,shot.wav\r\n", "row 2 (SoundList 1), column path: the row has 2 cells"},
        {"id,path,maxCount\r\n1,shot.wav,0,0\r\n", "row 2 (SoundList 1), column maxCount: the row has 4 cells"},
        {"id,path,maxCount\r\n1,\",0\r\n", "row 2 (SoundList 1), column path: a quote is not closed"},
        {"id,path,maxCount\r\n1,shot.wav,0\r\n01,shot.wav,0", "row 3 (SoundList 1), column id: the key is already"},
    };
    for (const auto& [text, error] : cases) {
        Files files = HeadersOnly();
        files["Sound/sound_list.csv"] = text;
        EXPECT_THAT(ErrorsOf(files), Contains(StartsWith("tables/Sound/sound_list.csv: " + error)));
    }

    // Moving the text to another name gives two faults: a file that no table reads, and a table
    // whose file is missing.
    Files files = HeadersOnly();
    files["Sound/sounds.csv"] = files.extract("Sound/sound_list.csv").mapped();
    EXPECT_THAT(ErrorsOf(files), IsSupersetOf({"tables/Sound/sounds.csv: : no table reads this file",
                                               "tables/Sound/sound_list.csv: : SoundList needs this file"}));
}

// The text with the cell of that row and column, both counted from 0 and the header being row 0, replaced.
std::string WithCell(std::string text, int row, int column, std::string_view cell) {
    // Skips one CR LF per row and then one comma per column, and replaces up to the next comma or
    // line end. Commas inside quotes would be counted too, so no cell to the left of the target in
    // its row may hold one.
    size_t start = 0;
    for (int i = 0; i < row; ++i) start = text.find("\r\n", start) + 2;
    for (int i = 0; i < column; ++i) start = text.find(',', start) + 1;
    return text.replace(start, text.find_first_of(",\r", start) - start, cell);
}

// Everything after the first `lines` line ends.
std::string CutAfter(const std::string& text, int lines) {
    // Returns the text up to and including that many line ends, so 1 leaves just the header and 2
    // the header with its first row.
    size_t end = 0;
    for (int i = 0; i < lines; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

// The game's own content, with one table damaged as a faulty export or a lost tail would leave it. The game would
// play each of them without a word: a stage won at once, a stage missing its end, a wave that sends nobody.
TEST(TableCheck, RefusesADamagedTableOfTheRealContentAndNamesItsRow) {
    const TempDir source;
    const TempDir out;
    std::filesystem::copy("content", source.Path(), std::filesystem::copy_options::recursive);
    // Builds anew on each call, so it sees the files as they are on disk at that moment.
    const auto errors = [&] {
        std::vector<std::string> lines;
        for (const auto& [file, place, message] : BuildContent({.source = source.Path(), .out = out.Path()}).errors) {
            lines.push_back(fmt::format("{}: {}: {}", file, place, message));
        }
        return lines;
    };
    // The untouched content must build without errors, or a later match could come from a fault
    // that was there before.
    ASSERT_THAT(errors(), IsEmpty());

    const std::string batches = "tables/Level/level_spawn_batch.csv";
    const std::string stages = "tables/Level/level_stages.csv";
    const std::string batchText = ReadFile(source / batches).value();
    const std::string stageText = ReadFile(source / stages).value();
    // Column positions in level_spawn_batch.csv, counted from 0. They have to follow that table's
    // header.
    constexpr int kStartTime = 2, kSpawnTimes = 4, kSpawnNum = 6, kWave = 10;
    // WithCell counts the header as row 0 while the messages count it as row 1, so row 20 here is
    // told as row 21. The second case keeps 20 characters past the second line end, which stops
    // inside row 3. The fourth cuts just before batch 120399, so stage 1203 loses the empty batch
    // that should close it.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {batches, CutAfter(batchText, 1),
         "level_stages.csv: row 2 (LevelStages 101), column id: LevelSpawnBatch has no batch of this stage, so it is "
         "won as soon as it begins"},
        {stages, stageText.substr(0, CutAfter(stageText, 2).size() + 20),
         "level_stages.csv: row 3: the file ends inside this row"},
        {batches, WithCell(batchText, 1, kSpawnTimes, "\""),
         "level_spawn_batch.csv: row 2 (LevelSpawnBatch 10111), column spawnTimes: a quote is not closed"},
        {batches, batchText.substr(0, batchText.find("\r\n120399,") + 2),
         "(LevelSpawnBatch 120375), column id: the batches of stage 1203 end without batch 120399, which spawns "
         "nothing and starts last"},
        {batches, WithCell(batchText, 1, kSpawnNum, "x"),
         "level_spawn_batch.csv: row 2 (LevelSpawnBatch 10111), column spawnNum: 'x' is not"},
        {batches, WithCell(batchText, 20, kSpawnNum, "1"),
         "level_spawn_batch.csv: row 21 (LevelSpawnBatch 10199), column spawnNum: the last batch must spawn nothing"},
        {batches, WithCell(batchText, 1, kStartTime, "500"),
         "(LevelSpawnBatch 10199), column startTime: batch 10111 starts later"},
        {batches, WithCell(batchText, 1, kWave, "7"), "(LevelSpawnBatch 10199), column wave: batch 10111 has wave 7"},
    };
    for (const auto& [file, text, error] : cases) {
        const std::string intact = ReadFile(source / file).value();
        ASSERT_FALSE(ReplaceFile(source / file, text));
        EXPECT_THAT(errors(), Contains(HasSubstr(error)));
        // Restores the file so that the damages don't add up. The check above is an EXPECT, so
        // this still runs when it fails.
        ASSERT_FALSE(ReplaceFile(source / file, intact));
    }
}

TEST(TableCheck, SaysNothingMoreOfACellThatCannotBeRead) {
    // The letter o makes the cell unreadable. An empty cell here is told that the node does
    // nothing with 0, and that second message would mislead, since nobody wrote a 0.
    const std::vector<std::string> errors = ErrorsOfRows({"SkillEvent id=1 eventType=11 eventIntParams2=6o"});
    EXPECT_THAT(errors, Contains(HasSubstr("column eventIntParams2: '6o' is not a 32-bit whole number")));
    EXPECT_THAT(errors, Not(Contains(HasSubstr("does nothing with 0"))));
}

TEST(TableCheck, NamesTheColumnOfEachFault) {
    // Chapter 1 points to chapter 2, which the cases below leave out, give another difficulty or
    // send back to chapter 1.
    const std::string normal = "LevelChapter id=1 difficulty=1 nextChapter=2";
    // Several cases sit just past a limit: eight parts where seven fit, a config name of 25
    // letters against 24, a variable name of 30 bytes against 29. Text is measured in UTF-8 bytes,
    // so ten Chinese characters count as 30. Lists are split at a bar, so 1|2 has two items and
    // needs two resistances, while 2;3 is refused. The case without rows shows a fault that bare
    // tables already have.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"Skill id=1 duration=1.5"}, "column duration: '1.5' is not a 32-bit whole number"},
        {{"ShopLvl id=1 weightLv2=5", "LevelSpawnLv id=7 quality=2 weight=1"}, "column weightLv2: no starting unit"},
        {{"GlobalConstant vaName=MaxQuality type=int value=2", "LevelSpawnLv id=7 quality=2", "RoleInitList spawnID=7"},
         "column matchWeight: no starting unit"},
        {{"ShopLvl id=1"}, "column weightLv1: no quality has a weight"},
        {{"LevelStages id=1", "LevelSpawnBatch id=1 levelStageID=1"}, "column id: ShopLvl offers it no units"},
        {{"LevelStages id=1", "SpecialEffects id=2", "SpecialEffects id=4"}, "a level plays effect 3"},
        {{"LevelStages id=1"}, "could neither drag nor zoom"},
        {{"Skill id=1 castDist=far"}, "column castDist: 'far' is not a number"},
        {{"Skill duration=1"}, "column id: must not be empty"},
        {{"Skill id=1 eventIDs=2;3"}, "column eventIDs: '2;3' is not"},
        {{"Skill id=1 eventIDs=7"}, "column eventIDs: SkillEvent has no row 7"},
        {{"LevelSpawn id=1 chaID=0"}, "column chaID: CharacterList has no row 0"},
        {{"LevelSpawn id=1 camp=3"}, "column camp: 3 is above 2"},
        {{"LevelSpawn id=1 awardID2=4|50"}, "column awardID2: ScenePropAward has no row 4"},
        {{"LevelSpawn id=1 elementID=1|2 elementResistent=1"}, "column elementResistent: the list has 1 items"},
        {{"MultiPartBoss id=1 partIDs=1|1|1|1|1|1|1|1"}, "column partIDs: the list has 8 items, and at most 7"},
        {{"StateGroup id=1 stateName=一二三四五六七八九十"}, "column stateName: the text has 30 bytes"},
        {{"CharacterList id=1 path=Bat folderName=Monsters"},
         "column path: nothing is built at Assets/Bundles/Prefabs/Character/Monsters/Bat.bytes"},
        {{"Language id=1 english=Hello"}, "column chinese: must not be empty"},
        {{"LevelStages id=1 treasure1=\"[{1,2}\""}, "column treasure1: a chest is written like"},
        {{"LevelStages id=1 treasure2=\"[{9,2}]\""}, "column treasure2: ItemList has no row 9"},
        {{"LevelStages id=1 levelConfig=" + std::string(25, 'a')}, "column levelConfig: the name is longer than 24"},
        {{"LevelStages id=1 unlockType=1 unlockParams=5"}, "column unlockParams: LevelStages has no row 5"},
        {{"ItemList id=1 icon=gold quality=2"}, "ItemFrames/Frame_ItemFrame01_Color_02.png"},
        {{"EntryList id=1 keyID=10000 value=4*5"}, "column value: Skill has no row 5"},

        {{"RoleInitList spawnID=7"}, "column spawnID: the roster lists no unit without"},
        {{"RoleInitList spawnID=7 buyByDiamond=1"}, "column unlockType: only a unit that an item unlocks"},
        {{"RoleInitList spawnID=7 unlockType=1 unlockParams=9", "RoleInitList spawnID=8 unlockType=1 unlockParams=9"},
         "(RoleInitList 8), column unlockParams: the item unlocks another unit too"},
        {{"RoleLevelUpList id=1 mainAtbTypes=15|28"}, "column mainAtbTypes: BaseCDTime (25) is missing"},
        {{"LevelSpawn id=7 skillIDs=1", "RoleLevelUpList id=1 spawnID=7"},
         "column additionSkillID: these rows replace"},
        {{"QDailyQuest id=1"}, "the lobby's screens need row 40015"},

        {{"CharacterList id=1 deadAnimTime=99"}, "column deadAnimTime: a death takes at least 100 ms"},
        {{"CharacterList id=1", "LevelSpawn id=2 chaID=1"}, "column chaType: row 1 and no other is the player"},
        {{"CharacterList id=1", "LevelSpawn id=2 chaID=1 chaType=1"}, "column maxAggro: 0 is never targeted"},
        {{"CharacterList id=1 disableORCA=1", "LevelSpawn id=2 chaID=1 moveSpeedMax=1"}, "it cannot walk"},

        {{normal}, "no chapter of difficulty 2 has unlockType 0"},
        {{normal, "LevelChapter id=2 difficulty=2"}, "column nextChapter: chapter 2 has another difficulty"},
        {{normal, "LevelChapter id=2 difficulty=1 unlockType=1 nextChapter=1"}, "the chain comes back to chapter 1"},
        {{normal, "LevelChapter id=3 difficulty=1 unlockType=1"}, "(LevelChapter 3), column id: neither chain reaches"},

        {{"Skill id=1 cdName=Reload"}, "column cdName: no table declares the variable 'Reload'"},
        {{"SkillEvent id=1 eventType=42"}, "column eventIntName3: the node's output needs a name"},
        {{"SkillEvent id=1 eventType=8"}, "column eventType: no node has the type 8"},
        {{"SkillEvent id=1 eventType=61"}, "column eventIntName1: the node needs the name of an entity variable"},
        {{"SkillEvent id=1 eventType=21 eventIntParams1=7"}, "column eventIntParams1: SpecialEffects has no row 7"},
        {{"SkillEvent id=1 eventType=62 eventIntParams1=4"}, "column eventIntParams1: 4 is not from 0 to 3"},
        {{"SkillEvent id=1 eventType=11"}, "column eventIntParams2: the node does nothing with 0"},
        {{"SkillEvent id=1 eventType=63 eventIntName2=Bog"}, "column eventIntName2: nothing is built at"},
        {{"SkillEvent id=1 eventType=23 triggerType=3"}, "column triggerIntParam2: a loop needs an interval"},
        {{"SkillEvent id=1 eventType=2 eventIntParams1=1"}, "column triggerType: only a Hit trigger"},
        {{"SkillEvent id=1 eventType=23 triggerIntParam1=9", "Skill id=1 duration=8 eventIDs=1"},
         "column duration: it ends before frame 9 of event 1"},
        {{"SkillEvent id=1 eventType=23 triggerType=4 triggerIntParam1=2", "SpecialEffects id=1 eventIDs=1"},
         "column eventIDs: nothing hits with the id 2 of event 1"},
        {{"SpecialEffects id=1 moveType=3"}, "column moveParam1: the speed of a flight must be above 0"},
        {{"SpecialEffects id=1 moveType=7"}, "column duration: the time of a throw must be above 0"},
        {{"SpecialEffects id=1 moveType=8 moveParam4=1"}, "column moveName1: a curve ends on the entity"},
        {{"SkillBlackboard id=1 key=Aim type=Vector3 value=1/2"}, "column value: '1/2' does not read as Vector3"},
        {{"SkillBlackboard id=1 key=Aim type=Int"}, "column type: 'Int' is not one of"},
        {{"SkillBlackboard id=1 type=int", "Skill id=1 blackboardVars=1"},
         "column blackboardVars: variable 1 has no name"},
        {{"EntryBlackboardVarList id=1 blackboardVarName=" + std::string(30, 'a')}, "a name holds at most 29 bytes"},
        {{}, "the game uses the name 'BossPart7', which no table declares"},

        {{"GlobalConstant vaName=Cheat type=bool value=true"}, "column value: 'true' does not read as bool"},
        {{"GlobalConstant vaName=InitialGold type=float value=1"}, "column type: the game reads this constant as int"},
        {{"LevelSpawnLv id=1 quality=3"}, "the game needs the string constant TrainChassis03"},
    };
    for (const auto& [rows, error] : cases) EXPECT_THAT(ErrorsOfRows(rows), Contains(HasSubstr(error)));
}

TEST(TableCheck, AcceptsQuotedListsAbsentIdsBuiltInNamesAndSlotNames) {
    // Each row uses something that looks like a fault but is allowed: a comma inside quotes, a
    // descriptID of 0 for no text, a list written as "1,1", and the name Barrel, which none of
    // these rows declares.
    const std::vector<std::string> rows = {
        "SoundList id=1 path=shot.wav",
        "Language id=1 english=\"Ready,steady\" chinese=准备",
        "TriggerBlackboard id=1 name=Muzzle type=Vector3",
        "SkillEvent id=1 eventType=7 eventIntParams2=1 eventIntName1=特效自己 eventIntName2=Barrel "
        "eventIntName4=Muzzle",
        "Skill id=1 nameID=1 descriptID=0 eventIDs=\"1,1\"",
    };
    // Bare tables already give errors, so the test compares with those instead of expecting none:
    // the rows must not add a single one.
    EXPECT_EQ(ErrorsOfRows(rows), ErrorsOfRows({}));
}

TEST(TableCheck, RefusesStatesAndTriggersThatWouldDoNothing) {
    // In the StateEffect case of type 12 the step is -5 and the limit 50, so their signs disagree.
    // The last case needs three tables, as its fault shows when a StateGroup takes up an effect
    // that wants a duration.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"TriggerCondition id=1 triggerType=9"}, "triggerDataName1: '' is not the name of an entity"},
        {{"TriggerCondition id=1 triggerType=5 triggerDataInt3=6"}, "triggerDataInt3: 6 is not from 0 to 5"},
        {{"TriggerAction id=1 actionType=1 actionDataName1=触发目标 actionDataInt2=7"}, "StateGroup has no row 7"},
        {{"TriggerList id=1 triggerTiming=6"}, "nothing raises this timing"},
        {{"StateEffect id=1 type=17 dataName2=触发来源"}, "dataName2: '触发来源' is not the name of an entity"},
        {{"StateEffect id=1 type=11 dataInt1=7 dataInt3=100"}, "dataInt1: the attribute is computed"},
        {{"StateEffect id=1 type=12 dataInt1=22 dataInt2=-5 dataInt4=50"}, "the limit needs the sign of the step"},
        {{"StateEffect id=1 type=5"}, "ForbidFlagList has no row 1"},
        {{"ForbidFlagList id=1", "StateEffect id=1 type=3", "StateGroup id=1 stateEffectIDs=1"}, "without a duration"},
    };
    for (const auto& [rows, error] : cases) EXPECT_THAT(ErrorsOfRows(rows), Contains(HasSubstr(error)));
}

TEST(TableCheck, RefusesAStageThatCouldNotBePlayedOrWon) {
    Files files = HeadersOnly();
    // The longest train has 3 carriages, which the four track nodes of the scene below exceed.
    AddRow(files, "GlobalConstant vaName=MaxCarriageCount type=int value=3");
    AddRow(files, "LevelStages id=1 levelConfig=Field");
    AddRow(files, "LevelStages id=2 levelConfig=FieldHard");
    AddRow(files, "LevelSpawnBatch id=1 levelStageID=1 markID=9");
    // The play screen is opened by a Time trigger instead of LevelBegin, and the event with
    // PlayReward is inactive, so neither counts. The third event, told as [2] because places count
    // from 0, has a loop without a time, a spawn without a row and a marker that the scene lacks.
    const auto config =
        DecodeAsset<LevelConfig>(R"({"sceneBytesPath": "Field", "levelExtends": [10, 10], "levelEvents": [
        {"levelTrigger": {"Time": 1}, "action": {"CreateLevelUI": {"isShowLevelUI": true}}},
        {"levelTrigger": "KillAll", "action": "PlayReward", "active": false},
        {"levelTrigger": {"Loop": [1]}, "action": {"SpawnAtMarker": {"spawnID": 5, "markerID": 8}}}]})",
                                 {});
    // This world is serialized as Field.bytes, the scene that sceneBytesPath names.
    World scene;
    scene.Create(TrainTrackLength{}, Buffer<TrainTrackNode>(std::vector<TrainTrackNode>(4)));
    // Marker 1 appears twice, once at height 2, and marker 2 at x 6 lies outside the level's 10 by
    // 10. Markers 8 and 9 are absent, though the third event and the batch ask for them.
    scene.Create(
        Buffer<MarkerSpawnerNode>{{.id = 1}, {.id = 1, .position = {0, 2, 0}}, {.id = 2, .position = {6, 0, 0}}});

    // The difficult stage takes the events of its normal twin as they are: their faults are told once, in the file
    // that wrote them.
    const auto errors =
        ErrorsOf(files,
                 {{.path = "Assets/Bundles/Settings/Levels/Field.asset", .source = "settings/Field.json"},
                  {.path = "Assets/Bundles/Settings/Levels/FieldHard.asset",
                   .source = "settings/FieldHard.json",
                   .memberSources = {{"levelEvents", "settings/Field.json"}}},
                  {.path = "Field.bytes", .bytes = SerializeWorld(scene).bytes}},
                 [&](const std::string&) { return config; });
    for (const char* fault :
         {"no LevelBegin event shows the play screen", "no event leads to PlayReward", "[2]: the trigger lacks a time",
          "[2]: LevelSpawn has no row 5", "[2]: the scene has no marker 8", "more cells than the longest train's 3",
          "two markers have the ID 1", "marker 1 is not at height 0", "marker 2 is outside",
          "markID: the stage's scene has no marker 9"}) {
        EXPECT_THAT(errors, Contains(HasSubstr(fault))) << fault;
    }
    // Both stages decode to the same config, so without the source recorded for levelEvents this
    // fault would come up a second time under FieldHard.json.
    EXPECT_THAT(errors, Contains("settings/Field.json: levelEvents[2]: LevelSpawn has no row 5").Times(1));
    EXPECT_THAT(errors, Each(Not(HasSubstr("FieldHard.json: levelEvents"))));
}

TEST(TableCheck, RefusesScreensThatTheirViewsCouldNotShow) {
    // Decoding itself refuses this screen, so it never gets as far as the table check.
    EXPECT_THROW(ObjectTemplate::Decode(R"({"UITitleView": {}, "/btnStart": {"Button": {}}})"), DataError);

    // Both sub-panels name the same slot, the second also asks for a node that doesn't exist, and
    // the slot is left active. Row 7 is missing because the tables hold just headers.
    const auto screen = ObjectTemplate::Decode(R"({
        "UIPopupTipsView": {"subPanels": [{"subPanel": "slot"}, {"subPanel": "slot", "attachNodePath": "nowhere"}]},
        "/slot": {"UIPropItemEmptyView": {}, "LocalizationHelper": 7}})");
    // The template is built at the title screen's path but carries no UITitleView, which is a
    // fault too.
    const std::string path = "Assets/Bundles/Prefabs/GUI/UITitle/UITitle.prefab";
    const auto errors = ErrorsOf(HeadersOnly(), {{.path = path, .type = "ObjectTemplate", .source = "screens/x.json"}},
                                 [&](const std::string&) { return screen; });
    for (const char* fault : {"is bound twice", "has no node to attach to", "must be inactive", "Language has no row 7",
                              "must carry UITitleView", "must carry UILobbyView"}) {
        // The phrase must end the message, while the file and place before it are left open.
        EXPECT_THAT(errors, Contains(EndsWith(fault)));
    }
}

}  // namespace
}  // namespace rr
