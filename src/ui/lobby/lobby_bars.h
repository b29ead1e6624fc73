// The two bars of every screen between levels: the player's purse at the top and the tabs at the bottom.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

// Each number rolls to a new amount within a second.
class UILobbyTopViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "LobbyTop";

    struct RollingAmount {
        BindableProperty<int> shown;
        int start = 0;      // what was shown when the roll began
        float chgTime = 0;  // seconds left of the roll

        void RollTowards(int real);
    };

    RollingAmount diamond, gold, energy;

    void OnEnterGUI() override;
    void OnUpdate() override;

    void OnBtnAddDiamondEvent() {}
    void OnBtnAddGoldEvent() {}
    void OnBtnAddEnergyEvent() {}
    void OnBtnPortraitEvent() {}
};

class UILobbyMenusViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTag = "LobbyMenus";

    std::string parentType;  // the TypeName of the view that holds the bar, which a tab closes

    void OnBtnBattleEvent() const;
    void OnBtnEquipEvent() const;
    void OnBtnShopEvent() const;
};

}  // namespace rr
