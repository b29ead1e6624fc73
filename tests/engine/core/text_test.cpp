/*
 * Pins the text helpers, which share no state: reading numbers, writing them by style, filling
 * patterns and converting UTF-8. Bad input is part of each contract: the readers return nothing, a
 * pattern keeps what it can't fill, and decoding puts in a replacement character.
 */
#include <gtest/gtest.h>

#include "engine/core/format.h"
#include "engine/core/number_reader.h"
#include "engine/core/utf8.h"

namespace rr {
namespace {

TEST(NumberReader, ReadsWholeTextsOnly) {
    EXPECT_EQ(ReadInt(" \t+42\r\n"), 42);
    EXPECT_EQ(ReadInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(ReadLong("2147483648"), 2147483648);
    // Spaces around the number and one sign are accepted, but nothing else, and the last text is
    // one above the largest int.
    for (const char* text : {"", " ", "-", "+-1", "3.0", "1,000", "\"5\"", "4 2", "0x10", "2147483648"}) {
        EXPECT_FALSE(ReadInt(text)) << text;
    }

    // Unlike ReadInt, this takes commas between digits, though only before the point: 1250.5 *
    // 100. A value too large for a float is refused rather than made infinite.
    EXPECT_EQ(ReadFloat(" -1,250.5e2 "), -125050.0f);
    EXPECT_EQ(ReadFloat("+.5"), 0.5f);
    EXPECT_EQ(ReadFloat("5."), 5.0f);
    for (const char* text : {"", ".", ",5", "1.5,0", "1e", "1.5f", "nan", "-inf", "1e39"}) {
        EXPECT_FALSE(ReadFloat(text)) << text;
    }
}

TEST(Format, WritesNumbersInEachStyle) {
    // Halves round away from zero, judging by the decimal digits: 0.35f is a little below 0.35 in
    // binary and still gives 0.4. A negative number that rounds to zero loses its sign, D2 doesn't
    // count the sign as a digit, and an unknown style writes the plain number.
    const std::tuple<PatternArgument, const char*, const char*> cases[] = {
        {-1234567, "N0", "-1,234,567"},
        {999, "N0", "999"},
        {999.5f, "N0", "1,000"},
        {-3, "D2", "-03"},
        {123, "D2", "123"},
        {0.35f, "F1", "0.4"},
        {2.5, "F0", "3"},
        {9.996f, "F2", "10.00"},
        {-0.04f, "F1", "0.0"},
        {7, "F1", "7.0"},
        {0.1f, "", "0.1"},
        {12.0f, "Q", "12"},
        {1e8f, "G", "1E+08"},
        {2.5e8f, "G", "2.5E+08"},
        {123456789.0f, "G", "1.234568E+08"},
        {9999999.0f, "G", "9999999"},
        {-0.0001f, "G", "-0.0001"},
        {0.00001f, "G", "1E-05"},
        {300.0f, "G", "300"},
        {0.0f, "G", "0"},
        {1e15, "G", "1E+15"},
        {0.1, "G", "0.1"},
        {NAN, "F1", "NaN"},
        {true, "", "True"},
    };
    for (const auto& [number, style, text] : cases) EXPECT_EQ(FormatNumber(number, style), text);
}

TEST(Format, FillsPlaceholdersInAnyOrderAndKeepsBadOnes) {
    EXPECT_EQ(FormatPattern("{1}等级{0:D2}/{0}", 3, std::string("炮台")), "炮台等级03/3");
    // Doubled braces stand for one, and a filled-in argument isn't searched for placeholders
    // again, so its "{0}" stays.
    EXPECT_EQ(FormatPattern("{{0}} {{{0}}}", "{0}"), "{0} {{0}}");
    EXPECT_EQ(FormatPattern("{1} {x} {-1} {} } {0} {0", 5), "{1} {x} {-1} {} } 5 {0");
    EXPECT_EQ(FormatPattern("{0}"), "{0}");
}

TEST(Utf8, ConvertsCharactersOfEveryLength) {
    EXPECT_EQ(DecodeUtf8("aé炮🚂"), U"aé炮🚂");
    EXPECT_EQ(EncodeUtf8(U"aé炮🚂"), "aé炮🚂");
    EXPECT_EQ(ToUtf16("aé炮🚂"), u"aé炮🚂");
    // One byte and three make four; the next character would end at seven, so it is left out
    // whole.
    EXPECT_EQ(TruncateUtf8("a炮台", 6), "a炮");
}

TEST(Utf8, ReplacesBadBytesAndReadsOn) {
    // The broken start costs one replacement and doesn't swallow the x after it.
    EXPECT_EQ(DecodeUtf8("\xE7x\x80"), U"\uFFFDx\uFFFD");
    // In turn: a zero written too long, half a surrogate pair, a value above U+10FFFF, a character
    // cut short, and a byte that UTF-8 never uses.
    for (const char* text : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE7\x82", "\xFF"}) {
        EXPECT_FALSE(IsValidUtf8(text));
    }
}

}  // namespace
}  // namespace rr
