/*
 * Turns row classes into Table records of columns and function pointers, so that callers can load,
 * search and clear tables without knowing the row types. Describe finds the columns of a row class
 * through compile-time checks, and ColumnCollector stores for each one a reader bound to its
 * field. Loading runs from AddFile through addLine to ReadLine, which hands cell i to column i,
 * and ends in Row::Add, which takes the finished row. The list of tables is shared, built on first
 * use and constant from then on.
 */
#include "tables/table_registry.h"

#include <utility>

#include "engine/core/log.h"
#include "tables/csv.h"
#include "tables/nested_cell.h"
#include "tables/rows/character_rows.h"
#include "tables/rows/constant_rows.h"
#include "tables/rows/item_rows.h"
#include "tables/rows/language_rows.h"
#include "tables/rows/quest_rows.h"
#include "tables/rows/shop_rows.h"
#include "tables/rows/skill_rows.h"
#include "tables/rows/sound_rows.h"
#include "tables/rows/stage_rows.h"
#include "tables/rows/state_rows.h"
#include "tables/rows/trigger_rows.h"
#include "tables/rows/unit_rows.h"
#include "tables/rows/variable_rows.h"

namespace rr {
namespace {

// A type without a value_type, such as int, makes this false instead of failing to compile, so
// TypeOfCell can ask it about any field.
template <class Field, class Item>
concept ListOf = std::same_as<typename Field::value_type, Item>;

// Text is the fallback: a std::string has the value_type char, matches no list test and ends up
// there. So does a field of any new type until it gets a line here.
template <class Field>
constexpr CellType TypeOfCell() {
    if (std::same_as<Field, int>) return CellType::Int;
    if (std::same_as<Field, int64_t>) return CellType::Long;
    if (std::same_as<Field, float>) return CellType::Float;
    if (ListOf<Field, int>) return CellType::IntList;
    if (ListOf<Field, float>) return CellType::FloatList;
    if (ListOf<Field, Treasure>) return CellType::Treasures;
    return CellType::Text;
}

template <class Field>
constexpr size_t CapacityOf() {
    if constexpr (requires { Field::kCapacity; }) return Field::kCapacity;
    return 0;
}

// An unlimited list takes over the vector. A fixed one is filled by From, and the sizes then tell
// whether items were lost: 5 items against a list that ends up with 3 give TooManyItems.
template <class List, class Item>
CellResult StoreList(std::vector<Item> items, List& list) {
    if constexpr (CapacityOf<List>() == 0) {
        list = std::move(items);
        return CellResult::Stored;
    } else {
        list = List::From(items);
        return items.size() > list.size() ? CellResult::TooManyItems : CellResult::Stored;
    }
}

// The branches must be if constexpr, since the assignments meant for other cell types need not
// compile for this Field.
template <class Field>
CellResult ReadCell(std::string_view cell, Field& field) {
    constexpr CellType type = TypeOfCell<Field>();
    if constexpr (type == CellType::Int) field = parse_int(cell);
    if constexpr (type == CellType::Long) field = parse_long(cell);
    if constexpr (type == CellType::Float) field = parse_float(cell);
    if constexpr (type == CellType::Treasures) field = ParseTreasures(cell);
    if constexpr (type == CellType::IntList) return StoreList(parse_int_array(cell), field);
    if constexpr (type == CellType::FloatList) return StoreList(parse_float_array(cell), field);
    if constexpr (type == CellType::Text) {
        const auto text = parse_string(cell);
        if (!text) return CellResult::LoneQuote;
        field = *text;
    }
    return CellResult::Stored;
}

// What RR_COLUMN describes itself to.
template <class Row>
struct ColumnCollector {
    std::vector<TableColumn> columns;

    template <auto Member>
    void Add(std::string_view name, const ColumnRule& rule) {
        using Field = std::remove_cvref_t<decltype(Row().*Member)>;
        // Member is a template argument, so the lambda captures nothing and converts to the plain
        // function pointer in TableColumn. The cast checks nothing: the pointer must be to a Row
        // of this very class.
        const auto read = [](std::string_view cell, void* row) {
            return ReadCell(cell, static_cast<Row*>(row)->*Member);
        };
        columns.push_back({name, TypeOfCell<Field>(), CapacityOf<Field>(), rule, read});
    }

