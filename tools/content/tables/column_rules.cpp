// Holds every cell to its column: to its type and capacity, and to the ColumnRule declared with it.
#include <ranges>

#include "content/tables/table_check.h"
#include "engine/core/log.h"
#include "engine/core/number_reader.h"
#include "engine/core/utf8.h"
#include "tables/csv.h"
#include "tables/nested_cell.h"

namespace rr {
namespace {

// One cell under check, as references to its row and its column. CellsSuitTheirColumns builds it
// afresh for each step and by position, so the order of the three members matters.
struct Cell {
    TableCheck& check;
    const SourceRow& row;
    const TableColumn& column;

    // Numbers, lists and chests are parsed from this form. Lengths, choices, asset names and the
    // emptiness of cells that are no lists go by Text.
    std::string_view Raw() const { return row.Cell(column.name); }
    std::string_view Text() const { return row.Text(column.name); }
    bool IsList() const { return column.type == CellType::IntList || column.type == CellType::FloatList; }

    template <class... Args>
    void Error(fmt::format_string<Args...> pattern, Args&&... args) const {
        check.Error(row, column.name, fmt::format(pattern, std::forward<Args>(args)...));
    }
    void Unreadable(std::string_view text, std::string_view what) const {
        check.Unreadable(row, column.name, fmt::format("'{}' is not {}", text, what));
    }
};

// The capture lives until ParseTreasures has returned. CheckTreasures reports a bad chest itself,
// and the same cell is parsed again for its IDs and its range.
std::vector<Treasure> QuietTreasures(std::string_view cell) {
    const LogCapture parserComplaints;
    return ParseTreasures(cell);
}

// The integers that the cell holds, a chest counting for its items.
std::vector<int> IntsOf(const Cell& cell) {
    // Columns of other types than these three give an empty list, so CheckIDs and CheckRange pass
    // over text, Long and float cells.
    if (cell.column.type == CellType::Int) return {parse_int(cell.Raw())};
    if (cell.column.type == CellType::IntList) return parse_int_array(cell.Raw());
    std::vector<int> items;
    if (cell.column.type == CellType::Treasures) {
        for (const Treasure& treasure : QuietTreasures(cell.Raw())) items.push_back(treasure.itemID);
    }
    return items;
}

// Int and IntList end in the last branch, since CheckReadable has sent text and chests elsewhere.
// A list comes here piece by piece, so the message quotes the piece and not the whole cell.
void CheckNumber(const Cell& cell, std::string_view text) {
    const CellType type = cell.column.type;
    if (type == CellType::Float || type == CellType::FloatList) {
        if (!ReadFloat(text)) cell.Unreadable(text, "a number");
    } else if (type == CellType::Long) {
        if (!ReadLong(text)) cell.Unreadable(text, "a 64-bit whole number");
    } else if (!ReadInt(text)) {
        cell.Unreadable(text, "a 32-bit whole number");
    }
}

void CheckList(const Cell& cell) {
    const std::vector<std::string_view> pieces = ListPieces(cell.Raw());
    for (const std::string_view piece : pieces) CheckNumber(cell, piece);
    // A capacity of 0 means no limit. With a capacity of 4, a fifth item is an error.
    if (cell.column.capacity > 0 && pieces.size() > cell.column.capacity) {
        cell.Error("the list has {} items, and at most {} fit", pieces.size(), cell.column.capacity);
    }
}

void CheckText(const Cell& cell) {
    if (!IsValidUtf8(cell.Raw())) cell.Error("the text is not UTF-8");
    if (cell.Raw().starts_with('"') && !cell.Raw().ends_with('"')) cell.Error("text follows the closing quote");
    // The limit counts bytes, not characters: é takes two of them in UTF-8.
    if (cell.column.capacity > 0 && cell.Text().size() > cell.column.capacity) {
        cell.Error("the text has {} bytes, and at most {} fit", cell.Text().size(), cell.column.capacity);
    }
}

// Nothing was misread if writing the pairs out again gives the cell.
void CheckTreasures(const Cell& cell) {
    // For 5 of item 1001 and 1 of item 1002 this becomes {1001,5},{1002,1}, and the comparison
    // adds the brackets.
    std::string pairs;
    for (const Treasure& treasure : QuietTreasures(cell.Raw())) {
        pairs += fmt::format("{}{{{},{}}}", pairs.empty() ? "" : ",", treasure.itemID, treasure.count);
    }
    if (cell.Text() != "[" + pairs + "]") cell.Error("a chest is written like [{{1001,5}},{{1002,1}}], without spaces");
}

void CheckReadable(const Cell& cell) {
    // Whether the cell may be empty is for CheckFilled to say.
    if (cell.Raw().empty()) return;
    if (cell.IsList()) return CheckList(cell);
    if (cell.column.type == CellType::Text) return CheckText(cell);
    if (cell.column.type == CellType::Treasures) return CheckTreasures(cell);
    CheckNumber(cell, cell.Raw());
}

void CheckFilled(const Cell& cell) {
    // The key is the table's first column, recognised by its address. A Cell must therefore refer
    // to the column inside the table: a copy would not match.
    const bool isKey = &cell.column == &cell.row.table->columns.front();
    const bool isEmpty = cell.IsList() ? ListPieces(cell.Raw()).empty() : cell.Text().empty();
    if (isEmpty && (isKey || cell.column.rule.required)) cell.Error("must not be empty");
}

void CheckIDs(const Cell& cell) {
    const ColumnRule& rule = cell.column.rule;
    if (rule.idOf.empty() || cell.Raw().empty()) return;
    for (const int id : IntsOf(cell)) {
        // In an optional Int column, 0 or a negative number means no reference. In a list or a
        // chest each ID must exist, even a 0.
        const bool isNone = id <= 0 && cell.column.type == CellType::Int && !rule.required;
        if (!isNone) cell.check.RequireID(cell.row, cell.column.name, rule.idOf, id);
    }
}

void CheckRange(const Cell& cell) {
    const auto [min, max] = cell.column.rule.range;
    for (const int value : IntsOf(cell)) {
        if (value < min) cell.Error("{} is below {}", value, min);
        if (value > max) cell.Error("{} is above {}", value, max);
    }
}

// Replaces each {column} in the pattern by that column's text from the same row: a/{name}.png with
// the name fox asks for a/fox.png.
void CheckAsset(const Cell& cell) {
    std::string_view pattern = cell.column.rule.asset;
    if (pattern.empty() || cell.Text().empty()) return;
    std::string path;
    for (size_t open = pattern.find('{'); open != pattern.npos; open = pattern.find('{')) {
        const size_t close = pattern.find('}');
        path.append(pattern.substr(0, open)).append(cell.row.Text(pattern.substr(open + 1, close - open - 1)));
        // The part already used is cut from the front, so what is left after the last brace is the
        // fixed tail.
        pattern.remove_prefix(close + 1);
    }
    cell.check.RequireAsset(cell.row, cell.column.name, path.append(pattern));
}

void CheckParallelList(const Cell& cell) {
    const std::string_view other = cell.column.rule.sameLengthAs;
    if (other.empty()) return;
    const size_t length = ListPieces(cell.Raw()).size();
    const size_t otherLength = ListPieces(cell.row.Cell(other)).size();
    if (length != otherLength) cell.Error("the list has {} items, and {} has {}", length, other, otherLength);
}

void CheckChoice(const Cell& cell) {
    const std::string_view choices = cell.column.rule.oneOf;
    // A choice must match as a whole word: with the choices "red blue", the text "re" is refused.
    const auto isChosen = [&](const auto& choice) { return std::ranges::equal(choice, cell.Text()); };
    if (!choices.empty() && std::ranges::none_of(std::views::split(choices, ' '), isChosen)) {
        cell.Error("'{}' is not one of: {}", cell.Text(), choices);
    }
}

void CellsSuitTheirColumns(TableCheck& check) {
    for (const SourceRow& row : check.SourceRows()) {
        for (const TableColumn& column : row.table->columns) {
            // Each step runs whatever the others found, so one cell can collect several errors.
            // The braced list compiles only while the functions share one signature.
            for (const auto step :
                 {CheckReadable, CheckFilled, CheckIDs, CheckRange, CheckAsset, CheckParallelList, CheckChoice}) {
                step({check, row, column});
            }
        }
    }
}
RR_REGISTER_TABLE_RULE(CellsSuitTheirColumns);

}  // namespace
}  // namespace rr
