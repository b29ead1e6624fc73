// Rules for the global constants: each value reads as its type, and the game finds the ones it asks for.
#include <set>

#include "app/constants/global_constant.h"
#include "content/tables/table_check.h"
#include "engine/core/number_reader.h"
#include "tables/csv.h"
#include "tables/rows/constant_rows.h"
#include "tables/rows/unit_rows.h"

namespace rr {
namespace {

// The limit follows the capacity of the fixed list type, and both list forms below use it.
constexpr size_t kMaxItems = FixedList64<int>::kCapacity;

// How a value of one type must look: whether its pieces are whole numbers, and how many pieces it
// may have, both bounds included.
struct NumberForm {
    std::string_view type;
    bool whole;
    size_t minCount;
    size_t maxCount;
};

// A type that is missing here, such as string, is not tested as a number.
constexpr NumberForm kNumberForms[] = {
    {"bool", true, 1, 1},    {"int", true, 1, 1},           {"float", false, 1, 1},           {"float2", false, 2, 2},
    {"float3", false, 3, 3}, {"int[]", true, 0, kMaxItems}, {"float[]", false, 0, kMaxItems},
};

// An entry that leaves out idOf has an empty one, and its value is then not looked up in another
// table.
struct ExpectedConstant {
    std::string_view name;
    std::string_view type;
    std::string_view idOf;
};

// The type must be spelled as in the table's type column, since Require compares the two as text.
constexpr ExpectedConstant kExpectedConstants[] = {
    {"HitAlpha", "float"},
    {"HitColor", "float3"},
    {"HitDuration", "float"},
    {"InitialCameraPos", "float3"},
    {"InitialCarriage", "int[]", "LevelSpawnLv"},
    {"InitialGold", "int"},
    {"MainLvlRewardTarget", "float[]"},
    {"MainLvlRewardText", "int[]", "Language"},
    {"MaxCameraSize", "float"},
    {"MaxCarriageCount", "int"},
    {"MaxLevel", "int"},
    {"MaxQuality", "int"},
    {"MinCameraSize", "float"},
    {"TrainBaseSpeed", "int"},
    {"TrainHighSpeedPct", "int"},
    {"TrainLowSpeedPct", "int"},
    {"TrainMinSpeed", "int"},
};

bool ReadsAs(const NumberForm& form, std::string_view value) {
    // A single value is taken whole instead of being split, so a list written where one number
    // belongs is read as one piece. For the list types, no pieces at all pass, because their
    // minimum is 0 and all_of holds for an empty range.
    const std::vector<std::string_view> pieces = form.maxCount == 1 ? std::vector{value} : ListPieces(value);
    const auto reads = [&](std::string_view piece) {
        return form.whole ? ReadInt(piece).has_value() : ReadFloat(piece).has_value();
    };
    return pieces.size() >= form.minCount && pieces.size() <= form.maxCount && std::ranges::all_of(pieces, reads);
}

void ConstantsReadAsTheirType(TableCheck& check) {
    for (const ExcelGlobalConstant& row : ExcelGlobalConstant::Rows()) {
        if (row.vaName.size() > FixedText32::kCapacity) {
            check.Error(row, "vaName", fmt::format("the name is longer than {} bytes", FixedText32::kCapacity));
        }
        // Text has no entry in kNumberForms, so its length is what gets tested here.
        if (row.type == "string" && row.value.size() > FixedText64::kCapacity) {
            check.Error(row, "value", fmt::format("the text is longer than {} bytes", FixedText64::kCapacity));
        }
        const auto form = std::ranges::find(kNumberForms, row.type, &NumberForm::type);
        if (form != std::end(kNumberForms) && !ReadsAs(*form, row.value)) {
            check.Error(row, "value", fmt::format("'{}' does not read as {}", row.value, row.type));
        }
    }
}
RR_REGISTER_TABLE_RULE(ConstantsReadAsTheirType);

// Returns the row even when its type is wrong, so that the caller can go on to check its value.
// Null means that the constant is missing, which has been reported by then.
const ExcelGlobalConstant* Require(TableCheck& check, const std::string& name, std::string_view type) {
    const ExcelGlobalConstant* row = ExcelGlobalConstant::Find(name);
    if (!row) {
        // There is no row to point at, so the error goes to the table.
        check.TableError<ExcelGlobalConstant>(fmt::format("the game needs the {} constant {}", type, name));
    } else if (row->type != type) {
        check.Error(*row, "type", fmt::format("the game reads this constant as {}", type));
    }
    return row;
}

void ExpectedConstantsExist(TableCheck& check) {
    for (const ExpectedConstant& expected : kExpectedConstants) {
        const ExcelGlobalConstant* row = Require(check, std::string(expected.name), expected.type);
        if (!row || expected.idOf.empty()) continue;
        // Each number in the list must be an ID in the named table: InitialCarriage is looked up
        // in LevelSpawnLv, MainLvlRewardText in Language.
        for (const int id : parse_int_array(row->value)) check.RequireID(*row, "value", expected.idOf, id);
    }
}
RR_REGISTER_TABLE_RULE(ExpectedConstantsExist);

// The qualities come from the units themselves, so a unit of a new quality makes two more
// constants necessary. The set asks once for each quality, however many units share it.
void EachQualityHasAChassisAndARefund(TableCheck& check) {
    std::set<int> qualities;
    for (const ExcelLevelSpawnLv& unit : ExcelLevelSpawnLv::Rows()) qualities.insert(unit.quality);

    for (const int quality : qualities) {
        // Quality 3 needs Quality03Return and TrainChassis03. The first has only to exist with its
        // type, while the second must also lead to a prefab.
        Require(check, fmt::format("Quality{:02}Return", quality), "int[]");
        if (const auto* chassis = Require(check, fmt::format("TrainChassis0{}", quality), "string")) {
            check.RequireAsset(*chassis, "value", fmt::format("Prefabs/Character/{}.bytes", chassis->value));
        }
    }
}
RR_REGISTER_TABLE_RULE(EachQualityHasAChassisAndARefund);

}  // namespace
}  // namespace rr
