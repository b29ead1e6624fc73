// The table of one-shot sounds.
#pragma once

#include "tables/excel_base.h"

namespace rr {

struct ExcelSoundList : ExcelBase<ExcelSoundList> {
    RR_TABLE(SoundList, "Sound/sound_list.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(std::string, path, .asset = "Sounds/{path}", .required = true);  // with its extension
    RR_COLUMN(int, maxCount);  // how many may play at once; below 1 is no limit
};

}  // namespace rr
