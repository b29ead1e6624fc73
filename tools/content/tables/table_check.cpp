/*
 * Loads the csv tables of a built content into the process's tables and reports what is wrong with
 * them by file, row and column. The constructor reads the files: each must pass the layout check
 * before its lines reach AddRow, which keeps a row only if its quotes pair up and its key is new.
 * RunRules then runs the registered rules over the loaded rows. Errors found while loading reach
 * the content at once, whereas those of the rules wait until the last rule has run, so that
 * complaints about unreadable cells can be dropped.
 */
#include "content/tables/table_check.h"

#include <algorithm>
#include <set>

#include "app/constants/global_constant.h"
#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "tables/csv.h"
#include "tables/excel_index.h"
#include "tables/rows/quest_rows.h"

namespace rr {
namespace {

// The row that holds the first CR or LF which is not part of a CR LF.
std::optional<int> FindWrongLineEnd(std::string_view text) {
    int number = 1;
    // Steps over both characters of an accepted CR LF, else its LF would be found next and taken
    // for a lone one. In `a\r\nb\nc` the first end passes, and the LF after b gives row 2.
    for (size_t end = text.find_first_of("\r\n"); end != text.npos; end = text.find_first_of("\r\n", end + 2)) {
        if (text.substr(end, 2) != "\r\n") return number;
        ++number;
    }
    return std::nullopt;
}

std::string HeaderOf(const Table& table) {
    std::string header;
    for (const TableColumn& column : table.columns)
        header += fmt::format("{}{}", header.empty() ? "" : ",", column.name);
    return header;
}

std::string_view FirstLine(std::string_view text) { return WithoutByteOrderMark(text.substr(0, text.find('\r'))); }

std::string KeyOf(const SourceRow& row) {
    const TableColumn& key = row.table->columns.front();
    // A number is parsed and printed again, so that the key is spelled as HasRow spells the int it
    // looks up.
    return key.type == CellType::Text ? std::string(row.Text(key.name)) : std::to_string(parse_int(row.cells.front()));
}

std::string PlaceOf(const SourceRow& row, std::string_view column) {
    // Error and Unreadable must both name a cell through here, since RunRules matches their places
    // as strings.
    return fmt::format("row {} ({} {}), column {}", row.number, row.table->name, KeyOf(row), column);
}

// A source folder of nothing but art or sounds can be built on its own.
void CheckTables(BuiltContent& content) {
    const auto isTable = [](const BuiltAsset& asset) { return asset.path.starts_with(kExcelRootDirectory); };
    if (std::ranges::any_of(content.Assets(), isTable)) TableCheck(content).RunRules();
}
RR_REGISTER_CHECK("tables", CheckTables);

}  // namespace

std::string_view SourceRow::Cell(std::string_view column) const {
    const auto found = std::ranges::find(table->columns, column, &TableColumn::name);
    // A name that the table lacks gives the index after the last cell, and at() throws.
    return cells.at(found - table->columns.begin());
}

std::string_view SourceRow::Text(std::string_view column) const { return parse_string(Cell(column)).value_or(""); }

TableCheck::TableCheck(BuiltContent& content) : content_(content) {
    const LogCapture loaderComplaints;  // the rules repeat them with file, row and column
    ClearAllTables();
    RefuseUnlistedFiles();
    for (const Table& table : AllTables()) {
        if (table.name == ExcelQuestItem::kTableName) continue;  // its file is QuestTerm's, and is checked as that
        for (const std::string_view file : table.files) ReadFile(table, file);
    }
    ExcelIndexReorganize::Reorganize();
    GlobalConstant::Init();
}

TableCheck::~TableCheck() {
    GlobalConstant::Dispose();
    ExcelIndexReorganize::Clear();
    ClearAllTables();
}

void TableCheck::RunRules() {
    // A rule that runs late may still declare a cell unreadable that an earlier one has complained
    // about.
    holdingBack_ = true;
    for (const auto& [name, rule] : TypeRegistry<TableRule>::All()) rule(*this);
    holdingBack_ = false;
    for (auto& [file, place, message] : heldBack_) {
        if (!unreadable_.contains({file, place})) content_.Error(std::move(file), std::move(place), std::move(message));
    }
    heldBack_.clear();
}

void TableCheck::Error(const SourceRow& row, std::string_view column, std::string message) {
    std::string place = PlaceOf(row, column);
    if (holdingBack_) return heldBack_.push_back({row.file, std::move(place), std::move(message)});
    content_.Error(row.file, std::move(place), std::move(message));
}

void TableCheck::Unreadable(const SourceRow& row, std::string_view column, std::string message) {
    std::string place = PlaceOf(row, column);
    // The place is copied here because the next line moves it away.
    unreadable_.insert({row.file, place});
    content_.Error(row.file, std::move(place), std::move(message));
}

void TableCheck::RefuseUnlistedFiles() {
    std::set<std::string> listed;
    for (const Table& table : AllTables()) {
        for (const std::string_view file : table.files) listed.insert(ExcelPath(file));
    }
    for (const BuiltAsset& asset : content_.Assets()) {
        if (asset.path.starts_with(kExcelRootDirectory) && asset.path.ends_with(".csv") &&
            !listed.contains(asset.path)) {
            content_.Error(asset.source, "", "no table reads this file");
        }
    }
}

void TableCheck::ReadFile(const Table& table, std::string_view tableFile) {
    const BuiltAsset* file = content_.Find(ExcelPath(tableFile));
    if (!file) return content_.Error(SourceFile(tableFile), "", fmt::format("{} needs this file", table.name));
    if (!HasSoundLayout(table, *file)) return;
    for (const CsvLine& line : DataLines(file->bytes)) {
        AddRow({&table, file->source, line.number, ParseExcelLine(line.text)}, line.text);
    }
}

bool TableCheck::HasSoundLayout(const Table& table, const BuiltAsset& file) {
    // This check comes first because the others lean on it: the header is cut at the first CR, and
    // rows are counted by their LF.
    if (const auto row = FindWrongLineEnd(file.bytes)) {
        content_.Error(file.source, fmt::format("row {}", *row), "lines must end in CR LF");
        return false;
    }
    if (const std::string header = HeaderOf(table); FirstLine(file.bytes) != header) {
        content_.Error(file.source, "row 1", "the header must be " + header);
        return false;
    }
    // The loader reads a last line without its line end as a whole row, and that is how a file cut short looks.
    // Every line end is a CR LF by now, so lines are counted by their LF.
    if (!file.bytes.ends_with("\r\n")) {
        // A header, one whole row and a cut one hold two LFs, which gives row 3. The file still
        // passes, so its rows are loaded and checked as well.
        const auto lastRow = std::ranges::count(file.bytes, '\n') + 1;
        content_.Error(file.source, fmt::format("row {}", lastRow),
                       "the file ends inside this row: it may be cut short");
    }
    return true;
}

void TableCheck::AddRow(SourceRow row, std::string_view line) {
    const Table& table = *row.table;
    const size_t cellCount = row.cells.size();
    // Taken before the resize: with 5 columns, a row of 3 cells is blamed on the third column and
    // one of 7 on the fifth.
    const std::string_view lastColumn = table.columns[std::min(cellCount, table.columns.size()) - 1].name;
    // Gives each column a cell, as Cell needs, and must come before the first Error, which reads
    // the key.
    row.cells.resize(table.columns.size());

    if (std::ranges::count(line, '"') % 2 != 0) return Error(row, lastColumn, "a quote is not closed");
    // Such a row is reported but still goes on to be stored, so that references to its key do not
    // fail too.
    if (cellCount != table.columns.size()) {
        Error(row, lastColumn,
              fmt::format("the row has {} cells, and the table {} columns", cellCount, row.cells.size()));
    }

    // The value is the index that the row gets when it is pushed below. A key already in use
    // leaves the map as it was, so the first row stays and the later one is not loaded.
    const auto [entry, isNew] = rowByKey_.emplace(std::pair(table.name, KeyOf(row)), rows_.size());
    if (!isNew) {
        const SourceRow& first = rows_[entry->second];
        return Error(row, table.columns.front().name,
                     fmt::format("the key is already used by row {} of {}", first.number, first.file));
    }
    table.addLine(table, line);
    rows_.push_back(std::move(row));
}

}  // namespace rr
