#pragma once

#include <array>
#include <string_view>

#include "blackboard/shared_variable.h"

namespace rr {

struct ExcelStateEffect;
struct ExcelTriggerAction;
struct ExcelTriggerCondition;

// The numbered name and int columns of a condition, an action or a state effect, counted from 1. It refers to the row.
// What each kind makes of them is set out for designers in content/tables/STATES.md.
class ParameterColumns {
public:
    explicit ParameterColumns(const ExcelTriggerCondition& row);
    explicit ParameterColumns(const ExcelTriggerAction& row);
    explicit ParameterColumns(const ExcelStateEffect& row);

    std::string_view Name(int column) const { return names_[column - 1]; }
    int32_t Literal(int column) const { return literals_[column - 1]; }

    SharedIntData Int(int column) const { return IntParam(Name(column), Literal(column)); }
    SharedFloatData Float(int column) const { return FloatParam(Name(column), Literal(column)); }
    SharedBoolData Bool(int column) const { return BoolParam(Name(column), Literal(column)); }
    SharedEntityData Who(int column) const { return EntityParam(Name(column)); }
    // Its literal is x in that column and z in the next.
    SharedVector3Data Ground(int column) const {
        return GroundParam(Name(column), Literal(column), Literal(column + 1));
    }

    // No variable overrides it, and it may be any number.
    template <class Enum>
    Enum Option(int column) const {
        return static_cast<Enum>(Literal(column));
    }

private:
    static constexpr size_t kMaxColumns = 9;

    std::array<std::string_view, kMaxColumns> names_;
    std::array<int32_t, kMaxColumns> literals_;
};

}  // namespace rr
