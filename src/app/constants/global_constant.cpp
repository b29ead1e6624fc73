/*
 * Sorts the rows of the constants table by their type text into one map per value type, and
 * answers lookups from those maps. The maps are shared by the whole program and have no lock, so
 * Init and Dispose must not run while another thread reads.
 */
#include "app/constants/global_constant.h"

#include <unordered_map>

#include "engine/core/log.h"
#include "tables/csv.h"
#include "tables/rows/constant_rows.h"

namespace rr {
namespace {

template <class Value>
using Constants = std::unordered_map<FixedText32, Value>;

struct AllConstants {
    Constants<bool> boolConstant;
    Constants<int> intConstant;
    Constants<float> floatConstant;
    Constants<Vec2> float2Constant;
    Constants<Vec3> float3Constant;
    Constants<FixedText64> stringConstant;
    Constants<FixedList64<int>> intArrayConstant;
    Constants<FixedList64<float>> floatArrayConstant;
};

AllConstants all;

template <class Value>
std::optional<Value> Get(const Constants<Value>& constants, std::string_view name) {
    const auto found = constants.find(name);
    // The value is copied out, so what a caller holds stays good after Dispose.
    return found == constants.end() ? std::nullopt : std::optional(found->second);
}

// Unlike in a table's list column, a piece that does not read keeps its place, as 0.
template <class Number>
FixedList64<Number> ReadList(std::string_view text, Number (*read)(std::string_view)) {
    FixedList64<Number> list;
    for (const std::string_view piece : ListPieces(text)) list.push_back(read(piece));
    return list;
}

template <class Vector>
void DefineVector(Constants<Vector>& constants, const ExcelGlobalConstant& row) {
    const FixedList64<float> values = ReadList(row.value, parse_float);
    // Too few numbers leave the name undefined, and the log tells how many were read. Surplus
    // numbers are ignored: a float2 row with 1, 2 and 3 becomes (1, 2).
    if (values.size() < Vector::length()) {
        LogError("Fail to parse global constant {0}: {1}", row.vaName, values.size());
        return;
    }
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = values[i];
    // Emplace keeps the entry that is already there, so of two rows with the same name and type
    // the first one counts. The same holds for the other types.
    constants.emplace(row.vaName, vector);
}

void Define(const ExcelGlobalConstant& row) {
    // The type text must match exactly, and a row with any other type is logged and left out.
    if (row.type == "bool") {
        // A bool is written as a number: 1 or 2 is true, while 0 and -1 are false.
        all.boolConstant.emplace(row.vaName, parse_int(row.value) > 0);
    } else if (row.type == "int") {
        all.intConstant.emplace(row.vaName, parse_int(row.value));
    } else if (row.type == "float") {
        all.floatConstant.emplace(row.vaName, parse_float(row.value));
    } else if (row.type == "float2") {
        DefineVector(all.float2Constant, row);
    } else if (row.type == "float3") {
        DefineVector(all.float3Constant, row);
    } else if (row.type == "string") {
        all.stringConstant.emplace(row.vaName, row.value);
    } else if (row.type == "int[]") {
        all.intArrayConstant.emplace(row.vaName, ReadList(row.value, parse_int));
    } else if (row.type == "float[]") {
        all.floatArrayConstant.emplace(row.vaName, ReadList(row.value, parse_float));
    } else {
        LogError("The type [{}] is not yet supported Key: {}", row.type, row.vaName);
    }
}

}  // namespace

void GlobalConstant::Init() {
    // The maps must be emptied first, because emplace would otherwise keep the old value of each
    // name that is still in the table.
    Dispose();
    for (const ExcelGlobalConstant& row : ExcelGlobalConstant::Rows()) Define(row);
}

// Assigning a fresh value empties all the maps at once, after which each getter answers nothing
// until the next Init.
void GlobalConstant::Dispose() { all = {}; }

std::optional<bool> GlobalConstant::GetBool(std::string_view name) { return Get(all.boolConstant, name); }
std::optional<int> GlobalConstant::GetInt(std::string_view name) { return Get(all.intConstant, name); }
std::optional<float> GlobalConstant::GetFloat(std::string_view name) { return Get(all.floatConstant, name); }
std::optional<Vec2> GlobalConstant::GetFloat2(std::string_view name) { return Get(all.float2Constant, name); }
std::optional<Vec3> GlobalConstant::GetFloat3(std::string_view name) { return Get(all.float3Constant, name); }
std::optional<FixedText64> GlobalConstant::GetString(std::string_view name) { return Get(all.stringConstant, name); }

std::optional<FixedList64<int>> GlobalConstant::GetIntArray(std::string_view name) {
    return Get(all.intArrayConstant, name);
}

std::optional<FixedList64<float>> GlobalConstant::GetFloatArray(std::string_view name) {
    return Get(all.floatArrayConstant, name);
}

}  // namespace rr
