/*
 * Cuts a table's text in stages: DataLines yields the lines, ParseExcelLine their cells, and the
 * parse functions turn a cell into a value. Both kinds of list start from parse_string_array; the
 * numeric ones then drop empty and unreadable pieces.
 */
#include "tables/csv.h"

#include <algorithm>

#include "engine/core/number_reader.h"
#include "engine/core/utf8.h"

namespace rr {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kArraySeparators = "*,|\"";
constexpr char kQuote = '"';

// A skipped piece moves the later ones forward: "1|x|3" gives 1 and 3, so an index no longer
// matches the place in the cell.
template <class Number>
std::vector<Number> ReadablePieces(std::string_view cell, std::optional<Number> (*read)(std::string_view)) {
    std::vector<Number> numbers;
    for (const std::string_view piece : ListPieces(cell)) {
        if (const auto number = read(piece)) numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

std::vector<CsvLine> DataLines(std::string_view file) {
    std::vector<CsvLine> lines;
    int number = 1;
    for (size_t start = 0; start < file.size(); ++number) {
        // Without a further line end, find returns npos, which min turns into the end of the text.
        const size_t end = std::min(file.find(kLineEnd, start), file.size());
        if (number > 1 && end > start) lines.push_back({number, file.substr(start, end - start)});
        start = end + kLineEnd.size();
    }
    return lines;
}

// Quotes only switch comma cutting off and on. After an unclosed one, the rest of the line is one
// cell.
std::vector<std::string_view> ParseExcelLine(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    bool insideQuotes = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == kQuote) insideQuotes = !insideQuotes;
        if (line[i] != ',' || insideQuotes) continue;
        cells.push_back(line.substr(start, i - start));
        start = i + 1;
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::vector<std::string_view> ListPieces(std::string_view cell) {
    std::vector<std::string_view> pieces = parse_string_array(cell);
    std::erase(pieces, std::string_view());
    return pieces;
}

int parse_int(std::string_view cell) { return ReadInt(cell).value_or(0); }
int64_t parse_long(std::string_view cell) { return ReadLong(cell).value_or(0); }
float parse_float(std::string_view cell) { return ReadFloat(cell).value_or(0); }
std::vector<int> parse_int_array(std::string_view cell) { return ReadablePieces(cell, ReadInt); }
std::vector<float> parse_float_array(std::string_view cell) { return ReadablePieces(cell, ReadFloat); }

std::vector<std::string_view> parse_string_array(std::string_view cell) {
    std::vector<std::string_view> pieces;
    // The <= lets a separator at the very end yield a last empty piece: "a|" gives "a" and "".
    for (size_t start = 0; start <= cell.size();) {
        const size_t end = std::min(cell.find_first_of(kArraySeparators, start), cell.size());
        pieces.push_back(cell.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::optional<std::string_view> parse_string(std::string_view cell) {
    if (!cell.starts_with(kQuote)) return cell;
    // Must come first, as size() - 2 would wrap around for a single character.
    if (cell.size() == 1) return std::nullopt;
    return TruncateUtf8(cell.substr(1), cell.size() - 2);
}

}  // namespace rr
