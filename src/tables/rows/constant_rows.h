// The table of named tunable values. Read it through GlobalConstant.
#pragma once

#include "tables/excel_base.h"

namespace rr {

struct ExcelGlobalConstant : ExcelBase<ExcelGlobalConstant, std::string> {
    RR_TABLE(GlobalConstant, "Misc/global_constant.csv");
    RR_COLUMN(std::string, vaName, .required = true);
    RR_COLUMN(std::string, type, .oneOf = "bool int float float2 float3 string int[] float[]");
    RR_COLUMN(std::string, value);

    Key GetPrimaryKey() const { return vaName; }
};

}  // namespace rr