    // Tries the offsets from 0 to kMaxColumnLines - 1 and skips those for which the row class
    // accepts no DescribeColumn call. Columns are thus collected in ascending order of offset, and
    // ReadLine relies on that order to match the cells.
    template <int Offset = 0>
    void AddFromLine() {
        if constexpr (requires { Row::DescribeColumn(ColumnLine<Offset>(), *this); }) {
            Row::DescribeColumn(ColumnLine<Offset>(), *this);
        }
        if constexpr (Offset + 1 < kMaxColumnLines) AddFromLine<Offset + 1>();
    }
};

// The row is a local that reaches Row::Add only after ReadLine succeeded, so a rejected line
// leaves nothing half filled in the table.
template <class Row>
Table::LineResult AddLine(const Table& table, std::string_view line) {
    Row row;
    if (!table.ReadLine(line, &row)) return Table::LineResult::LoneQuote;
    return Row::Add(std::move(row)) ? Table::LineResult::Added : Table::LineResult::DuplicateKey;
}

template <class Row>
Table Describe() {
    ColumnCollector<Row> collector;
    collector.AddFromLine();
    return {Row::kTableName, Row::kFiles, std::move(collector.columns), AddLine<Row>, Row::Clear};
}

}  // namespace

// The array lives until the program ends, so pointers and spans into it stay valid. A row class
// that is not listed here is neither found by FindTable nor emptied by ClearAllTables.
std::span<const Table> AllTables() {
    static const Table tables[] = {
        Describe<ExcelCharacterList>(),
        Describe<ExcelLevelSpawn>(),
        Describe<ExcelSkill>(),
        Describe<ExcelSkillEvent>(),
        Describe<ExcelSpecialEffects>(),
        Describe<ExcelLanguage>(),
        Describe<ExcelStateGroup>(),
        Describe<ExcelStateEffect>(),
        Describe<ExcelForbidFlagList>(),
        Describe<ExcelLevelGoods>(),
        Describe<ExcelScenePropAward>(),
        Describe<ExcelLevelStages>(),
        Describe<ExcelSkillBlackboard>(),
        Describe<ExcelLevelSpawnBatch>(),
        Describe<ExcelLevelExp>(),
        Describe<ExcelEntryList>(),
        Describe<ExcelEntryBlackboardVarList>(),
        Describe<ExcelTriggerList>(),
        Describe<ExcelTriggerCondition>(),
        Describe<ExcelTriggerAction>(),
        Describe<ExcelCharacterInitBlackboard>(),
        Describe<ExcelTriggerBlackboard>(),
        Describe<ExcelLevelGoodsFilter>(),
        Describe<ExcelStateBlackboardVarList>(),
        Describe<ExcelGlobalConstant>(),
        Describe<ExcelMultiPartBoss>(),
        Describe<ExcelItemList>(),
        Describe<ExcelLevelSpawnLv>(),
        Describe<ExcelShopLvl>(),
        Describe<ExcelSoundList>(),
        Describe<ExcelLevelSpawnSummon>(),
        Describe<ExcelRoleLevelUpList>(),
        Describe<ExcelRoleInitList>(),
        Describe<ExcelLevelChapter>(),
        Describe<ExcelGUICharacter>(),
        Describe<ExcelLevelRewardGroup>(),
        Describe<ExcelQAchievement>(),
        Describe<ExcelQDailyQuest>(),
        Describe<ExcelQuestItem>(),
        Describe<ExcelQDailyQuestReward>(),
        Describe<ExcelQuestTerm>(),
    };
    return tables;
}

const Table* FindTable(std::string_view name) {
    const auto found = std::ranges::find(AllTables(), name, &Table::name);
    return found == AllTables().end() ? nullptr : &*found;
}

void ClearAllTables() {
    for (const Table& table : AllTables()) table.clear();
}

const TableColumn* Table::FindColumn(std::string_view column) const {
    const auto found = std::ranges::find(columns, column, &TableColumn::name);
    return found == columns.end() ? nullptr : &*found;
}

// Cells and columns are paired by position alone: 3 cells for 5 columns fill the first three. On
// false, the columns before the bad cell are already written, so the row should be discarded.
bool Table::ReadLine(std::string_view line, void* row) const {
    const std::vector<std::string_view> cells = ParseExcelLine(line);
    for (size_t i = 0; i < std::min(cells.size(), columns.size()); ++i) {
        const CellResult result = columns[i].read(cells[i], row);
        if (result == CellResult::LoneQuote) return false;
        // The line still counts as read, with the shortened list. cells[0] exists here, because
        // the loop body needs at least one cell to run.
        if (result == CellResult::TooManyItems) {
            LogError("Table {}, id {}: column {} holds more than {} items; the rest are dropped", name, cells[0],
                     columns[i].name, columns[i].capacity);
        }
    }
    return true;
}

// Rows added before the failing line stay: if the key of the third data line is taken, the first
// two remain in the table.
bool Table::AddFile(std::string_view fileName, std::string_view text) const {
    for (const CsvLine& line : DataLines(text)) {
        const LineResult result = addLine(*this, line.text);
        if (result == LineResult::Added) continue;
        LogError("{}, row {}: {}; the rest of the file is not read", fileName, line.number,
                 result == LineResult::DuplicateKey ? "the key is already taken" : "a text cell is one quote alone");
        return false;
    }
    return true;
}

}  // namespace rr
