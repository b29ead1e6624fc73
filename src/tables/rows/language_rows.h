// The table of localized texts. Read it through LocalizationManager.
#pragma once

#include "tables/excel_base.h"

namespace rr {

struct ExcelLanguage : ExcelBase<ExcelLanguage> {
    RR_TABLE(Language, "Language/language_cha.csv", "Language/language_level.csv", "Language/language_skill.csv",
             "Language/language_ui.csv", "Language/language_item.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(std::string, english, .required = true);
    RR_COLUMN(std::string, chinese, .required = true);
};

}  // namespace rr
