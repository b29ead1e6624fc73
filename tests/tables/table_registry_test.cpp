/*
 * Checks how a table turns the lines of a CSV file into rows, how it stores, finds and orders
 * them, and that the rules of its columns name things that exist. Read hands text to a table's
 * AddFile as if it were a file, after which a test looks at the rows and the logged errors. Cells
 * are matched to columns by position, so the literal lines must follow the column order of their
 * row type.
 */
#include "tables/table_registry.h"

#include <gmock/gmock.h>

#include "support/test_tables.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/quest_rows.h"
#include "tables/rows/skill_rows.h"
#include "tables/rows/sound_rows.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/state_rows.h"

namespace rr {
namespace {

using namespace testing;

class TableRows : public Test {
protected:
    template <class Row>
    void Read(const std::string& lines) {
        // The header counts as row 1 and its words are not matched to columns, so the first of
        // `lines` is row 2 in an error.
        FindTable(Row::kTableName)->AddFile("file.csv", "header\r\n" + lines);
    }

    TestTables tables;
    LogCapture log;
};

auto HasID(int id) { return Field(&ExcelSoundList::id, id); }

TEST_F(TableRows, CellsFillColumnsInOrderWhetherTheLineIsShortOrLong) {
    // The line stops after hitRate, so criticalRate keeps its 0. The hit points exceed 32 bits.
    Read<ExcelLevelSpawn>("1,2,3,4,1,10,20,5000000000,7,8\r\n");
    // Quotes keep the comma inside one cell, empty cells leave defaults, and x, y and z run past
    // the columns without an error.
    Read<ExcelSkill>("5,1,2,\"slow, heavy\",icon,,30,cd,60,7|8,0,2.5,,0,0.5,tl,9,x,y,z");
    // The lists contain commas and so need quotes. The empty cell between them leaves treasure2
    // empty rather than moving the last list forward.
    Read<ExcelLevelStages>("1,1,a,0,,0,,,\"[{1,2}]\",,\"[{3,4}]\",6,0");

    const ExcelLevelSpawn& spawn = *ExcelLevelSpawn::Find(1);
    EXPECT_EQ(std::tuple(spawn.maxHP, spawn.hitRate, spawn.criticalRate), std::tuple(5'000'000'000, 8, 0));
    const ExcelSkill& skill = *ExcelSkill::Find(5);
    EXPECT_EQ(std::tuple(skill.remarks.View(), skill.castDist, skill.tlValue), std::tuple("slow, heavy", 2.5f, 9));
    EXPECT_THAT(skill.eventIDs, ElementsAre(7, 8));
    EXPECT_THAT(ExcelLevelStages::Find(1)->treasure2, IsEmpty());
    EXPECT_THAT(ExcelLevelStages::Find(1)->treasure3, ElementsAre(Treasure{3, 4}));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(TableRows, ADuplicateKeyOrALoneQuoteAbandonsTheRestOfItsFileOnly) {
    // Row 3 repeats key 10: the first row stays and 11 is never read. The next file starts afresh
    // and keeps 9, until the unclosed quote in its own row 3.
    Read<ExcelSoundList>("10,first\r\n10,second\r\n11,lost");
    Read<ExcelSoundList>("9,kept\r\n12,\"\r\n13,lost");
    EXPECT_THAT(ExcelSoundList::Rows(), ElementsAre(HasID(10), HasID(9)));
    EXPECT_EQ(ExcelSoundList::Find(10)->path, "first");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("row 3: the key is"), HasSubstr("row 3: a text cell")));
}

TEST_F(TableRows, TextsAreCutInSilenceAndListsWithAnError) {
    Read<ExcelStateGroup>("3,一二三四五六七八九十,1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17");
    // Nine characters of 3 bytes are kept out of ten, cut between characters.
    EXPECT_EQ(ExcelStateGroup::Find(3)->stateName, "一二三四五六七八九");
    EXPECT_THAT(ExcelStateGroup::Find(3)->stateEffectIDs, SizeIs(17));

    // Seven parts fit exactly. The eighth is dropped with an error, but the row goes on and still
    // reads slot1.
    Read<ExcelMultiPartBoss>("4,1|2|3|4|5|6|7\r\n5,1|2|3|4|5|6|7|8,head");
    EXPECT_THAT(ExcelMultiPartBoss::Find(5)->partIDs, ElementsAre(1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(ExcelMultiPartBoss::Find(5)->slot1, "head");
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("MultiPartBoss, id 5: column partIDs")));
}

TEST_F(TableRows, TwoTablesReadTheQuestTermsEachInItsOwnWay) {
    Read<ExcelQuestTerm>("7,2,1|2|3,40001");
    Read<ExcelQuestItem>("7,2,1|2|3,40001");
    EXPECT_EQ(ExcelQuestTerm::Find(7)->descTextID, 40001);
    // The same fourth cell that fills descTextID in the other table does not reach it here, so the
    // two cannot share one column list.
    EXPECT_EQ(ExcelQuestItem::Find(7)->descTextID, 0);
}

TEST_F(TableRows, RowsKeepTheirAddressAndOrderThroughLaterChanges) {
    tables.Put(ExcelSoundList{.id = 10, .path = "a", .maxCount = 3});
    const ExcelSoundList* first = ExcelSoundList::Find(10);
    for (const int id : {9, 50, 100}) tables.Put(ExcelSoundList{.id = id});
    tables.Remove<ExcelSoundList>(50);
    // Putting an existing key as text changes only the cells named: path becomes "big bang",
    // maxCount stays 3, and the row keeps its address and place.
    tables.Put<ExcelSoundList>("id=10 path=\"big bang\"");

    EXPECT_EQ(ExcelSoundList::Find(10), first);
    EXPECT_EQ(std::pair(first->path, first->maxCount), std::pair(std::string("big bang"), 3));
    // Rows() keeps the order of loading, while GetLines() goes by ID.
    EXPECT_THAT(ExcelSoundList::Rows(), ElementsAre(HasID(10), HasID(9), HasID(100)));
    EXPECT_THAT(ExcelSoundList::GetLines(), ElementsAre(HasID(9), HasID(10), HasID(100)));

    tables.Clear<ExcelSoundList>();
    EXPECT_EQ(ExcelSoundList::Find(10), nullptr);
    EXPECT_THAT(ExcelSoundList::GetEnumerator(), IsEmpty());
    // Only GetEnumerator complains about the empty table; Find just returns null.
    EXPECT_THAT(log.Errors(), ElementsAre("excelView为空"));
}

// A table's columns are its file format: further cells of a line are not read.
TEST_F(TableRows, TheFiguresOfTheScreensAreReadFromTheirFiveColumns) {
    Read<ExcelGUICharacter>("3,knight,1.5,-2,0.75,99,extra");
    const ExcelGUICharacter& figure = *ExcelGUICharacter::Find(3);
    EXPECT_EQ(std::tuple(figure.path, figure.offsetX, figure.offsetY, figure.scale),
              std::tuple("knight", 1.5f, -2.0f, 0.75f));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST(TableRegistry, ColumnRulesNameTablesAndColumnsThatExist) {
    for (const Table& table : AllTables()) {
        for (const auto& [name, type, capacity, rule, read] : table.columns) {
            EXPECT_TRUE(rule.idOf.empty() || FindTable(rule.idOf)) << table.name << "." << name;
            EXPECT_TRUE(rule.sameLengthAs.empty() || table.FindColumn(rule.sameLengthAs)) << table.name << "." << name;
            // The format string yields the column's own name in braces, such as {path} for path:
            // an asset pattern must contain the place where the cell's value goes.
            EXPECT_TRUE(rule.asset.empty() || rule.asset.find(fmt::format("{{{}}}", name)) != rule.asset.npos) << name;
        }
    }
}

}  // namespace
}  // namespace rr
