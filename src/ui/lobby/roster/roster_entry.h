// One unit's card in the roster: its level and materials, its price, or what it is waiting for.
#pragma once

#include "ui/framework/view_model.h"
#include "ui/lobby/roster/roles.h"

namespace GameProfile {
class RoleInfo;
}

namespace rr {

class UIChaBuildingUnitInfoViewModel final : public ViewModelBase {
public:
    int id = 0;                                 // the unit's LevelSpawn row
    int itemID = 0;                             // the item that unlocks it; 0 is none
    GameProfile::RoleInfo* roleInfo = nullptr;  // null when it is not owned

    BindableProperty<RoleState> state;
    BindableProperty<std::string> chaName, portraitPath, qualityPath, materialPath, unlockLabel;
    BindableProperty<int> level, itemCount, requireItemCount, price;
    BindableProperty<Color> priceColor;
    BindableProperty<bool> isCollected, isMyth;

    // The unit must have level-up rows.
    void Show(const ExcelRoleInitList& role, const ExcelLevelSpawnLv& unit, GameProfile::RoleInfo* record);

    void OnBtnUnitInfoEvent();
    // Pays for one unlock item, which the roster turns into the unit before this returns.
    void OnBtnPurchaseEvent();

private:
    void ShowOwned();
    void ShowNotOwned(const ExcelRoleInitList& role);
};

}  // namespace rr
