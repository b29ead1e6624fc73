// The text format of the tables. It differs from common CSV: only CR LF ends a line, quotes stay in their cell and
// cannot be escaped, and a list has separators of its own. Reading forgives nearly everything in silence; the content
// check is the strict reader. All results are views into the text given.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace rr {

struct CsvLine {
    int number = 0;  // in its file, where the header is 1
    std::string_view text;
};

// Every line after the header that is not empty.
std::vector<CsvLine> DataLines(std::string_view file);

// Cuts a line at each comma that stands outside double quotes.
std::vector<std::string_view> ParseExcelLine(std::string_view line);

// The pieces of a list, cut at any of * , | and ". Empty pieces are dropped.
std::vector<std::string_view> ListPieces(std::string_view cell);

// A number that does not read is 0; in a list it is skipped.
int parse_int(std::string_view cell);
int64_t parse_long(std::string_view cell);
float parse_float(std::string_view cell);
std::vector<int> parse_int_array(std::string_view cell);
std::vector<float> parse_float_array(std::string_view cell);

// Cut like a list of numbers, but empty pieces stay: an empty cell is one empty text.
std::vector<std::string_view> parse_string_array(std::string_view cell);

// A cell that opens with a quote loses its first and last characters. Nothing for a cell that is one quote alone.
std::optional<std::string_view> parse_string(std::string_view cell);

}  // namespace rr
