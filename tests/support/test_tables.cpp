/*
 * Keeps an ordered list of table changes, applies each at once, and replays them all whenever the
 * game reports that its rows have loaded. Row changes, cell edits and constants all pass through
 * Apply, which then brings the indices or the constants up to date.
 */
#include "support/test_tables.h"

#include <stdexcept>

#include "app/constants/global_constant.h"
#include "engine/core/log.h"
#include "engine/io/file.h"
#include "tables/excel_index.h"
#include "tables/excel_system_manager.h"
#include "tables/rows/constant_rows.h"
#include "tables/table_registry.h"

namespace rr {
namespace {

// Takes what stands before the first space outside quotes off the text.
std::string_view PopWord(std::string_view& text) {
    size_t end = 0;
    // In `name="a b" id=1` the first space is inside quotes, so the first word is `name="a b"`,
    // quotes included.
    for (bool quoted = false; end < text.size() && (quoted || text[end] != ' '); ++end) quoted ^= text[end] == '"';
    const std::string_view word = text.substr(0, end);
    // The space goes too, unless the word reached the end of the text.
    text.remove_prefix(std::min(end + 1, text.size()));
    return word;
}

}  // namespace

TestTables::TestTables() : rowsLoaded_(ExcelSystemManager::rowsLoaded.Subscribe([this] { Replay(); })) {}

TestTables::~TestTables() {
    if (ExcelSystemManager::Instance()) return;  // the running game owns the tables, and drops them when it stops
    GlobalConstant::Dispose();
    ExcelIndexReorganize::Clear();
    ClearAllTables();
}

void TestTables::LoadContent() {
    ClearAllTables();
    for (const Table& table : AllTables()) {
        for (const std::string_view file : table.files) {
            const std::string path = std::string("content/tables/").append(file);
            table.AddFile(path, ReadFile(path).value());
        }
    }
    // Changes made before this call go back on top of the content. The indices and constants are
    // built from the rows, so they come after.
    Replay();
    ExcelIndexReorganize::Reorganize();
    GlobalConstant::Init();
}

void TestTables::Constant(const std::string& name, const std::string& type, const std::string& value) {
    Put(ExcelGlobalConstant{.vaName = name, .type = type, .value = value});
}

void TestTables::ReadCells(std::string_view table, std::string_view cells, void* row) {
    while (!cells.empty()) {
        const std::string_view pair = PopWord(cells);
        // Two spaces in a row give an empty word, which is no error.
        if (pair.empty()) continue;
        // Only the first equals sign divides, so a cell may contain others.
        const size_t equals = pair.find('=');
        const TableColumn* column =
            equals == pair.npos ? nullptr : FindTable(table)->FindColumn(pair.substr(0, equals));
        if (!column || column->read(pair.substr(equals + 1), row) != CellResult::Stored) {
            throw std::invalid_argument(fmt::format("a row of {} cannot take '{}'", table, pair));
        }
    }
}

void TestTables::Apply(std::string_view table, std::function<void()> change) {
    // Runs before it is recorded, so a change that throws is not replayed later.
    change();
    changes_.push_back(std::move(change));
    const LogCapture halfMadeRows;  // later changes, or the content, may yet complete them
    // Constants are read from their own table, so a change there needs no new indices, and other
    // tables leave the constants alone.
    if (table == ExcelGlobalConstant::kTableName) {
        GlobalConstant::Init();
    } else {
        ExcelIndexReorganize::Reorganize();
    }
}

void TestTables::Replay() const {
    // The order matters: a Clear followed by a Put must leave the new row standing.
    for (const auto& change : changes_) change();
}

}  // namespace rr
