// Every table by name, with its files and columns as its row class declares them: what the loader, the content check
// and tests need in order to handle all tables alike.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/column.h"

namespace rr {

inline constexpr std::string_view kExcelRootDirectory = "Assets/Bundles/Excels/";

// The project path of a file of the table folder.
inline std::string ExcelPath(std::string_view file) { return std::string(kExcelRootDirectory).append(file); }

enum class CellType { Int, Long, Float, Text, IntList, FloatList, Treasures };

enum class CellResult {
    Stored,
    TooManyItems,  // the first ones that fit were stored
    LoneQuote,     // nothing was stored
};

struct TableColumn {
    std::string_view name;
    CellType type = CellType::Int;
    size_t capacity = 0;  // the bytes of a text or the items of a list; 0 is no limit
    ColumnRule rule;
    CellResult (*read)(std::string_view cell, void* row) = nullptr;
};

struct Table {
    std::string_view name;
    std::span<const std::string_view> files;  // in load order, under kExcelRootDirectory
    std::vector<TableColumn> columns;         // in file order; the first is the key

    // Null when the table has no such column.
    const TableColumn* FindColumn(std::string_view column) const;

    // Adds a row for each data line of a file's text. A repeated key, or a text cell of one quote, is logged and
    // abandons the rest of the file, and then it returns false.
    bool AddFile(std::string_view fileName, std::string_view text) const;

    // Fills a row of this table from a line: surplus cells are ignored, missing ones leave their column as it is.
    // False when a text cell is one quote alone.
    bool ReadLine(std::string_view line, void* row) const;

    enum class LineResult { Added, DuplicateKey, LoneQuote };
    LineResult (*addLine)(const Table& table, std::string_view line) = nullptr;
    void (*clear)() = nullptr;
};

std::span<const Table> AllTables();

// Null when there is no such table.
const Table* FindTable(std::string_view name);

void ClearAllTables();

}  // namespace rr
