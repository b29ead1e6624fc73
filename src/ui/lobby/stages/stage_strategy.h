// The pop-up that shows whom a stage sends and what it can pay.
#pragma once

#include "ui/framework/view_model.h"

namespace rr {

class UILobbyLevelStrategyView;

class UILobbyLevelStrategyViewModel final : public ViewModelBase {
public:
    static constexpr std::string_view kTagPropItem = "PropItem";

    BindableList<int> enemyIDs;
    std::vector<int> passEnemyIDs;  // GUICharacter rows; the opener fills these two
    std::vector<int> itemIDs;

    void OnEnterGUI() override;
    void OnExitGUI() override;

    void OnBtnCloseEvent() const;
};

}  // namespace rr
