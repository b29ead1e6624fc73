// The readers of the tables' text: whole files, nested cells and the values of blackboard variables.
#include "app/constants/global_constant.h"
#include "blackboard/blackboard_value.h"
#include "engine/io/file.h"
#include "fuzz/fuzz_targets.h"
#include "tables/csv.h"
#include "tables/excel_index.h"
#include "tables/nested_cell.h"
#include "tables/table_registry.h"

namespace rr {
namespace {

// The first rows of each table. The header, which the reader skips, is the table's name.
std::string SampleOf(const Table& table) {
    constexpr size_t kRows = 6;
    const std::string file = ReadFile(std::string("content/tables/").append(table.files.front())).value();
    std::vector<CsvLine> lines = DataLines(file);
    // The minimum matters: resizing a shorter table to six would pad it with empty lines.
    lines.resize(std::min(lines.size(), kRows));

    std::string sample = fmt::format("{}\r\n", table.name);
    for (const CsvLine& line : lines) sample += fmt::format("{}\r\n", line.text);
    return sample;
}

// Parts the files within one input, so that a single string of bytes can carry several tables.
constexpr char kFileSeparator = '\f';

Seeds TableSeeds() {
    // The first seed holds two tables at once, which gives the joining of indices rows from both.
    // The seeds after it hold one table each.
    Seeds seeds{SampleOf(*FindTable(ExcelLevelChapter::kTableName)) + kFileSeparator +
                SampleOf(*FindTable(ExcelLevelStages::kTableName))};
    for (const Table& table : AllTables()) seeds.push_back(SampleOf(table));
    return seeds;
}

// Several files at once, because the indices join tables.
void ReadTables(std::string_view input) {
    // Takes one file off the front in each round. In "a\fb" the first round removes two bytes, the
    // file and its separator. The last file has no separator, so the minimum keeps remove_prefix
    // within the input.
    while (!input.empty()) {
        const std::string_view file = input.substr(0, input.find(kFileSeparator));
        input.remove_prefix(std::min(file.size() + 1, input.size()));
        // The first line up to its carriage return names the table. A file with an unknown name is
        // passed over, and the rest are still read.
        if (const Table* table = FindTable(file.substr(0, file.find('\r')))) table->AddFile("fuzzed", file);
    }
    // The indices are built from the rows just added, so this must follow the loop.
    ExcelIndexReorganize::Reorganize();
    GlobalConstant::Init();

    // Tables, indices and constants outlive this call. Without the clearing, one input's rows
    // would reach the next and a finding could not be repeated from its input alone.
    GlobalConstant::Dispose();
    ExcelIndexReorganize::Clear();
    ClearAllTables();
}

Seeds NestedCellSeeds() { return {"[{1001,5},{1002,1}]", "\"[{1,{2,3}},[],{-4,+5,6}]\""}; }

// The result is dropped, since only the parsing itself is being tried.
void ReadNestedCell(std::string_view input) { ParseTreasures(input); }

Seeds ValueSeeds() {
    return {"1", " -2147483648", "1.5e-3", "1.5/0", "1/-2/3", "0/.5/1e9/4", "Entity(12:3)", "第一波"};
}

void ReadValueText(std::string_view input) {
    for (const char* type : {"bool", "int", "float", "Vector2", "Vector3", "Vector4", "string", "Entity"}) {
        // The input may be written in another form than it came in, so the first text written is
        // the yardstick: reading and writing it again must change nothing.
        const std::string written = ObjectValueToText(TextToValue(type, input).value());
        Require(ObjectValueToText(TextToValue(type, written).value()) == written, "a value reads back as written");
    }
}

RR_FUZZ_TARGET("csv", ReadTables, TableSeeds);
RR_FUZZ_TARGET("nested_cell", ReadNestedCell, NestedCellSeeds);
RR_FUZZ_TARGET("blackboard_value", ReadValueText, ValueSeeds);

}  // namespace
}  // namespace rr
