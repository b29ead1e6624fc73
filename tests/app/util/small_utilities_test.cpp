/*
 * Checks small helpers for enum texts, strings, shared flags and type lookup. The enum part is
 * checked while compiling; the rest are separate tests that share no data.
 */
#include <gmock/gmock.h>

#include "app/util/assembly_collection.h"
#include "app/util/enum_description.h"
#include "app/util/share_bool.h"
#include "app/util/string_utility.h"

namespace rr {

enum class Weather { Clear, Fog };
template <>
inline constexpr EnumDescriptionAttribute kEnumDescription<Weather::Fog>{"Hides the track"};
static_assert(kEnumDescription<Weather::Fog>.Description() == "Hides the track");
// A value without a specialization of its own has an empty text.
static_assert(kEnumDescription<Weather::Clear>.Description().empty());

namespace {

TEST(StringUtility, HashesUtf16UnitsAndWraps) {
    using namespace StringUtility;
    // The hash multiplies by 31 for each unit: (97 * 31 + 98) * 31 + 99 = 96354.
    EXPECT_EQ(HashCode("abc"), 96354);
    // This is one UTF-16 unit, so the hash is the unit itself.
    EXPECT_EQ(HashCode("炮"), 0x70AE);
    EXPECT_EQ(HashCode("polygenelubricants"), INT32_MIN);
    EXPECT_NE(HashCode("aBc"), 96354);
    EXPECT_EQ(GetSampleHashCodeIgnoreCase("ABc"), 96354);
    EXPECT_NE(GetSampleHashCodeIgnoreCase("É"), HashCode("é"));
}

TEST(StringUtility, LowersOnlyLeadingCapitals) {
    // The first letter is lowered, and so is each capital after it while another capital follows.
    // So V stays in URLValue, and the last letter stays in ID and ZIP.
    const std::pair<const char*, const char*> cases[] = {
        {"URLValue", "urlValue"}, {"Value", "value"}, {"ID", "iD"}, {"ZIP", "ziP"},
        {"MyValue", "myValue"},   {"abC", "abC"},     {"", ""}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(StringUtility::ToPascal(text), expected);
}

TEST(ShareBool, HoldsItsStartingValueOnlyWhileNoScenarioDisagrees) {
    for (const bool start : {false, true}) {
        // Or starts true and turns false once one scenario is false; And starts false and turns
        // true once one is true.
        ShareBool flag(start ? ShareBool::CalcOp::Or : ShareBool::CalcOp::And);
        flag.SetValue(3, !start);
        flag.SetValue(31, !start);
        flag.SetValue(3, start);
        // Scenario 31 still disagrees, though 3 has come back.
        EXPECT_EQ(flag.Value(), !start);
        flag.SetValue(31, start);
        EXPECT_EQ(flag.Value(), start);
        EXPECT_THROW(flag.SetValue(32, true), std::out_of_range);
    }
}

struct Weapon {
    virtual void Fire() = 0;
};
// Still abstract, because it does not implement Fire.
struct Gun : Weapon {};
struct Cannon : Gun {
    void Fire() override {}
};
struct Mortar : Cannon {};

TEST(AssemblyCollection, FindsDerivedTypesWithinAndAcrossModules) {
    using namespace AssemblyCollection;
    Add("guns", {DescribeType<Weapon>(), DescribeType<Gun, Weapon>(), DescribeType<Cannon, Gun>()});
    Add("siege", {DescribeType<Cannon, Gun>(), DescribeType<Mortar, Cannon>()});
    const TypeDescription* weapon = GetTypeFromAllAssemblies(TypeName<Weapon>());
    const TypeDescription* gun = GetTypeFromAllAssemblies(TypeName<Gun>());
    const TypeDescription* cannon = GetTypeFromAllAssemblies(TypeName<Cannon>());

    Types found = FindDerivedTypes(weapon, false);
    EXPECT_EQ(found, (Types{gun, cannon}));
    FindDerivedTypesFromAllAssemblies(weapon, &found, true);
    // The result replaces the old contents, leaves out the abstract Gun and has Cannon once,
    // though both modules describe it.
    EXPECT_EQ(found, (Types{cannon, &Find("siege")->types[1]}));

    EXPECT_EQ(GetTypeFromAllAssemblies("Catapult"), nullptr);
    EXPECT_THROW(FindDerivedTypesFromAssembly(nullptr, weapon, true), std::invalid_argument);
    EXPECT_THROW(FindDerivedTypes(nullptr, true), std::invalid_argument);
    EXPECT_THROW(FindDerivedTypesFromAllAssemblies(weapon, nullptr, true), std::invalid_argument);
}

}  // namespace
}  // namespace rr
