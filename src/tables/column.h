// How a table is declared: one list of columns, in file order, that is at once the row's fields, the parser's
// layout and what `ringrail-content check` holds the data to.
//
//     struct ExcelSoundList : ExcelBase<ExcelSoundList> {
//         RR_TABLE(SoundList, "Sound/sound_list.csv");
//         RR_COLUMN(int, id);
//         RR_COLUMN(std::string, path, .asset = "Sounds/{path}");
//     };
//
// The first column is the primary key. A new table also needs its line in table_registry.cpp.
#pragma once

#include <limits>
#include <string_view>

namespace rr {

enum class VariableRole {
    None,
    Declares,  // the cell gives a blackboard variable's name its key
    Names,     // the cell must be a name that some table declares
};

struct IntRange {
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();  // inclusive
};

// What the content check demands of a column beyond being readable and fitting its field. The game ignores it.
struct ColumnRule {
    std::string_view idOf;   // the table whose keys the cell holds; a single id of 0 or less is "none"
    std::string_view asset;  // a path under Assets/Bundles/, with {column} standing for that cell; empty is "none"
    VariableRole variable = VariableRole::None;
    std::string_view sameLengthAs;  // the list column that this one runs parallel to
    std::string_view oneOf;         // the allowed texts, separated by spaces
    IntRange range;
    bool required = false;  // "none", an empty text and an empty list are refused
};

// Columns are told apart, and put in order, by how many lines below RR_TABLE they stand.
template <int Offset>
struct ColumnLine {};
inline constexpr int kMaxColumnLines = 48;

}  // namespace rr

// Opens a row's column list with the table's key and its files, in load order, relative to the table folder.
#define RR_TABLE(key, ...)                                      \
    using Row = Excel##key;                                     \
    static constexpr std::string_view kTableName = #key;        \
    static constexpr std::string_view kFiles[] = {__VA_ARGS__}; \
    static constexpr int kFirstLine = __LINE__

// Declares a field and the column that fills it. Further arguments are designated fields of ColumnRule.
#define RR_COLUMN(Type, field, ...)                                                      \
    static void DescribeColumn(::rr::ColumnLine<__LINE__ - kFirstLine>, auto& columns) { \
        columns.template Add<&Row::field>(#field, ::rr::ColumnRule{__VA_ARGS__});        \
    }                                                                                    \
    static_assert(__LINE__ - kFirstLine < ::rr::kMaxColumnLines);                        \
    Type field {}
