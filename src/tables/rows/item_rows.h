// The table of everything the player can hold.
#pragma once

#include "tables/excel_base.h"

namespace rr {

struct ExcelItemList : ExcelBase<ExcelItemList> {
    RR_TABLE(ItemList, "Items/item_list.csv");
    RR_COLUMN(int, id);
    RR_COLUMN(int, nameID, .idOf = "Language");
    RR_COLUMN(std::string, icon, .asset = "Textures/Icons/ItemIcons/{icon}.png");
    RR_COLUMN(int, descript, .idOf = "Language");
    RR_COLUMN(int, itemTypeID, .range = {0, 3});  // ItemType
    RR_COLUMN(int, quality);                      // chooses the icon's frame
    RR_COLUMN(int, part);
    RR_COLUMN(int, usable);
    RR_COLUMN(std::vector<int>, limitations);
    RR_COLUMN(std::vector<int>, useParams);
    RR_COLUMN(int, maxStackedCount);
    RR_COLUMN(int, sourceID);
};

}  // namespace rr
