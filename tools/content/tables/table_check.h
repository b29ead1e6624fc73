// The strict reading of the tables. It first refuses what the game's loader would misread in silence, then loads the
// rows and runs every rule. What one column demands goes in its RR_COLUMN; anything wider is a rule, which registers
// itself in a .cpp of this folder:
//
//     void WalkersHaveASpeed(TableCheck& check) {
//         for (const ExcelLevelSpawn& row : ExcelLevelSpawn::Rows()) {
//             if (row.moveSpeedMax < row.moveSpeedMin) check.Error(row, "moveSpeedMax", "is below moveSpeedMin");
//         }
//     }
//     RR_REGISTER_TABLE_RULE(WalkersHaveASpeed);
//
// A rule reads rows, indices and global constants exactly as the game does.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "content/check.h"
#include "engine/core/type_registry.h"
#include "tables/table_registry.h"

namespace rr {

// A data line as it is written, with one cell for each column of its table.
struct SourceRow {
    const Table* table = nullptr;
    std::string file;  // named from the content folder
    int number = 0;    // in its file, where the header is 1
    std::vector<std::string_view> cells;

    std::string_view Cell(std::string_view column) const;
    std::string_view Text(std::string_view column) const;  // without its quotes
};

// While one lives, the process's tables hold the content's rows, so it cannot share a process with a running game.
class TableCheck {
public:
    explicit TableCheck(BuiltContent& content);
    ~TableCheck();
    TableCheck(const TableCheck&) = delete;
    TableCheck& operator=(const TableCheck&) = delete;

    void RunRules();

    BuiltContent& Content() const { return content_; }
    const std::vector<SourceRow>& SourceRows() const { return rows_; }
    bool HasRow(std::string_view table, int id) const { return rowByKey_.contains({table, std::to_string(id)}); }

    void Error(const SourceRow& row, std::string_view column, std::string message);
    // A cell that cannot be read: what the other rules say of the value that it was read as is left out.
    void Unreadable(const SourceRow& row, std::string_view column, std::string message);

    template <class Row>
    void Error(const Row& row, std::string_view column, std::string message) {
        Error(SourceOf(row), column, std::move(message));
    }
    // The line that a row was read from.
    template <class Row>
    const SourceRow& SourceOf(const Row& row) const {
        return rows_[rowByKey_.at({Row::kTableName, fmt::format("{}", row.GetPrimaryKey())})];
    }

    // For what a table lacks, where no row is to blame.
    template <class Row>
    void TableError(std::string message) {
        content_.Error(SourceFile(Row::kFiles[0]), "", std::move(message));
    }

    // Each reports an error in the row's column unless its target exists. `path` is under Assets/Bundles/.
    template <class Row>
    void RequireID(const Row& row, std::string_view column, std::string_view table, int id) {
        if (!HasRow(table, id)) Error(row, column, fmt::format("{} has no row {}", table, id));
    }
    template <class Row>
    void RequireAsset(const Row& row, std::string_view column, std::string_view path) {
        const std::string projectPath = fmt::format("Assets/Bundles/{}", path);
        if (!content_.Find(projectPath)) Error(row, column, fmt::format("nothing is built at {}", projectPath));
    }

private:
    static std::string SourceFile(std::string_view tableFile) { return fmt::format("tables/{}", tableFile); }

    void RefuseUnlistedFiles();
    void ReadFile(const Table& table, std::string_view tableFile);
    bool HasSoundLayout(const Table& table, const BuiltAsset& file);
    void AddRow(SourceRow row, std::string_view line);

    BuiltContent& content_;
    bool holdingBack_ = false;  // while the rules run, errors wait until every unreadable cell is known
    std::vector<ContentError> heldBack_;
    std::set<std::pair<std::string, std::string>> unreadable_;  // file and place
    std::vector<SourceRow> rows_;
    std::map<std::pair<std::string_view, std::string>, size_t> rowByKey_;  // by table name and key
};

using TableRule = void (*)(TableCheck&);

// Rules run in order of name, and two files may use the same name.
#define RR_REGISTER_TABLE_RULE(rule) RR_AT_STARTUP(::rr::TypeRegistry<::rr::TableRule>::Add(#rule __FILE__, rule))

}  // namespace rr
