/*
 * Checks how typed constants are read back from text in a table. The fixture's As writes a row
 * called Value and runs Init again, so each As call loads its text before the getter looks the
 * name up. Rows that a test adds itself are picked up by the next As call.
 */
#include "app/constants/global_constant.h"

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "support/test_tables.h"

namespace rr {
namespace {

using namespace testing;

class GlobalConstants : public Test {
protected:
    // Defines the constant and gives its name.
    std::string_view As(const std::string& type, const std::string& value) {
        tables.Constant("Value", type, value);
        GlobalConstant::Init();
        return "Value";
    }

    TestTables tables;
    LogCapture log;
};

TEST_F(GlobalConstants, EachTypeReadsItsTextAndWhatDoesNotReadIsZero) {
    EXPECT_EQ(GlobalConstant::GetBool(As("bool", "2")), true);
    // Text is read as a number here: 2 is nonzero and so true, while the word true is no number
    // and counts as zero.
    EXPECT_EQ(GlobalConstant::GetBool(As("bool", "true")), false);
    EXPECT_EQ(GlobalConstant::GetInt(As("int", " 42 ")), 42);
    EXPECT_EQ(GlobalConstant::GetInt(As("int", "4.5")), 0);
    EXPECT_EQ(GlobalConstant::GetFloat(As("float", "1,000.5")), 1000.5f);
    EXPECT_EQ(GlobalConstant::GetFloat2(As("float2", "0.5,2")), Vec2(0.5f, 2));
    EXPECT_EQ(GlobalConstant::GetFloat3(As("float3", "1|2|3|4")), Vec3(1, 2, 3));
    EXPECT_EQ(GlobalConstant::GetString(As("string", std::string(70, 'a')))->Str(), std::string(61, 'a'));
    EXPECT_THAT(GlobalConstant::GetIntArray(As("int[]", "1,,x*3")), Optional(ElementsAre(1, 0, 3)));
    // Empty text still gives an array, one with no elements, where a failed lookup would give no
    // value.
    EXPECT_THAT(GlobalConstant::GetIntArray(As("int[]", "")), Optional(IsEmpty()));
    EXPECT_EQ(GlobalConstant::GetFloatArray(As("float[]", "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16")).value()[14], 15);
    // The unreadable texts above turn into zero without a report.
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(GlobalConstants, AShortVectorOrAnUnknownTypeIsLoggedAndTheRestLoads) {
    tables.Constant("Short", "float2", "3");
    tables.Constant("Odd", "Int", "3");
    EXPECT_EQ(GlobalConstant::GetInt(As("int", "7")), 7);
    EXPECT_FALSE(GlobalConstant::GetFloat2("Short"));
    EXPECT_THAT(log.Errors(),
                ElementsAre("Fail to parse global constant Short: 1", "The type [Int] is not yet supported Key: Odd"));
}

TEST_F(GlobalConstants, ANameIsFoundByItsExactFirst29BytesAndItsOwnType) {
    const std::string stem(29, 'n');
    tables.Constant(stem + "A", "int", "1");
    tables.Constant(stem + "B", "int", "2");
    // A and B share their first 29 bytes, so both rows have one key and the first row's 1 is kept.
    EXPECT_EQ(GlobalConstant::GetInt(stem + "B"), 1);
    EXPECT_FALSE(GlobalConstant::GetFloat(As("int", "3")));
    EXPECT_FALSE(GlobalConstant::GetInt("value"));
}

}  // namespace
}  // namespace rr
