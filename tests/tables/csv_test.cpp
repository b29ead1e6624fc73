/*
 * Pins down how table files are read, from splitting lines and cells to numbers, lists and nested
 * records. Most tests run a table of inputs against exact results, many of them malformed, because
 * the readers answer bad input with a fallback, an empty result or a logged error. The last two
 * tests cover cells with nested braces and brackets, where the log is checked along with the
 * value.
 */
#include "tables/csv.h"

#include <locale>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "tables/nested_cell.h"

namespace rr {
namespace {

using namespace testing;
using Texts = std::vector<std::string_view>;

TEST(Csv, OnlyCrLfEndsALineAndTheHeaderIsSkipped) {
    EXPECT_THAT(DataLines("id\r\n1\r\n\r\n \r\na\nb\r\n"),
                ElementsAre(FieldsAre(2, "1"), FieldsAre(4, " "), FieldsAre(5, "a\nb")));
    // With no CR LF the whole text is one line, the header.
    EXPECT_THAT(DataLines("id\n1\n2\n"), IsEmpty());
}

TEST(Csv, CommasOutsideQuotesCutCellsAndQuotesStay) {
    // Each quote switches quoting on or off, even in mid-cell, so in the third case only the comma
    // after d cuts. An unclosed quote runs to the end of the line.
    const std::pair<std::string_view, Texts> cases[] = {
        {"a,b,", {"a", "b", ""}},
        {R"(1,"x,y",2)", {"1", R"("x,y")", "2"}},
        {R"(a"b,c"d, e)", {R"(a"b,c"d)", " e"}},
        {R"(1,"open,2)", {"1", R"("open,2)"}},
    };
    for (const auto& [line, cells] : cases) EXPECT_EQ(ParseExcelLine(line), cells) << line;
}

TEST(Csv, AQuotedTextLosesItsEndsAndNothingIsUnescaped) {
    // A cell that starts with a quote loses its first and last characters, whatever the last one
    // is: `"abc` gives ab. The Chinese case shows that a whole character goes and not one byte. A
    // lone quote is too short to lose both.
    const std::pair<std::string_view, std::optional<std::string_view>> cases[] = {
        {"", ""},        {"a\"b", "a\"b"}, {R"("say ""hi""")", R"(say ""hi"")"},
        {"\"abc", "ab"}, {"\"炮台", "炮"}, {"\"", std::nullopt},
    };
    for (const auto& [cell, text] : cases) EXPECT_EQ(parse_string(cell), text) << cell;
}

TEST(Csv, NumbersHaveOneFormatAndAreZeroWhenUnreadable) {
    // Spaces around a number are accepted, but quotes and a decimal point are not. 2147483648 is
    // one more than an int holds and gives 0 rather than wrapping.
    const std::pair<std::string_view, int> ints[] = {{" 42 ", 42}, {"-7", -7}, {"\"5\"", 0},
                                                     {"3.0", 0},   {"", 0},    {"2147483648", 0}};
    for (const auto& [cell, value] : ints) EXPECT_EQ(parse_int(cell), value) << cell;
    EXPECT_EQ(parse_long("5000000000"), 5'000'000'000);
    EXPECT_EQ(parse_float("1.5"), 1.5f);
    EXPECT_EQ(parse_float("1,500.25"), 1500.25f);
    EXPECT_EQ(parse_float("fast"), 0);
}

TEST(Csv, ListsSkipWhatDoesNotRead) {
    EXPECT_THAT(parse_int_array("1|2*3"), ElementsAre(1, 2, 3));
    // Pieces that do not read are left out and do not become zeros, unlike a single number.
    EXPECT_THAT(parse_int_array("\"1,x,,3\""), ElementsAre(1, 3));
    EXPECT_THAT(parse_float_array("0.5|2e1"), ElementsAre(0.5f, 20.f));
    EXPECT_THAT(parse_int_array(""), IsEmpty());
}

TEST(Csv, AListOfTextsKeepsItsEmptyPieces) {
    EXPECT_EQ(parse_string_array("a|b"), (Texts{"a", "b"}));
    // Quotes cut a list of texts just as commas do, which leaves an empty piece at each end.
    EXPECT_EQ(parse_string_array("\"a,b\""), (Texts{"", "a", "b", ""}));
    EXPECT_EQ(parse_string_array(""), Texts{""});
}

TEST(Csv, ADecimalCommaOnTheDeviceChangesNoNumber) {
    struct DecimalComma : std::numpunct<char> {
        // One reference held from the start keeps the locale from deleting the facet, which is a
        // static object.
        DecimalComma() : numpunct(/*refs=*/1) {}
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    static DecimalComma comma;
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), &comma));
    // Under the global locale set above, "1.500" would read as 1500, since the point groups digits
    // there.
    EXPECT_THAT(parse_float_array("1.5|1.500"), ElementsAre(1.5f, 1.5f));
    EXPECT_EQ(parse_float("1,500"), 1500);
    // The global locale belongs to the whole process, so it must be put back for later tests. The
    // EXPECT checks do not return early, so this line is reached even when they fail.
    std::locale::global(before);
}

TEST(NestedCell, ValuesReadAsNumbersAndTextsAndOtherNodesAreLogged) {
    const std::string_view cell = "{1.5,「炮台」,x}";
    const auto [nodes, root] = ExcelStructFactory::GetNodeData(cell);
    // The root and the properties are indices into nodes, and the nodes refer back to the text, so
    // each read needs the cell as well.
    const auto& record = nodes.at(root.value());
    ASSERT_THAT(record.properties, SizeIs(3));
    EXPECT_EQ(ExcelStructFactory::parse_float(cell, nodes[record.properties[0]]), 1.5f);
    EXPECT_EQ(ExcelStructFactory::parse_string(cell, nodes[record.properties[1]]).value().Str(), "炮台");
    EXPECT_FALSE(ExcelStructFactory::parse_string(cell, nodes[record.properties[2]]));

    const LogCapture log;
    EXPECT_EQ(ExcelStructFactory::parse_float(cell, record), 0);
    // The pair gives the byte offsets of the record's first and last characters. Each Chinese
    // character or corner bracket takes 3 bytes in UTF-8, which puts the closing brace at 19.
    EXPECT_THAT(log.Errors(), ElementsAre("Fail to parse NodeData to float:\n{1.5,「炮台」,x}\n(0, 19)"));

    EXPECT_THAT(ExcelStructFactory::parse_int_array("[1,x,3]"), Optional(ElementsAre(1, 3)));
    EXPECT_THAT(ExcelStructFactory::parse_float_array("[0.5|2]"), Optional(ElementsAre(0.5f, 2.f)));
    // An unclosed bracket gives no value at all, not an empty list.
    EXPECT_FALSE(ExcelStructFactory::parse_int_array("["));
}

TEST(NestedCell, TreasuresSurviveWhatCanBeReadAround) {
    // A case without an error text expects an empty log. A third number in a record is dropped, an
    // unreadable one becomes 0, and of two lists in a row the last one counts.
    const struct {
        std::string_view cell;
        std::vector<Treasure> treasures;
        std::string_view error;
    } cases[] = {
        {"\"[{1001,5},{1002,1}]\"", {{1001, 5}, {1002, 1}}},
        {"", {}},
        {"[]", {}},
        {"[{1,2,3}]", {{1, 2}}},
        {"[{1,x}]", {{1, 0}}},
        {"[{1001,5}", {}},
        {"[{1,2}][{3,4}]", {{3, 4}}},
        {"[{1001, 5}]", {{1001, 5}}, "Space is not expected!"},
        {"[{10 01,5}]", {{0, 5}}, "Space is not expected!"},
        {"{1,2}]", {}, "Current stack is empty: {1,2}]"},
        {"[5,{1,2}]", {{1, 2}}, "not a pair"},
        {"[{7},{1,2}]", {{1, 2}}, "not a pair"},
        {"[{[1],2}]", {{0, 2}}, "Fail to parse NodeData to int:\n[{[1],2}]\n(2, -1)"},
    };
    for (const auto& [cell, treasures, error] : cases) {
        SCOPED_TRACE(cell);
        // A new capture for each case keeps one case's errors out of the next one's count.
        const LogCapture log;
        EXPECT_EQ(ParseTreasures(cell), treasures);
        EXPECT_THAT(log.Errors(), AllOf(SizeIs(error.empty() ? 0 : 1), Each(HasSubstr(std::string(error)))));
    }
}

}  // namespace
}  // namespace rr
