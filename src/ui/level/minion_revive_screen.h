// Cuts a dead unit's wait short: at once while the level's revives last, and always after an advertisement. The level
// stands still while it is open.
#pragma once

#include "level/control/dead_minion.h"
#include "ui/framework/view_model.h"

namespace rr {

class UIMinionFastReviveView;

class UIMinionFastReviveViewModel final : public ViewModelBase {
public:
    BindableProperty<bool> couldFastRevive;
    BindableProperty<std::string> reviveTips;
    FastReviveMsg fastReviveMsg;  // set before the screen is shown

    void OnEnterGUI() override;
    void OnExitGUI() override;

    void OnBtnReviveEvent();
    void OnBtnAdEvent();
    void OnBtnCloseEvent();
};

}  // namespace rr
